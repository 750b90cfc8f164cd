/*
 * Builds the views of the notice window and decides whether the decimal comma warning is due. The
 * start-up notice is parsed from its file's bytes, and an unreadable file is passed on as empty
 * bytes, so a window of the same size still results. The warning check asks a replaceable probe,
 * by default one that tries the program's own number conversions.
 */
#include "prefs/notices.h"

#include <cmath>

#include "model/file_util.h"
#include "model/text_conv.h"
#include "prefs/text_items.h"

namespace corvanta {

namespace fs = std::filesystem;

NoticeView StartupNoticeFromBytes(std::string_view bytes) {
    NoticeView v;
    // Eighteen items at 160 each make h 2880, so the label is 2980 high, the button sits at 3120
    // and the window is 4065 high.
    const int h = (kNoticeLastItem + 1) * 160;
    v.top = 7 * 60;
    v.label_height = h + 100;
    v.button_top = h + 240;
    v.height = h + 645 + 540;
    ItemStream in(bytes);
    std::string item;
    for (int i = 0; i <= kNoticeLastItem; ++i) {
        item.clear();
        // The loop goes on after the text ends, which keeps the line count at 16. Clearing again
        // drops whatever a failed read may have left in item.
        if (!in.Item(item)) item.clear();
        if (i == 0) {
            v.caption = item;
        } else if (i >= 2) {
            v.text += item + "\r\n";
        }
    }
    return v;
}

NoticeView StartupNotice(const fs::path& install) {
    std::string bytes;
    const ReadStatus status = ReadWholeFile(FindNoCase(install / "TEXT" / "WARNING.TXT"), bytes, 64 * 1024);
    if (status != ReadStatus::Ok && status != ReadStatus::TooLarge) bytes.clear();
    return StartupNoticeFromBytes(bytes);
}

NoticeView SavingNotice() {
    NoticeView v;
    v.left = 2500;
    v.top = 2000;
    v.width = 3500;
    v.height = 400;
    v.caption = "Saving to Temporary File";
    v.text = "Saving to Temporary File.";
    v.button_visible = false;
    return v;
}

bool ProgramNumbersUseComma() {
    // 7 / 3 has an endless fraction, so both written forms below need a decimal separator.
    const double third = 7.0 / 3.0;
    if (Format(third, "##.000").find(',') != std::string::npos) return true;
    if (Str(third).find(',') != std::string::npos) return true;
    // A reader that stopped at the point would return 2, which is 0.333 off and far outside the
    // tolerance.
    return std::fabs(Val("2.333") - 2.333) > 1e-9;
}

bool DecimalWarningDue(int NoticeNumber, const std::function<bool()>& probe) {
    // Other notices answer before the probe is called.
    if (NoticeNumber != kStartupNotice) return false;
    return probe ? probe() : ProgramNumbersUseComma();
}

std::string CommaWarningText() {
    return "Your computer system is set to use commas (,) where decimal points (.) are typically used in numbers."
           "\r\r    Numbers should be displayed     123.45"
           "\r\r    Your computer displays              123,45"
           "\r\rThis will cause problems with this program, where it may not restart correctly and the program's "
           "History Log and other settings will be corrupted."
           "\r\rProcedure to fix problem:"
           "\r\r1) Print this message by clicking on the 'Print' button below.  Then quit this program now by clicking "
           "on the 'Stop Program Now' button below."
           "\r\r2) In Windows 95:  Click on 'Start', then 'Help', then select the 'Index' Help tab and type in "
           "'number'.  Click on 'numbers format, changing' from the list presented."
           "\r\r3) Click on the 'Click here [ ] to display properties for reginal settings'.  Then be sure to have "
           "selected the 'Numbers' tab to display the current 'Decimal Symbol'.  Change this to a period (.) and then "
           "click 'OK'.";
}

}  // namespace corvanta
