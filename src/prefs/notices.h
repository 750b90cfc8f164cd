// The notice window: the start-up notice read from TEXT\WARNING.TXT, the saving strip, and the
// decimal-symbol check that runs when the start-up notice closes.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace corvanta {

inline constexpr int kStartupNotice = 1;
inline constexpr int kSavingNotice = 4;
inline constexpr int kNoticeLastItem = 17;

struct NoticeView {
    std::string caption;
    std::string text;  // lines ended by CR LF
    int left = 1395, top = 1455, width = 7155, height = 2685;  // twips
    int label_height = 2055;
    int button_top = 2280;
    bool button_visible = true;
};

// The start-up notice from the bytes of its file: item 0 the caption, item 1 unused, items 2..17
// the text lines. Missing items are empty (no file: an empty caption and 16 empty lines).
NoticeView StartupNoticeFromBytes(std::string_view bytes);
// The start-up notice from TEXT\WARNING.TXT of the install folder (name found regardless of case).
NoticeView StartupNotice(const std::filesystem::path& install);
// The "Saving to Temporary File" strip.
NoticeView SavingNotice();

// The program's own number conversions would write a decimal comma: 7 / 3 under "##.000" and in
// the general number form, and the reading back of "2.333". The program writes its numbers
// itself, so this is a check that the conversions never follow the system's regional settings.
bool ProgramNumbersUseComma();

// The decimal-symbol check that closing the start-up notice runs: true when the warning is due.
// The probe is ProgramNumbersUseComma unless a test hands another.
bool DecimalWarningDue(int NoticeNumber, const std::function<bool()>& probe);

// The text of the decimal-symbol warning (CR line breaks).
std::string CommaWarningText();

}  // namespace corvanta
