// The Test History kept on disk while the program runs. The list lives in the configuration file,
// which Exit writes; so that an end without Exit (a crash, a kill, a power cut) loses none of it,
// the list is written into that file again whenever it has changed (the entries added by opens and
// saves, the marks and titles of the history screen, a cleared list). The file's other settings stay
// as the last Exit wrote them.
#pragma once

#include <cstdint>

#include "model/app_state.h"
#include "model/services.h"

namespace corvanta {

// A fingerprint of everything of the list that the configuration file holds (its size and the 17
// members of every stored entry): equal lists give equal fingerprints.
std::uint64_t HistoryFingerprint(const AppState& app);

class HistoryKeeper {
public:
    // The list as it stands is the one on disk (the settings were just read, or written).
    void Kept(const AppState& app);
    // The list differs from the one on disk (or from the one last tried, after a failed write).
    // False until Kept was called once.
    bool Changed(const AppState& app) const;
    bool Known() const { return known_; }
    // Writes the configuration file when the list has changed. A home the program may not write
    // to is never written. A failed write is reported (the old file stays) and tried again, without
    // a message, at the next change of the list, until one succeeds. True when the file was written.
    bool Keep(AppState& app, Prompt& prompt);

private:
    std::uint64_t kept_ = 0;
    bool known_ = false;
    bool failure_reported_ = false;
};

}  // namespace corvanta
