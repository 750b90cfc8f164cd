/*
 * Runs the menus for the test time, the operator and the head number on the shared calculation
 * dialog. In each, Prefill sets the lists, Calculate builds the result in CalcOutData[0], and
 * Apply stores that line rather than reading the entry again, so it must be up to date when Apply
 * runs. The operator and head number menus each serve two menu types: one writes to the open test
 * and marks it changed, the other passes the text to a new-test hook. Their old entries come from
 * list files in the home folder, and a typed operator goes to the top of its file.
 */
#include "calcmenu/record_menus.h"

#include <algorithm>

#include "model/file_util.h"
#include "model/names.h"
#include "model/registers.h"
#include "model/text_conv.h"

namespace corvanta {

namespace {

constexpr int kOperatorSpec = 23;  // test option 23: the test's operator
constexpr int kHeadNumberSpec = 24;
constexpr const char* kDialogTitle = " ";

// Moves the two result lines left and widens them, narrowing their captions.
void WidenResults(CalcDialog& dlg) {
    for (int i = 0; i < 2; ++i) {
        dlg.CalcOutData[i].left -= 1300;
        dlg.CalcOutData[i].width += 1300;
        dlg.CalcOutName[i].width -= 1200;
    }
}

// Moves a row's entry control left by d and widens it, narrowing its caption.
void WidenRow(CalcControl& entry, CalcControl& caption, int d) {
    // Left and width change by the same d, so the right edge of the entry stays where it was.
    entry.left -= d;
    entry.width += d;
    caption.width -= d;
}

}  // namespace

std::string ControlCharsText(const std::string& ResultName) {
    return "The " + ResultName +
           " cannot hold a line break, a tab or another control character.  Please type it again without them.";
}

std::string HeadNumRecommendText() {
    return "For best results, we recommend that the last 4 or more characters in the head number be numbers.  This "
           "way numbers can be sequentially increased with subsequent tests.  An Example would be:\r\r        "
           "Quarvo00024";
}

std::string ReuseHeadNumTitle(const std::string& number) { return "Reuse Head #: " + number + " ?"; }

std::string ReuseHeadNumText(const std::string& number) {
    return "This number has already been used and is in the list of Old Head Numbers.  It is STRONGLY SUGGESTED you "
           "pick a different Old Number (preferably the top number in the list, which was the last Head Number used) "
           "or enter a new Number Format.  This ensures you do not use the same # for 2 different heads.\r\rDo you "
           "still want to reuse the Head #:\r\r      " +
           number;
}

std::string ChangeHeadNumberText() {
    return "The current Head Number was probably set when you started a New Test.  You will now be shown a simple "
           "menu for changing the Head Number.  This menu is designed to keep some order with the Head #s for easy "
           "tracking and organizing of your flow tests.  We recommend you do not change this Number unless you know "
           "there has been a mistake.\r\rDo you still want to change the Head Number ?";
}

// Does not open the menu itself. A yes leaves the request in ChildFormUp and CalcMenuType; with
// another answer both keep their values and the caller gets false.
bool AskChangeHeadNumber(AppState& app, Prompt& prompt) {
    if (prompt.Message(ChangeHeadNumberText(), kChangeHeadNumberTitle, Buttons::YesNo, Icon::Question, 2) !=
        Answer::Yes)
        return false;
    app.ChildFormUp = 1;
    app.calcmenu.CalcMenuType = kHeadNumberMenuType;
    return true;
}

// The list files hold one value per line, so a line break inside a name would turn into an extra
// line and shift what follows. The cast matters where char is signed: an accented letter would be
// negative there, count as below 0x20 and be refused.
bool HasControlChars(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7f;
    });
}

// ---------------------------------------------------------------- test time

TimeListChoice TimeChoiceFor(const DateTime& now) {
    TimeListChoice c;
    // Turns the 24-hour value into a position in a list of 12 hours: 0 becomes 12 and position 11,
    // 13 becomes 1 and position 0. The half is taken from now.hour, because h no longer tells
    // morning from afternoon.
    int h = now.hour;
    if (h > 12) h -= 12;
    if (h == 0) h = 12;
    c.hour = h - 1;
    c.minute = now.minute;
    c.half = now.hour < 12 ? 0 : 1;
    c.month = now.month - 1;
    c.day = now.day - 1;
    // Position 0 stands for 1980, so 2024 gives 44.
    c.year = now.year - 1980;
    return c;
}

void SplitTestTime(const std::string& result, std::string& time, std::string& date) {
    // Undoes the text built by TestTimeMenu::Calculate by cutting two characters after the first
    // "m". In "3:05 pm  01/15/2024" the "m" is character 7, so the first 9 characters trim to
    // "3:05 pm" and the remaining 10 are the date. A change to the spacing in Calculate must keep
    // this cut valid.
    const long long p = InStr(result, "m");
    const long long len = static_cast<long long>(result.size());
    time = Trim(Left(result, p + 2));
    date = Trim(Right(result, std::max(0LL, len - p - 2)));
}

void TestTimeMenu::Prefill(CalcDialog& dlg) {
    const TestTables& t = dlg.App().test;
    dlg.Frame3D2.top += 100;
    dlg.form.height -= 300;
    WidenResults(dlg);
    // A CurPort outside the table shows the nearest valid port instead of reading past the arrays.
    const int port = std::clamp(t.CurPort, 0, kPortCount - 1);
    dlg.CalcOutData[1].text = t.PortTestTime[static_cast<size_t>(port)] + "  " + t.PortTestDate[static_cast<size_t>(port)];
    Clock* clock = dlg.Hooks().clock;
    if (!clock) return;
    // Each row reads the clock anew, as the lists are set one after the other.
    dlg.SetListIndex(1, TimeChoiceFor(clock->Now()).hour);
    dlg.SetListIndex(2, TimeChoiceFor(clock->Now()).minute);
    dlg.SetListIndex(3, TimeChoiceFor(clock->Now()).half);
    dlg.SetListIndex(4, TimeChoiceFor(clock->Now()).month);
    dlg.SetListIndex(5, TimeChoiceFor(clock->Now()).day);
    dlg.SetListIndex(6, TimeChoiceFor(clock->Now()).year);
}

void TestTimeMenu::Calculate(CalcDialog& dlg) {
    // Just the first two characters of the month item are used, so an item such as "01 Jan" gives
    // "01".
    dlg.CalcOutData[0].text = dlg.ListText(1) + ":" + dlg.ListText(2) + " " + dlg.ListText(3) + "  " +
                              Left(dlg.ListText(4), 2) + "/" + dlg.ListText(5) + "/" + dlg.ListText(6);
}

CalcOutcome TestTimeMenu::Apply(CalcDialog& dlg) {
    AppState& app = dlg.App();
    // Calculate builds a text even when a list has no pick, so the result line cannot show that a
    // part is missing. The lists themselves are checked before anything is stored.
    for (int k = 1; k <= 6; ++k) {
        if (dlg.Combo1[k].ListIndex < 0) {
            dlg.Prompter().Message(kTimeIncompleteText, kDialogTitle, Buttons::OK);
            return CalcOutcome::StayOpen;
        }
    }
    std::string time, date;
    SplitTestTime(dlg.CalcOutData[0].text, time, date);
    TestTables& t = app.test;
    t.TestChanged = 1;
    app.AutoSavePending = 1;
    // The time belongs to the whole test: all 16 entries are set, not just the port whose old time
    // Prefill showed.
    for (size_t port = 0; port < 16; ++port) {
        t.PortTestTime[port] = time;
        t.PortTestDate[port] = date;
    }
    return CalcOutcome::Close;
}

// ---------------------------------------------------------------- operator

bool AddOperatorToList(const std::filesystem::path& home, const std::string& name, Prompt& prompt) {
    const std::filesystem::path file = FindNoCase(home / kOperatorFileName);
    std::string old;
    const ReadStatus status = ReadWholeFile(file, old, 16u << 20);
    if (status == ReadStatus::Unreadable || status == ReadStatus::TooLarge) {
        // The list cannot be read whole: writing now would lose it.
        prompt.Message(WriteFailedText(file.string(), "the operator list cannot be read"), kAppTitle, Buttons::OK);
        return false;
    }
    // The new name becomes the first line and the old lines follow in their order. A missing file
    // is not an error here: it passes the check above and the list starts with this one name.
    LineWriter w;
    w.Line(name);
    if (status == ReadStatus::Ok)
        for (std::string_view line : SplitLines(old)) w.Line(line);
    const WriteResult written = WriteFileAtomic(file, w.Text());
    if (!written) prompt.Message(WriteFailedText(file.string(), written.error), kAppTitle, Buttons::OK);
    return written.ok;
}

void OperatorMenu::Prefill(CalcDialog& dlg) {
    AppState& app = dlg.App();
    dlg.Frame3D2.top += 100;
    WidenResults(dlg);
    WidenRow(dlg.Combo1[1], dlg.CalcSpec[1], 500);
    WidenRow(dlg.CalcData[3], dlg.CalcSpec[3], 1200);
    dlg.Command3.text = "Use Operator";
    dlg.Combo1[1].items.clear();
    dlg.Combo1[1].ListIndex = -1;
    // The two menu types differ in where the current operator comes from: the new-test hook, or an
    // empty text without one, against option 23 of the open test.
    const bool new_test = dlg.Type() == kNewTestOperatorMenuType;
    const CalcMenuHooks& hooks = dlg.Hooks();
    dlg.CalcOutData[1].text = new_test ? (hooks.NewTestLabel4 ? hooks.NewTestLabel4() : std::string())
                                       : app.test.Spec(kSecTestOptions, kOperatorSpec);
    std::string bytes;
    // Any status but Ok, a missing file included, opens the menu on typing (row 2 at 0). With a
    // list it opens on picking (1). The limit of 16u << 20 is 16 MiB.
    if (ReadWholeFile(FindNoCase(app.paths.home / kOperatorFileName), bytes, 16u << 20) != ReadStatus::Ok) {
        dlg.SetListIndex(2, 0);
    } else {
        dlg.SetListIndex(2, 1);
        for (std::string_view line : SplitLines(bytes)) dlg.Combo1[1].items.emplace_back(line);
    }
    const auto& items = dlg.Combo1[1].items;
    // Preselects the current operator by an exact match, upper and lower case included. A name
    // that is not in the list leaves row 1 unpicked.
    const auto found = std::find(items.begin(), items.end(), dlg.CalcOutData[1].text);
    if (found != items.end()) dlg.SetListIndex(1, static_cast<int>(found - items.begin()));
}

void OperatorMenu::Calculate(CalcDialog& dlg) {
    const bool typing = dlg.Combo1[2].ListIndex == 0;
    // Both ways of entry end in the same result line, so Apply needs row 2 only to decide whether
    // the name is added to the list file.
    dlg.CalcOutData[0].text = typing ? dlg.CalcData[3].text : dlg.ListText(1);
    dlg.EnableRow(3, typing);
    dlg.EnableRow(1, !typing);
}

CalcOutcome OperatorMenu::Apply(CalcDialog& dlg) {
    AppState& app = dlg.App();
    const std::string name = dlg.CalcOutData[0].text;
    // Checked before the first store, so a refused name changes neither the test nor the list
    // file.
    if (HasControlChars(name)) {
        dlg.Prompter().Message(ControlCharsText(dlg.ResultName), kDialogTitle, Buttons::OK);
        return CalcOutcome::StayOpen;
    }
    if (dlg.Type() == kNewTestOperatorMenuType) {
        if (dlg.Hooks().SetNewTestLabel4) dlg.Hooks().SetNewTestLabel4(name);
    } else {
        app.test.Spec(kSecTestOptions, kOperatorSpec) = name;
        app.test.TestChanged = 1;
        app.AutoSavePending = 1;
    }
    // The operator is stored whatever happens to the list file.
    if (dlg.Combo1[2].ListIndex == 0) AddOperatorToList(app.paths.home, name, dlg.Prompter());
    return CalcOutcome::Close;
}

// ---------------------------------------------------------------- head number

std::string IncrementHeadNumber(const std::string& number) {
    // Splits the trimmed number into a prefix and its trailing digits and counts up the digits
    // alone. "AB0199" splits into "AB" and "0199" and becomes "AB0200", with the leading zero
    // kept.
    const std::string q = Trim(number);
    const int n = CountTrailingDigits(q);
    std::string prefix = q.substr(0, q.size() - static_cast<size_t>(n));
    std::string digits = q.substr(q.size() - static_cast<size_t>(n));
    // Add one to the digit string itself, so a run of any length stays exact.
    int i = static_cast<int>(digits.size()) - 1;
    // Adds by hand from the right: a 9 turns into 0 and carries on, any other digit goes up by one
    // and ends the loop. If no digit stops the carry, i ends at -1.
    for (; i >= 0; --i) {
        char& c = digits[static_cast<size_t>(i)];
        if (c == '9') {
            c = '0';
        } else {
            ++c;
            break;
        }
    }
    // Reached when all digits were 9 or there were none: "A99" becomes "A100", and "AB" becomes
    // "AB1".
    if (i < 0) digits.insert(digits.begin(), '1');
    // The extra digit can make the number one character too long, and the last character of the
    // prefix then gives way. With a limit of 4, "X-99" would become "X100". Without a prefix
    // nothing is cut, as dropping a digit would change the number.
    if (prefix.size() + digits.size() > static_cast<size_t>(kHeadNumMaxChars) && !prefix.empty()) prefix.pop_back();
    return prefix + digits;
}

void HeadNumberMenu::Recommend(CalcDialog& dlg, const std::string& number) {
    // Opening the menu calculates several times, which would repeat the same advice. While
    // opening_ is set, a number that was just advised on is passed over; later calculations show
    // the advice again.
    if (opening_ && number == recommended_) return;
    if (opening_) recommended_ = number;
    dlg.Prompter().Message(HeadNumRecommendText(), kDialogTitle, Buttons::OK);
}

void HeadNumberMenu::Prefill(CalcDialog& dlg) {
    AppState& app = dlg.App();
    opening_ = true;
    // The label's own text is kept because Calculate rebuilds the label from it. Adding to the
    // label directly would pile up one summary per pick.
    NoteText_ = dlg.Label1.text;
    dlg.Frame3D2.top += 100;
    dlg.form.height += 100;
    dlg.form.top = 100;
    WidenResults(dlg);
    WidenRow(dlg.Combo1[1], dlg.CalcSpec[1], 500);
    WidenRow(dlg.Combo1[2], dlg.CalcSpec[2], 300);
    WidenRow(dlg.CalcData[4], dlg.CalcSpec[4], 1200);
    dlg.Command3.text = "Use Number";
    // While this is 1, the message about missing old numbers is held back and Calculate does not
    // end the opening phase.
    LoadingHeadNums_ = 1;
    dlg.Combo1[1].items.clear();
    dlg.Combo1[1].ListIndex = -1;
    // The setting serves as a list position in row 2, so any value other than 0 is brought to 1
    // first.
    if (app.config.HeadNumIncr != 0) app.config.HeadNumIncr = 1;
    dlg.SetListIndex(2, app.config.HeadNumIncr);

    std::string bytes;
    if (ReadWholeFile(FindNoCase(app.paths.home / kHeadNumFileName), bytes, 16u << 20) != ReadStatus::Ok) {
        // Without a readable list there is nothing to pick from, so row 3 goes to 0 for typing,
        // and NoOldHeadNums_ makes Calculate refuse a later switch to picking.
        dlg.LoadErrorFlag = 1;
        dlg.SetListIndex(3, 0);
        NoOldHeadNums_ = 1;
        dlg.CalcOutData[1].text.clear();
    } else {
        dlg.SetListIndex(3, 1);
        LineReader in(bytes);
        std::string line;
        // A record takes five lines: the number, then title, category, time and date. The loop
        // ends at kHeadNumReadRecords or at the end of the text, and the first number read is also
        // shown as the second result line.
        while (static_cast<int>(OldHeadNums_.size()) < kHeadNumReadRecords && in.Next(line)) {
            if (OldHeadNums_.empty()) dlg.CalcOutData[1].text = line;
            dlg.Combo1[1].items.push_back(line);
            OldHeadNum rec;
            // The break leaves just this inner loop. A last record cut short is still stored, with
            // its missing fields empty, so that OldHeadNums_ and the list items keep the same
            // positions.
            for (std::string* field : {&rec.title, &rec.category, &rec.time, &rec.date})
                if (!in.Next(*field)) break;
            OldHeadNums_.push_back(rec);
        }
        dlg.SetListIndex(1, 0);
    }
    LoadingHeadNums_ = 0;
}

void HeadNumberMenu::Calculate(CalcDialog& dlg) {
    const bool was_opening = opening_;
    if (dlg.Combo1[3].ListIndex == 0) {
        dlg.EnableRow(4, true);
        dlg.EnableRow(1, false);
        dlg.EnableRow(2, false);
        const std::string t = Trim(dlg.CalcData[4].text);
        if (t.empty()) {
            dlg.CalcOutData[0].text.clear();
        } else {
            // The advice does not block the entry. "AB12" has two trailing digits and brings it
            // up, "AB123" does not, and both become the result.
            if (CountTrailingDigits(t) < 3) Recommend(dlg, t);
            dlg.CalcOutData[0].text = t;
            dlg.Label1.text = NoteText_;
        }
    } else {
        dlg.EnableRow(4, false);
        dlg.EnableRow(1, true);
        dlg.EnableRow(2, true);
        const std::string p = dlg.ListText(1);
        if (Trim(p).empty()) {
            if (dlg.SettingCombo == 1) dlg.CalcOutData[0].text.clear();
            // Picking cannot give a number when there are none, so the result is emptied, row 3 is
            // put back to 0 and the typed row is enabled in place of the list.
            if (NoOldHeadNums_ == 1) {
                dlg.CalcOutData[0].text.clear();
                dlg.SettingCombo = 1;
                dlg.SetListIndex(3, 0);
                if (LoadingHeadNums_ != 1) dlg.Prompter().Message(kNoOldHeadNumsText, kDialogTitle, Buttons::OK);
                dlg.EnableRow(4, true);
                dlg.EnableRow(1, false);
            }
            dlg.SettingCombo = 0;
        } else {
            if (CountTrailingDigits(p) < 3) Recommend(dlg, p);
            // Row 2 decides whether the picked number is reused or counted up: "AB0041" gives
            // "AB0042" at position 1 and stays "AB0041" otherwise.
            dlg.CalcOutData[0].text = dlg.Combo1[2].ListIndex == 1 ? IncrementHeadNumber(p) : p;
            const int k = std::clamp(dlg.Combo1[1].ListIndex, 0, static_cast<int>(OldHeadNums_.size()) - 1);
            const OldHeadNum rec = OldHeadNums_.empty() ? OldHeadNum{} : OldHeadNums_[static_cast<size_t>(k)];
            dlg.Label1.text = NoteText_ + "\r\rSummary of Old Head Number Picked:\r  Head Number:         " + p +
                              "\r  " + dlg.App().prefs.CategoryWord + "/Test File: " + rec.category + "/" +
                              LCase(rec.title) + "\r  Test Time  & Date:   " + rec.time + "  " + rec.date;
        }
    }
    // The load ends with one calculation after the prefill: that one closes the opening.
    if (was_opening && LoadingHeadNums_ == 0) opening_ = false;
}

CalcOutcome HeadNumberMenu::Apply(CalcDialog& dlg) {
    AppState& app = dlg.App();
    Prompt& prompt = dlg.Prompter();
    const std::string number = dlg.CalcOutData[0].text;
    if (HasControlChars(number)) {
        prompt.Message(ControlCharsText(dlg.ResultName), kDialogTitle, Buttons::OK);
        return CalcOutcome::StayOpen;
    }
    // Counting up from an older entry can land on a number already used: "AB041" gives "AB042",
    // which may stand higher in the list. The comparison is exact, and the loop ends after one
    // yes, so a number listed twice is asked about once.
    for (const std::string& old : dlg.Combo1[1].items) {
        if (old != number) continue;
        if (prompt.Message(ReuseHeadNumText(number), ReuseHeadNumTitle(number), Buttons::YesNo, Icon::None, 2) !=
            Answer::Yes)
            return CalcOutcome::StayOpen;
        break;
    }
    if (dlg.Type() == kHeadNumberMenuType) {
        TestTables& t = app.test;
        t.Spec(kSecHead, kHeadNumberSpec) = number;
        if (dlg.Hooks().SetSpecField) dlg.Hooks().SetSpecField(kSecHead, kHeadNumberSpec, number);
        UpdateHeadNumbers(app, prompt, 1);
        t.TestChanged = 1;
        t.HeadChanged = 1;
        app.AutoSavePending = 1;
    } else if (dlg.Hooks().SetNewTestLabel5) {
        dlg.Hooks().SetNewTestLabel5(number);
    }
    // Becomes the opening choice of row 2 next time, for both menu types. The refusals above
    // return earlier and leave the old setting.
    app.config.HeadNumIncr = dlg.Combo1[2].ListIndex;
    return CalcOutcome::Close;
}

}  // namespace corvanta
