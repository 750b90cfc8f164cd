/*
 * Reduces the list to one number and compares it with that of the last known state, so a change is
 * noticed without keeping a copy of the list. Kept sets this baseline and has to come first, since
 * Changed answers false until then. Keep writes only after a change and then moves the baseline,
 * whether or not the write succeeded.
 */
#include "mainwin/history_keep.h"

#include <string>

#include "model/config_files.h"

namespace corvanta {

namespace {

// Says nothing: a failure already reported is not reported again at every change.
class SilentPrompt : public Prompt {
public:
    Answer Message(const std::string&, const std::string&, Buttons, Icon, int) override { return Answer::OK; }
    std::optional<std::string> Input(const std::string&, const std::string&, const std::string&) override {
        return std::nullopt;
    }
};

class Fnv {
public:
    // The end byte keeps "12" then "3" apart from "1" then "23", which would otherwise feed the
    // same bytes.
    void Add(const std::string& text) {
        for (unsigned char c : text) Byte(c);
        Byte(0xff);  // no two lists of texts run together into one
    }
    void Add(int value) { Add(std::to_string(value)); }
    std::uint64_t Value() const { return hash_; }

private:
    void Byte(unsigned char c) {
        hash_ ^= c;
        hash_ *= 1099511628211ull;
    }
    std::uint64_t hash_ = 14695981039346656037ull;
};

}  // namespace

std::uint64_t HistoryFingerprint(const AppState& app) {
    const HistoryLog& h = app.history;
    Fnv f;
    f.Add(app.prefs.HistSize);
    for (int i = 0; i < kHistStored; ++i) {
        for (const auto* member : {&h.HistEngFile, &h.HistHeadNum, &h.HistIntVlvs, &h.HistIntVlvDia, &h.HistExhVlvs,
                                   &h.HistExhVlvDia, &h.HistPorts, &h.HistPoints, &h.HistFile, &h.HistTitle,
                                   &h.HistMaxIntFlow, &h.HistMaxIntLift, &h.HistMaxExhFlow, &h.HistMaxExhLift,
                                   &h.HistDate})
            f.Add((*member)[static_cast<std::size_t>(i)]);
        f.Add(h.HistSave[static_cast<std::size_t>(i)]);
        f.Add(h.HistGraph[static_cast<std::size_t>(i)]);
    }
    return f.Value();
}

void HistoryKeeper::Kept(const AppState& app) {
    kept_ = HistoryFingerprint(app);
    known_ = true;
}

bool HistoryKeeper::Changed(const AppState& app) const { return known_ && HistoryFingerprint(app) != kept_; }

bool HistoryKeeper::Keep(AppState& app, Prompt& prompt) {
    if (app.paths.home_read_only || !Changed(app)) return false;
    SilentPrompt silent;
    // The first failure goes to the caller's prompt; while failure_reported_ is set, later tries
    // use the silent one. A successful write clears the flag, so a new failure is shown again.
    const bool written = WriteHistoryIntoConfig(app, failure_reported_ ? silent : prompt);
    // A failed write is not tried again and again while nothing changes.
    kept_ = HistoryFingerprint(app);
    failure_reported_ = !written;
    return written;
}

}  // namespace corvanta
