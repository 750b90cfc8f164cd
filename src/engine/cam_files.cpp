/*
 * Recognises the layout of a cam file and turns its lobe lifts into a valve lift curve with its
 * opening and closing places. DetectCamFileType settles a kind code, and a reading request
 * carrying that code lets ReadCamLifts fill 360 lifts, one per cam degree. CamProfileFromLifts
 * makes the curve from those lifts, and ReadCamFile then places it by the lobe centerline. Text
 * that can not be read travels as a thrown CamReadFailure and ends in a message and the status
 * kCamUnreadable, while failed arithmetic travels as Fail and comes back as an EngineError.
 * Callers therefore have to look at both the result and its CamStatus.
 */
#include "engine/cam_files.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <vector>

#include "model/file_state.h"
#include "model/file_util.h"
#include "model/open_file.h"
#include "model/text_conv.h"

namespace corvanta {

namespace fs = std::filesystem;
using namespace engine_detail;

namespace {

// Failing-step numbers of the cam readers.
enum : int {
    kStepProfile = 401,
    // Goes with the checks of the curve index, so a curve too long for its array can be told from
    // failed arithmetic in the same method.
    kStepProfileCurve = 402,
    kStepPlace = 403,
};

// ---- text reading ------------------------------------------------------------

// A strict number: an optional sign, digits with one decimal point, an optional exponent.
bool ParseNumber(std::string_view tok, double& out) {
    // The sign is taken off by hand because from_chars accepts no leading plus. A second sign is
    // refused here, as from_chars would take the minus of "+-5".
    if (tok.empty()) return false;
    bool negative = false;
    if (tok.front() == '+' || tok.front() == '-') {
        negative = tok.front() == '-';
        tok.remove_prefix(1);
        if (tok.empty() || tok.front() == '+' || tok.front() == '-') return false;
    }
    // Without this test from_chars would also accept words such as "inf" and "nan".
    if (!(std::isdigit(static_cast<unsigned char>(tok.front())) || tok.front() == '.')) return false;
    double v = 0;
    const auto [ptr, ec] = std::from_chars(tok.data(), tok.data() + tok.size(), v);
    // The whole token has to be used up: "1.5x" stops at the x and is refused, as is a number too
    // large for a double.
    if (ec != std::errc() || ptr != tok.data() + tok.size() || !std::isfinite(v)) return false;
    out = negative ? -v : v;
    return true;
}

// Values separated by commas, blanks or line ends, with the line each comes from.
class NumberStream {
public:
    // The stream keeps a view, not a copy, so the text has to outlive it.
    explicit NumberStream(std::string_view text) : text_(text) {}

    enum class Got { Value, End, NotNumber };

    Got Next(double& v) {
        SkipDelimiters();
        if (pos_ >= text_.size()) return Got::End;
        const size_t start = pos_;
        while (pos_ < text_.size() && !IsDelimiter(text_[pos_])) ++pos_;
        token_line_ = line_;
        return ParseNumber(text_.substr(start, pos_ - start), v) ? Got::Value : Got::NotNumber;
    }
    // Skips the rest of the current line and its end.
    void SkipLine() {
        while (pos_ < text_.size() && text_[pos_] != '\r' && text_[pos_] != '\n') ++pos_;
        // At the end of the text this does nothing, so skipping the last line, with or without a
        // line end, needs no special case.
        TakeLineEnd();
    }
    // This moves the stream: blanks, commas and empty lines before the next value are gone
    // afterwards. Callers that skip lines rely on it.
    bool AtEnd() {
        SkipDelimiters();
        return pos_ >= text_.size();
    }
    // The line of the last value taken, or of the place the next one was looked for.
    long long Line() const { return token_line_; }
    long long CurrentLine() const { return line_; }

private:
    static bool IsDelimiter(char c) { return c == ',' || c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
    void TakeLineEnd() {
        // CR LF counts as one line end, and so does a CR or an LF by itself; counting both halves
        // would double the line numbers in the messages.
        if (pos_ < text_.size() && text_[pos_] == '\r') {
            ++pos_;
            if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
            ++line_;
        } else if (pos_ < text_.size() && text_[pos_] == '\n') {
            ++pos_;
            ++line_;
        }
    }
    void SkipDelimiters() {
        while (pos_ < text_.size() && IsDelimiter(text_[pos_])) {
            if (text_[pos_] == '\r' || text_[pos_] == '\n') {
                TakeLineEnd();
            } else {
                ++pos_;
            }
        }
        // Set even when no value follows, so that a failure at the end of the text names the line
        // where the search stopped.
        token_line_ = line_;
    }

    std::string_view text_;
    size_t pos_ = 0;
    long long line_ = 1;
    long long token_line_ = 1;
};

constexpr const char* kEndsTooSoon = "the file ends too soon";
constexpr const char* kNotANumber = "a value is not a number";

std::string LineText(long long line) { return "line " + std::to_string(line); }

// The next value of a stream, or the failure naming the file and the line.
double Take(NumberStream& s, const std::string& path) {
    double v = 0;
    switch (s.Next(v)) {
        case NumberStream::Got::Value: return v;
        case NumberStream::Got::End: throw CamReadFailure{path, LineText(s.Line()), kEndsTooSoon};
        case NumberStream::Got::NotNumber: throw CamReadFailure{path, LineText(s.Line()), kNotANumber};
    }
    return v;
}

// The whole file, at most kCamFileMaxBytes.
std::string LoadCamFile(const std::string& path) {
    std::string bytes;
    const fs::path file = ResolveStoredPath(path);
    switch (ReadWholeFile(file, bytes, kCamFileMaxBytes, 0)) {
        case ReadStatus::Ok: return bytes;
        case ReadStatus::Missing: throw CamReadFailure{path, "", "the file is not there"};
        case ReadStatus::Unreadable: throw CamReadFailure{path, "", "the file can not be opened"};
        // The limit is written out in words here and in ReadCamFileBinary, so a change of
        // kCamFileMaxBytes has to be carried into both texts.
        case ReadStatus::TooLarge: throw CamReadFailure{path, "", "the file is larger than 1 MB"};
    }
    return bytes;
}

// ---- detection ---------------------------------------------------------------

// A line counts as numeric unless its leading number is 0 and it holds no ".000".
bool IsNumericLine(std::string_view line) { return !(Val(line) == 0 && !Contains(line, ".000")); }

std::string FirstField(std::string_view line) {
    // A line without a comma gives its first 10 characters, trimmed; a line with one gives what
    // stands before the comma.
    const size_t comma = line.find(',');
    return Trim(comma == std::string_view::npos ? Left(line, 10) : line.substr(0, comma));
}

size_t LastSeparator(const std::string& path) {
    const size_t a = path.find_last_of("\\/");
    return a;
}

// ---- the profile ---------------------------------------------------------------

std::string SideWord(int16_t is_exhaust) { return is_exhaust == 1 ? "Exhaust" : "Intake"; }

}  // namespace

std::string CamReadFailedText(const std::string& path, const std::string& where, const std::string& why) {
    std::string text = "The Cam File:\r\r    " + path + "\r\rcan not be read";
    // The place is left out when empty, as failures of the whole file have no line to name.
    if (!where.empty()) text += " (" + where + ")";
    text += ": " + why + ".\r\rPerformance calculations can not continue.";
    return text;
}

std::string CamFilePath(const fs::path& home, const std::string& name) {
    const std::string trimmed = Trim(name);
    // A name with a colon or a leading slash is taken as a full path and skips the cam folder.
    if (trimmed.find(':') != std::string::npos || (!trimmed.empty() && trimmed.front() == '/')) return trimmed;
    const fs::path stored = ToFsPath(trimmed);
    fs::path relative = stored;
    // One ".." part anywhere cuts the name to its last part: "../x/y.dat" is looked for as "y.dat"
    // in the cam folder.
    for (const fs::path& part : stored)
        if (part == "..") relative = stored.filename();
    // An empty name names the folder itself (which is then not found as a cam file).
    if (relative.empty()) return FindNoCase(home / kCamFolder).string();
    return FindNoCase(home / kCamFolder / relative).string();
}

CamFileDetection DetectCamFileType(int /*mode*/, const std::string& path, Prompt& prompt) {
    CamFileDetection out;
    double first_value = 0;
    bool partner_pass = false;
    std::string check = path;
    // Runs at most twice. The first pass returns for each kind but A; an A file with a usable
    // extension sends the loop round once more with the other ramp's file, and that pass returns
    // on each of its paths.
    for (;;) {
        FileRequest io;
        io.WorkFile = check;
        CheckFileExists(io, prompt);
        // After a second pass this names the other ramp's file, not the path handed in.
        out.WorkFile = check;
        if (io.FileCheck == 2) {
            const char* head = partner_pass ? "The Andrews Cam File required for the other ramp:"
                                            : "The Cam File you specified at:";
            prompt.Message(std::string(head) + "\r\r    " + check +
                               "\r\rIs not found there.  Performance calculations can not continue.",
                           "Cam File Not Found", Buttons::OK);
            out.Kind = "";
            out.Result = -20;
            return out;
        }
        if (io.FileCheck == 1) {
            prompt.Message("Problem with Cam File:\r\r    " + path +
                               "\r\rCheck your Cam File name or just use the 'Use Specs Above' option in the Cam "
                               "Specs menu.",
                           "", Buttons::OK);
            // The name can not be opened: give up like a missing file, the user has been told.
            out.Kind = "";
            out.Result = -20;
            return out;
        }

        // Read the file's lines.
        std::string kind;
        double this_value = 0;
        std::string bytes;
        const ReadStatus rs = ReadWholeFile(ResolveStoredPath(check), bytes, kCamFileMaxBytes, 64);
        // A file over the size cap still goes through the loop, since its first line may be enough
        // to settle the kind.
        if (rs == ReadStatus::Ok || rs == ReadStatus::TooLarge) {
            LineReader lines(bytes);
            std::string_view line;
            long long count = 0;
            bool non_numeric = false;
            bool stopped = false;
            while (lines.Next(line)) {
                ++count;
                if (count == 1) {
                    if (line.substr(0, 6) == "C2Data") {
                        kind = "P";
                        stopped = true;
                        break;
                    }
                    const std::string field = FirstField(line);
                    // Has to come before the range test below: 1.006 lies between 0.05 and 1.5 and
                    // would otherwise be taken for the first value of an Andrews ramp.
                    if (field == "1.006") {
                        kind = "D";
                        stopped = true;
                        break;
                    }
                    if (field == "\"C1\" FIL") {
                        kind = "DD";
                        stopped = true;
                        break;
                    }
                    const double v = Val(field);
                    if (v > 0.05 && v < 1.5) {
                        kind = "A";
                        this_value = v;
                        stopped = true;
                        break;
                    }
                    // The first line is judged by its first field, later lines as a whole. A zero
                    // written "0.000" counts as numeric, while "0.0" or an empty line does not.
                    if (!IsNumericLine(field)) non_numeric = true;
                    continue;
                }
                if (!IsNumericLine(line)) non_numeric = true;
            }
            // A file over the size cap is not a cam file of any text layout.
            if (!stopped && rs == ReadStatus::Ok) {
                // 402 lines are enough for kind C whatever they hold; the two other counts also
                // need each line to be numeric. With no match the kind stays empty.
                if (count == 402) kind = "C";
                if (count == 360 && !non_numeric) kind = "I";
                if (count == 396 && !non_numeric) kind = "S";
            }
        }

        if (partner_pass) {
            if (kind != "A") {
                out.Kind = "-A";
            } else {
                // The two ramps should start at the same lift. First values of 0.350 and 0.352
                // differ by more than 0.001 and give "+A"; 0.350 and 0.3505 give "A".
                out.Kind = std::fabs(first_value - this_value) > 0.001 ? "+A" : "A";
            }
            return out;
        }
        out.Kind = kind;
        if (kind != "A") return out;

        // An Andrews ramp: find and check the file of the other ramp.
        const size_t sep = LastSeparator(check);
        const std::string folder = sep == std::string::npos ? "" : check.substr(0, sep + 1);
        const std::string name = sep == std::string::npos ? check : check.substr(sep + 1);
        // The first dot splits the name, so "lobe.v2.opn" has the extension "v2.opn", which is
        // neither ramp extension and ends as "-A".
        const size_t dot = name.find('.');
        if (dot == std::string::npos) {
            out.Kind = "-A";
            return out;
        }
        // ReadCamLifts puts the ramp paths together from request fields of these names, so the
        // folder keeps its trailing separator.
        out.CamBaseName = name.substr(0, dot);
        out.CamExtension = name.substr(dot + 1);
        out.CamFolder = folder;
        const std::string up_to_dot = folder + name.substr(0, dot + 1);
        if (EqualsNoCase(out.CamExtension, "OPN")) {
            check = up_to_dot + "CLS";
        } else if (EqualsNoCase(out.CamExtension, "CLS")) {
            check = up_to_dot + "OPN";
        } else {
            out.Kind = "-A";
            return out;
        }
        // this_value starts anew in each pass, so the first ramp's value is kept here for the
        // comparison.
        first_value = this_value;
        out.Kind = "";
        partner_pass = true;
    }
}

// Finds the nose and the lowest point, lays the lobe out from the lowest point on, takes off the
// lash and stores the rest at the valve side from curve[2] on. On success CamStatus holds the
// duration in crank degrees.
EngineResult<CamProfile> CamProfileFromLifts(const CamLifts& p, const CamReadRequest& req, LiftCurve& curve,
                                             Prompt& prompt) {
    try {
        CamProfile out;
        // Lash is measured at the valve; dividing by the rocker ratio brings it to the cam side. A
        // lash of 0.020 at a ratio of 1.6 takes 0.0125 of cam lift.
        const double c = Div(req.Lash, req.RockerRatio, kStepProfile);
        out.CamStatus = 2;
        // The start values are also limits: if no lift is above -5 or none is below 5, an index
        // stays 0 and the profile is refused. Of equal lifts the first one counts.
        double maximum = -5, minimum = 5;
        int imax = 0, imin = 0;
        for (int i = 1; i <= 360; ++i) {
            const double v = Finite(p[static_cast<size_t>(i)], kStepProfile);
            if (v > maximum) {
                maximum = v;
                imax = i;
            }
            if (v < minimum) {
                minimum = v;
                imin = i;
            }
        }
        if (imax == 0 || imin == 0) throw Fail{kStepProfile, kOutOfRange};  // no value in range
        // The nose has to follow the lowest point. With the lowest at 300 and the nose at 100,
        // imax becomes 460 and the nose lands at position 161 of the profile.
        if (imax < imin) imax += 360;

        // The profile from the base circle on (361 positions).
        std::array<double, 362> T{};
        int inose = 0;
        for (int k = imin; k <= imin + 360; ++k) {
            const int t = k - imin + 1;
            T[static_cast<size_t>(t)] = p[static_cast<size_t>(k > 360 ? k - 360 : k)];
            if (k == imax) inose = t;
        }
        out.LobeLift = maximum - minimum;

        // The cam turns at half the crank's speed, so a Step of 4 crank degrees is 2 cam degrees.
        const int s = CInt(req.Step / 2.0);
        int j = 2, io = 0;
        double o50 = 0, c50 = 0, q = 0;
        bool o50_found = false, c50_found = false;
        for (int k = 1; k <= 360; ++k) {
            // This can carry k to 361, which is why the profile holds one position more than a
            // full turn.
            if (io != 0 && s == 2) ++k;  // from the opening on, every second cam degree
            const double y = T[static_cast<size_t>(k)] - minimum;
            // Points still inside the lash are passed over without moving j, so the curve holds
            // the lifted points one after another.
            if (y < c) continue;
            if (j == 2) io = k;
            if (o50_found && !c50_found && y < 0.05) {
                // Interpolates back from k between the last stored height and this one: with s =
                // 2, k = 200, q = 0.060 and y = 0.040 the lobe passes 0.050 at 199.
                c50 = k - s * Div(0.05 - y, q - y, kStepProfile);
                c50_found = true;
            }
            if (!o50_found && y > 0.05) {
                o50 = k - s * Div(y - 0.05, y - q, kStepProfile);
                o50_found = true;
            }
            CheckIndex(j, 2, 360, kStepProfileCurve);
            curve[static_cast<size_t>(j)] = req.RockerRatio * (y - c);
            ++j;
            // Has to follow both searches for 0.050, which need the height of the point before.
            q = y;
        }
        CheckIndex(j, 2, 360, kStepProfileCurve);
        // A very small lift stands on each side of the measured points, here and in curve[1];
        // everything after it is zeroed, so nothing of an earlier curve remains.
        curve[static_cast<size_t>(j)] = req.RockerRatio * 0.001;
        for (int i = j + 1; i <= 360; ++i) curve[static_cast<size_t>(i)] = 0;
        curve[1] = req.RockerRatio * 0.001;
        curve[0] = 0;
        // j now stands on the closing point. With 100 stored points it is 102, and a Step of 4
        // gives 408 crank degrees.
        int span = ToInt16(static_cast<double>(RoundHalfEven(static_cast<double>(j) * req.Step)), kStepProfile);

        // The duration allowed beyond that at 0.050 shrinks with lift: 0.2 gives 140, and from
        // about 0.333 up it stays at 100. A span of 300 with 150 at 0.050 then draws the message,
        // as 160 is more than 150.
        double margin = 200 - 300 * out.LobeLift;
        if (margin < 100) margin = 100;
        if (margin > 200) margin = 200;
        if (span - margin > 2 * (c50 - o50) && c < 0.006) {
            prompt.Message("The " + SideWord(req.IsExhaust) +
                               " lobe of this cam file is producing very long durations compared to the duration at "
                               ".050'' lift.  This may be due to you specifying " +
                               (req.ValveTrainCode < 4 ? "Hydraulic lifters" : " very low (tight) valve lash") +
                               " with a measured cam profile with a high amount of runout.\r\rUnexpected results are "
                               "possible!  You should graph the valve lift curves to check for problems.",
                           "", Buttons::OK);
        }
        // Capped after the check above, so that the check sees the full duration.
        if (span > 438) span = 438;
        out.CamStatus = static_cast<int16_t>(span);
        // Moves the exhaust nose one cam degree later, so it has to stand before the three
        // distances, which all use inose.
        if (req.IsExhaust == 1) inose += 1;
        // Doubled to give crank degrees: a nose at 161 and an opening at 90 give 144, or 146 for
        // an exhaust lobe.
        out.OpenToNose = static_cast<int16_t>(ToInt16(IntFloor(2.0 * (inose - io + 1)), kStepProfile));
        out.Open050ToNose = 2 * (inose - o50);
        out.NoseToClose050 = 2 * (c50 - inose);
        return out;
    } catch (const Fail& f) {
        // The curve may be partly written by now, so it is not to be used after an error.
        return EngineError{f.step, f.text};
    }
}

std::optional<CamReadFailure> ReadCamProfileLifts(const std::string& path, CamLifts& lifts) {
    try {
        const std::string bytes = LoadCamFile(path);
        NumberStream s(bytes);
        for (int i = 0; i < 42; ++i) {
            // AtEnd first passes empty lines, so these do not count toward the 42.
            if (s.AtEnd()) throw CamReadFailure{path, LineText(s.CurrentLine()), kEndsTooSoon};
            s.SkipLine();
        }
        for (int i = 1; i <= 360; ++i) {
            // Values come in pairs; the first of each is checked as a number and dropped, the
            // second is the lift.
            Take(s, path);
            lifts[static_cast<size_t>(i)] = Take(s, path);
        }
    } catch (const CamReadFailure& f) {
        return f;
    }
    return std::nullopt;
}

EngineResult<CamProfile> ReadCamProfileText(const CamReadRequest& req, LiftCurve& curve, Prompt& prompt) {
    CamLifts lifts{};
    if (const auto failure = ReadCamProfileLifts(req.Path, lifts)) {
        prompt.Message(CamReadFailedText(failure->path, failure->where, failure->why), "", Buttons::OK);
        CamProfile failed;
        // An unreadable file comes back as a normal result, not as an EngineError, because the
        // user has already been told. The curve is left untouched.
        failed.CamStatus = kCamUnreadable;
        return failed;
    }
    return CamProfileFromLifts(lifts, req, curve, prompt);
}

std::string ReadCamFileBinaryBytes(const std::string& bytes, int16_t IsExhaust, LiftCurve& raw) {
    const long long size = static_cast<long long>(bytes.size());
    // Puts the low byte first whatever the machine's own byte order. It checks no bounds, so each
    // use needs a size check before it.
    auto i16 = [&](long long at) {
        const auto lo = static_cast<unsigned char>(bytes[static_cast<size_t>(at)]);
        const auto hi = static_cast<unsigned char>(bytes[static_cast<size_t>(at + 1)]);
        return static_cast<int16_t>(static_cast<uint16_t>(lo | (hi << 8)));
    };
    auto f32 = [&](long long at) {
        uint32_t u = 0;
        for (int b = 3; b >= 0; --b) u = (u << 8) | static_cast<unsigned char>(bytes[static_cast<size_t>(at + b)]);
        float f;
        std::memcpy(&f, &u, sizeof f);
        return f;
    };
    if (size < 8 || bytes.compare(0, 6, "C2Data") != 0) return "it is not a C2Data file";
    // Letter A gives 1 and Z gives 26; the size check above makes sure that byte 7 exists.
    const int version = static_cast<unsigned char>(bytes[7]) - 64;
    if (version < 1 || version > 26) return "its version letter is not known";
    long long at = 8 + 960 + 890;
    if (version >= 3) at += 16;
    if (version >= 5) at += 32;
    if (at + 4 > size) return "the file ends in its header";
    const int N = i16(at);
    const int K = i16(at + 2);
    // The lobe records start right after the two counts, so H equals at + 4: 1862, 1878 or 1910. A
    // change to the header sizes above has to be made here too.
    const long long H = version >= 5 ? 1910 : (version >= 3 ? 1878 : 1862);
    const long long R = version >= 4 ? 30 : 26;
    if (N < 1) return "it holds no lobe";
    if (K < 0) return "its lobe data place is not valid";
    // Also keeps the reads of the marks in the loop below inside the file.
    if (H + N * R > size) return "the file ends in its lobe records";
    int lobe = 0;
    for (int j = 1; j <= N; ++j) {
        const int mark = i16(H + (j - 1) * R + 2);
        // A negative mark is an exhaust lobe and a positive one an intake lobe; zero fits neither.
        // The first lobe that fits is taken.
        if ((IsExhaust == 1 && mark < 0) || (IsExhaust != 1 && mark > 0)) {
            lobe = j;
            break;
        }
    }
    if (lobe == 0) return std::string("it holds no ") + (IsExhaust == 1 ? "exhaust" : "intake") + " lobe";
    // For example, the second lobe with K = 10 in a version 5 file starts at 2880 + 30 * 10 + 1910
    // = 5090.
    const long long start = (lobe - 1) * 2880LL + R * K + H;
    if (start + 4 > size) return "its lobe lies past the end of the file";
    for (int i = 0; i <= 360; ++i) {
        const long long pos = start + 4LL * i;
        // A lobe cut short is no failure: the remaining places keep what raw held before, which is
        // zero for the array ReadCamLifts hands in.
        if (pos + 4 > size) break;
        const double v = f32(pos);
        // A NaN fails both comparisons and is stored as 0 too.
        raw[static_cast<size_t>(i)] = (v >= 0 && v <= 3.0) ? v : 0.0;
    }
    return "";
}

std::string ReadCamFileBinary(const std::string& path, int16_t IsExhaust, LiftCurve& raw) {
    std::string bytes;
    switch (ReadWholeFile(ResolveStoredPath(path), bytes, kCamFileMaxBytes, 0)) {
        case ReadStatus::Ok: break;
        case ReadStatus::Missing: return "the file is not there";
        case ReadStatus::Unreadable: return "the file can not be opened";
        case ReadStatus::TooLarge: return "the file is larger than 1 MB";
    }
    return ReadCamFileBinaryBytes(bytes, IsExhaust, raw);
}

std::optional<CamReadFailure> ReadCamLifts(const CamReadRequest& req, CamLifts& lifts) {
    try {
        const std::string& kind = req.Kind;
        if (kind == "P") {
            LiftCurve raw{};
            const std::string why = ReadCamFileBinary(req.Path, req.IsExhaust, raw);
            if (!why.empty()) throw CamReadFailure{req.Path, "", why};
            for (int d = 1; d <= 360; ++d) lifts[static_cast<size_t>(d)] = raw[static_cast<size_t>(d)];
        } else if (kind == "A") {
            // When the closing ramp was the file named, the opening ramp is its partner; otherwise
            // the named path is read as the opening ramp.
            const std::string opn_path = EqualsNoCase(req.CamExtension, "CLS")
                                             ? req.CamFolder + req.CamBaseName + ".OPN"
                                             : req.Path;
            const std::string cls_path = req.CamFolder + req.CamBaseName + ".CLS";
            constexpr int kRampMax = 150;
            std::array<double, kRampMax + 1> ramp{};
            const std::string opn = LoadCamFile(opn_path);
            NumberStream os(opn);
            // The first 150 values of the opening ramp; a longer ramp's rest is not read.
            int n = 0;
            while (!os.AtEnd() && n < kRampMax) ramp[static_cast<size_t>(++n)] = Take(os, opn_path);
            if (n == 0) throw CamReadFailure{opn_path, LineText(os.CurrentLine()), kEndsTooSoon};
            // Declared outside the loop because the stream only views it and is read across many
            // turns.
            std::string cls;
            NumberStream cs("");
            for (int d = 1; d <= 360; ++d) {
                double v = 0;
                if (d < n) {
                    // The opening ramp is laid down backwards: with n = 100, degree 1 gets value
                    // 99 and degree 99 gets value 1. Degree 100 is the closing ramp's first value.
                    v = ramp[static_cast<size_t>(n - d)];
                } else if (d == n) {
                    cls = LoadCamFile(cls_path);
                    cs = NumberStream(cls);
                    v = Take(cs, cls_path);
                } else {
                    // A closing ramp that ends early leaves the rest of the turn at zero lift, but
                    // it has to hold at least the one value taken at degree n.
                    v = cs.AtEnd() ? 0 : Take(cs, cls_path);
                }
                lifts[static_cast<size_t>(d)] = v;
            }
            // A closing ramp running past cam degree 360: the values beyond it are not read.
        } else {
            const std::string text = LoadCamFile(req.Path);
            NumberStream s(text);
            if (kind == "D") {
                // The first value is used up either way, so 18 values come before the lifts when
                // it is 1.006 and 15 when it is not.
                if (Take(s, req.Path) == 1.006)
                    for (int i = 0; i < 3; ++i) Take(s, req.Path);
                for (int i = 0; i < 7 + 6 + 1; ++i) Take(s, req.Path);
            } else if (kind == "DD") {
                s.SkipLine();
            }
            for (int d = 1; d <= 360; ++d) {
                double v;
                if (kind == "D" || kind == "DD") {
                    const double intake = Take(s, req.Path);
                    // Both columns are taken whichever lobe is wanted, or the next degree would
                    // start in the wrong column.
                    const double exhaust = Take(s, req.Path);
                    v = req.IsExhaust == 0 ? intake : exhaust;
                    // Millimetres to inches, the unit the 0.050 lift checks work in.
                    if (kind == "DD") v /= 25.4;
                } else {
                    v = Take(s, req.Path);
                }
                lifts[static_cast<size_t>(d)] = v;
            }
        }
    } catch (const CamReadFailure& f) {
        return f;
    }
    return std::nullopt;
}

EngineResult<CamReadResult> ReadCamFile(const CamReadRequest& req, LiftCurve& curve, Prompt& prompt) {
    CamLifts lifts{};
    if (const auto failure = ReadCamLifts(req, lifts)) {
        prompt.Message(CamReadFailedText(failure->path, failure->where, failure->why), "", Buttons::OK);
        CamReadResult failed;
        failed.Profile.CamStatus = kCamUnreadable;
        return failed;
    }

    EngineResult<CamProfile> profile = CamProfileFromLifts(lifts, req, curve, prompt);
    if (!profile) return profile.error();
    try {
        CamReadResult out;
        out.Profile = profile.value();
        const CamProfile& pr = out.Profile;
        // Exhaust curves are placed from 180 and intake curves from 360. An intake centerline of
        // 110 with 144 from opening to nose starts at -34 + 360 = 326.
        const int base = req.IsExhaust == 1 ? 180 : 360;
        out.CurveStart = static_cast<int16_t>(ToInt16(IntFloor(req.Centerline - pr.OpenToNose + 0.5) + base, kStepPlace));
        // Adding 0.5 before the floor rounds to the nearest degree, also below zero: 105.4 - 110 =
        // -4.6 gives -5.
        out.OpenEvent = static_cast<int16_t>(ToInt16(IntFloor(pr.Open050ToNose - req.Centerline + 0.5), kStepPlace));
        out.CloseEvent =
            static_cast<int16_t>(ToInt16(IntFloor(req.Centerline + pr.NoseToClose050 + 0.5) - 180, kStepPlace));
        // CamStatus is the duration here, as an unreadable file has already returned above.
        out.CurveEnd = static_cast<int16_t>(ToInt16(static_cast<double>(out.CurveStart) + pr.CamStatus, kStepPlace));
        return out;
    } catch (const Fail& f) {
        return EngineError{f.step, f.text};
    }
}

}  // namespace corvanta
