/*
 * Supplies the wording and window layout of the help tips and records how the user answered them.
 * BuildTipView starts from the common layout of BaseView and then adjusts place, size, font,
 * arrows and buttons for the tip number. Tip 0, the input help, takes its text from InputTipText
 * and varies by menu, while the other numbers take theirs from TipText. TipAnswer later stores the
 * result and may change the tip number, and TipHelpText explains the buttons. Nothing is kept here
 * between calls: state comes in through TipInputs and the references passed to TipAnswer.
 */
#include "prefs/tips.h"

#include <initializer_list>

namespace corvanta {

namespace {

// CR is the line break in tip texts, so two of them end a paragraph and leave one blank line.
constexpr const char* CRCR = "\r\r";

// The rectangles are left, top, width and height in twips, and the per-tip changes in BuildTipView
// are mostly offsets from these numbers, so a change here moves nearly all tips. The No button
// ends at 4200 + 735 = 4935, beyond the window width of 4680; it fits only once the window is
// widened, as tip 3 does. All eight arrows start out visible.
TipView BaseView() {
    TipView v;
    v.caption = "Corvanta v3.0 Tip";
    v.window = {2040, 2100, 4680, 2640};
    v.label = {120, 120, 4095, 2055};
    v.ok = {2520, 2160, 735, 375};
    v.no = {4200, 2160, 735, 375};
    v.help = {3360, 2160, 735, 375};
    v.check = {120, 2280, 2175, 255};
    v.arrows = {{
        {4680, 770, 3120, 770, 4, true},
        {4680, 1250, 3120, 1250, 4, true},
        {5000, 2760, 4395, 1800, 3, true},
        {4360, 1800, 4200, 1800, 4, true},
        {0, 1250, 240, 1250, 4, true},
        {4440, 1440, 4720, 720, 3, true},
        {4440, 1440, 4200, 1440, 4, true},
        {0, 770, 240, 770, 4, true},
    }};
    return v;
}

// The list is the complete set of visible arrows, because all are hidden first; an empty list
// hides them all. Numbers count from 1 as in Line1 to Line8, so 3 means arrows[2]. The index is
// not checked, so a number outside 1 to 8 would reach past the array.
void ShowOnly(TipView& v, std::initializer_list<int> lines) {
    for (TipArrow& a : v.arrows) a.visible = false;
    for (int line : lines) v.arrows[static_cast<size_t>(line - 1)].visible = true;
}

// Check box, label height, window height and the OK and Help buttons move by amount.
void Shift(TipView& v, int amount, bool with_no = false) {
    // Moving the controls by the same amount as the label and window grow keeps the gaps between
    // them. With 600 the label height goes from 2055 to 2655, the window from 2640 to 3240 and the
    // OK button's top from 2160 to 2760. A negative amount shrinks the window in the same way.
    v.check.top += amount;
    v.label.height += amount;
    v.window.height += amount;
    v.ok.top += amount;
    v.help.top += amount;
    // The No button stays behind unless asked for, which does not show while no_visible is false.
    // A tip that shows it must pass true, or No would stand on a different row from OK.
    if (with_no) v.no.top += amount;
}

void Place(TipView& v, int left, int top) {
    v.window.left = left;
    v.window.top = top;
}

// The two amounts are separate because the label and window seldom grow equally. Buttons and check
// box keep their left positions, so a negative window amount must leave room for the Help button,
// which ends at 3360 + 735 = 4095.
void Widen(TipView& v, int label, int window) {
    v.label.width += label;
    v.window.width += window;
}

}  // namespace

// Both wordings hold the same two hints and differ in their order. Menu 1 puts the spec name
// first; any other number, including one without a layout of its own in BuildTipView, puts the
// input box first.
std::string InputTipText(int current_menu) {
    const std::string name = "    Click on the spec name";
    const std::string box = "    Click on the input box";
    const bool bench = current_menu == 1;
    return std::string("Any time you need help on an input:") + CRCR + (bench ? name : box) + ", or" + CRCR +
           (bench ? box : name) + CRCR +
           "And a brief definition is given here with a page # in the manual for more details.";
}

// Paragraphs are joined by starting from a std::string, since two plain literals cannot be added
// with +. Neighbouring literals without a + are merged by the compiler, so the space at the end of
// each piece is needed to keep words apart.
std::string TipText(const TipInputs& in) {
    switch (in.TipNumber) {
    case 2:
        return std::string("To start a New Test, click on 'File', then 'New Test'.") + CRCR +
               "To Open a past test which has been saved, click on 'File', then 'Open'.";
    case 3:
        return "Do you want a brief 1 screen introduction to entering specs into this Windows Programs?";
    case 5:
        return std::string(
                   "You can click most any calculated output to have a brief definition displayed, with a page # in "
                   "the manual where you can read more details.  (This also works on the Special Calculations "
                   "Section on items like 'Est Idle Vacuum' or 'Dynamic Comp. Ratio'.) ") +
               CRCR + "The next screen shows an example.";
    case 6:
        return "If you are using a SuperFlow FlowCom (tm), click on Flow Bench to display the options for "
               "Electronics.  Select FlowCom as the Type of Electronics.  Then a FlowCom option will be available in "
               "the Menu bar here for reading the flow bench with the FlowCom.";
    case 7:
        return std::string(
                   "The specs in this menu are stored for information only.  They are not used for any "
                   "calculations.  Therefore, fill in only the blanks you want.  This information is saved with the "
                   "Head and Test file, and can be printed with reports.") +
               CRCR +
               "You can also 'Filter' test files based on these inputs, which basically search past tests for "
               "certain numbers of descriptions you have entered in this screen.  To do so, click on File at the "
               "Main Screen, then click on Open.  At the Open a Test screen, click on Filter and then Help at the "
               "Filter screen for more details.";
    case 8:
        return "These Engine Specs are used for more detailed graphing and report analysis of the head flow.  They "
               "are also used for making simple Performance Estimates and engine building suggestions.";
    // TipWords[0] is the quantity that was updated and TipWords[1] the one held constant, and the
    // second sentence uses them in reverse. With "Volume" and "Area" it says that Port Volume has
    // been updated, then offers to adjust Port Area to keep Port Volume constant. The other two
    // words are not used here.
    case 9:
        return "Port " + in.TipWords[0] + " has been updated based on the Port Length you just entered, keeping the Port " +
               in.TipWords[1] + " constant." + CRCR + "If you would prefer the program to adjust the Port " +
               in.TipWords[1] + " to keep the Port " + in.TipWords[0] +
               " constant when Port Length changes, you can change this option by clicking on Preferences at the top "
               "of the Main Screen.";
    case 10:
        return "Tip:  The 'Arrow' buttons (like the one you just clicked on) let you Shift or Zoom the graph left, "
               "right, up or down.  If you want to Zoom or Shift at a faster rate, hold down the shift key while "
               "clicking on these buttons.";
    case 11:
        return std::string(
                   "Several or all of these example specs will be displayed in blue.  If you change any of these blue "
                   "spec values, the name of the Example Component will be changed to something generic, like 'Use "
                   "Specs Below'.") +
               CRCR + "Specs displayed in black can be changed without loosing the Example Name.";
    case 12:
        return "Most or all of the specs for the Example component just chosen will be hidden.  This is in an effort "
               "to keep the screen less confusing for beginners.";
    case 13:
        return std::string(
                   "A very useful feature in the 'Open Test' screen is the 'Filter' option.  Click on this button to "
                   "open a screen which lets you 'filter out' test files you are not interested in.  For example, "
                   "you may only want to see test files for Customer 'Tamsley' done between January 98 to January 99 "
                   "with Intake Flow greater than 300 CFM at 28''.") +
               CRCR +
               "This powerful feature lets you quickly sort through hundreds of test to find those fitting most any "
               "'Filter' criteria you can imagine.";
    case 14:
        return std::string(
                   "Click on a data point on a graph line to display the value of the graph line (show Cursor).") +
               CRCR +
               "Click (not near a graph line) and drag the mouse to draw a box around part of the graph to zoom in on "
               "that part.  Then click the 'Full View' button to display the graph full size.";
    // A single CR puts the heading directly above its text, without the blank line CRCR would
    // leave.
    case 17:
        return "Metric and English Units:\rChecks are ONLY made in the units in which the files were saved with.  For "
               "example, it you look for test files with valve sizes between 1.9 and 2.2 inches, files saved with "
               "valve sizes in millimeters will not be accurately checked.";
    // The title of the current test stands in a paragraph of its own, indented by six spaces.
    case 18:
        return std::string("Any Specs which you Pick to Keep for this New Test will be based on the current test: ") +
               CRCR + "      " + in.TestTitle + CRCR +
               "If a different test would more closely match this new test (reducing the number of changes you will "
               "have to make in specs), click on 'Cancel' at the top.  Then click on 'File' and 'Open' at the Main "
               "Screen to select a better test on which to base this New Test.";
    case 19:
        return "Changes made to Test Comments are temporary and are not saved to the Test File.  Choosing different "
               "tests to graph or Backing out of the Graph Screen will erase them.  Therefore, you should print the "
               "graph soon after making changes.";
    case 20:
        return "Click on 'Format' at the top, left of the Graph Screen, then select 'Edit Printed Comments and Data "
               "Output' to add or remove comments to the printed graphs, even add tables listing the actual data "
               "values which were graphed.";
    // Nothing is put between "When" and the advice, so NewTestAdvice has to bring its own leading
    // space and carry on the sentence.
    case 21:
        return std::string("There currently is no test data displayed.") + CRCR + "When" + in.NewTestAdvice + CRCR +
               "To abort starting this new test, click on 'Cancel (don't start new test)' at the top of this screen "
               "when this message has been cleared.";
    case 23:
        return std::string(
                   "Did you know: You can click on the Point # in the left 'Point' column of the Test Data table to be "
                   "presented with options to insert, delete or erase that particular row of data.") +
               CRCR +
               "Click on the column name at the top of a column for Copy Down, Erase, and Generate Valve Lifts "
               "options for that column.";
    case 24:
        return "Graphing Multiple Tests will graph all tests marked 'Yes' to 'Graph?' in the History Log.  Clicking "
               "on 'History Log' will allow you more control over which tests are graphed.";
    case 25:
        return "Graphing a Single Test will graph only the Current Test, the test shown in square brackets [ ] at the "
               "top of the screen, also the test currently shown on the Main Screen.";
    case 26:
        return "Tip:  You can change the colors of individual Graph lines in the Preferences menu, available at the "
               "top of the Main Screen.";
    case 27:
        // A value of 1 means the recalculation is switched off and the text explains why. Any
        // other value, including the default 0, gives the text for recalculation being on.
        if (in.Pref17 == 1)
            return "This program has the ability to calculate spring specs based on other spring inputs.  However, "
                   "these calculations are ONLY accurate for 1 spring (or 2 or 3 springs that all have the same 'Free "
                   "Height').  This option is currently turned Off because 'Recalculate Valve Spring Specs' is set to "
                   "'No' in the Preferences menu.";
        return "This program will calculate spring specs based on other spring inputs.  These calculations are ONLY "
               "accurate for 1 spring (or 2 or 3 springs that all have the same 'Free Height').  If you do NOT want "
               "spring specs recalculated automatically, choose 'No' in the Preferences menu for 'Recalculate Valve "
               "Spring Specs'.";
    case 28:
        return "Note:  You have asked to record Test Temperature with a 1020 flow bench.  Normally the temperature "
               "recorded by a 1020 bench is 'motor box' temperature, NOT the true air temperature in the actual air "
               "flow.";
    // Numbers such as 1, 4, 15, 16 and 22 have no text and end here. So does 0, whose text comes
    // from InputTipText instead, and 4, the number TipAnswer sets after No on tip 3.
    default:
        return "";
    }
}

// The order matters: the base layout comes first, then the choice of arrows, then the changes for
// the one tip. Place sets absolute positions, whereas Shift and Widen add to what is already
// there, so each must run once per view.
TipView BuildTipView(const TipInputs& in) {
    TipView v = BaseView();
    const int tip = in.TipNumber;
    if (tip == 0) {
        v.text = InputTipText(in.CurrentMenu);
        switch (in.CurrentMenu) {
        // On this menu the window stands further right and arrows 5 and 8 start at its left edge,
        // x = 0. They run at the same heights, 1250 and 770, as arrows 2 and 1, which menus 2 and
        // 3 draw at the right side instead.
        case 1:
            Place(v, 4080, 435);
            ShowOnly(v, {3, 4, 5, 8});
            // Index 2 is arrow 3, the slanted one; only its outer end is moved per menu, while its
            // other end stays at 4395, 1800.
            v.arrows[2].x1 = 4640;
            v.help_line_spec = 1;
            v.label.left = 120;
            break;
        case 2:
            Place(v, 315, 385);
            ShowOnly(v, {1, 2, 3, 4});
            v.arrows[2].x1 = 4440;
            v.help_line_spec = 5;
            v.label.left = 120;
            break;
        case 3:
            Place(v, 480, 405);
            ShowOnly(v, {1, 2, 3, 4});
            v.arrows[2].x1 = 5000;
            v.help_line_spec = 7;
            v.label.left = 120;
            break;
        default:
            break;  // engine and calibration: the window's own place, every arrow shown
        }
        // The early return keeps the arrows chosen above; going on would hide them all and replace
        // the text with the empty one TipText gives for 0.
        return v;
    }
    // The base layout shows all arrows, so they are cleared once here and a tip that wants one
    // turns it on again below.
    ShowOnly(v, {});
    v.text = TipText(in);
    switch (tip) {
    case 2:
        Place(v, 1500, 1345);
        ShowOnly(v, {8});
        v.caption = "Important Test File Options";
        break;
    // The only tip that is a question: OK is relabelled Yes and No becomes visible. The window
    // shrinks to 2640 - 1200 = 1440 high and all three buttons rise to 2160 - 1200 = 960. Widening
    // to 5480 makes room for No, which ends at 4935.
    case 3:
        Place(v, 2000, 2500);
        Shift(v, -1200, true);
        Widen(v, 1000, 800);
        v.caption = "Intro to Changing Specs?";
        v.ok_caption = "Yes";
        v.no_visible = true;
        break;
    case 5:
        Place(v, 2000, 2500);
        Widen(v, 1000, 800);
        break;
    case 6:
        Place(v, 5200, 1345);
        Widen(v, -400, -400);
        // Arrow 8 runs from x = 0 to 240, so the label moves from 120 to 320 to start clear of it.
        // With its width cut to 3695 the label ends at 4015, inside the window's 4280.
        v.label.left += 200;
        ShowOnly(v, {8});
        v.caption = "Note to FlowCom Users";
        break;
    // The long text gets a smaller font, 8 instead of 9.75 points, and a label 2000 wider, so the
    // window needs no extra height.
    case 7:
        Place(v, 2000, 2500);
        v.label_font_size = 8;
        Widen(v, 2000, 1800);
        break;
    case 8:
        Place(v, 2000, 2500);
        break;
    case 9:
        Place(v, 1000, 3000);
        v.label_font_size = 8;
        Widen(v, 1300, 1000);
        break;
    case 10:
    case 12:
        Place(v, 2000, 3000);
        break;
    case 11:
        Place(v, 2000, 3000);
        Widen(v, 1300, 1000);
        break;
    // Only the top is set, so the left stays at the base 2040. The window narrows to 4330, while
    // the unchanged label still ends at 120 + 4095 = 4215.
    case 13:
        v.window.top = 500;
        v.label_font_size = 8;
        v.window.width -= 350;
        Shift(v, 600);
        break;
    case 14:
        Place(v, 2000, 2500);
        Widen(v, 1300, 1000);
        break;
    case 18:
        Place(v, 2300, 2200);
        Shift(v, 600);
        Widen(v, 1700, 1300);
        break;
    case 21:
        Place(v, 2300, 2200);
        v.label_font_size = 8;
        Shift(v, 600);
        Widen(v, 1900, 1500);
        break;
    case 23:
        Place(v, 2000, 3400);
        Widen(v, 600, 200);
        break;
    // Short texts: the window drops to 2040 high and the buttons rise to 1560.
    case 24:
    case 25:
        Place(v, 2000, 3400);
        Shift(v, -600);
        break;
    case 27:
        Widen(v, 600, 200);
        break;
    default:
        break;  // 17, 19, 20, 26, 28: the window's own place and size
    }
    return v;
}

// Ticking the box counts whichever button was pressed, so No on tip 3 with the box ticked still
// stores 2. Numbers below 0 or from kTipCount up are skipped to keep the write inside the array.
void TipAnswer(std::array<int, kTipCount>& TipShown, int& TipNumber, bool no_pressed, bool dont_show_again) {
    if (TipNumber >= 0 && TipNumber < kTipCount) TipShown[static_cast<size_t>(TipNumber)] = dont_show_again ? 2 : 1;
    // This must follow the store above: the answer belongs to slot 3, and changing the number
    // first would mark slot 4 instead.
    if (TipNumber == 3 && no_pressed) TipNumber = 4;
}

// Two paragraphs depend on the tip and a shared third one tells how to restart the tips. For 6 and
// 7 the wording says the box silences the message until a restart; for the others OK alone does
// that and the box makes it permanent.
std::string TipHelpText(int tip) {
    std::string first, second;
    if (tip == 6 || tip == 7) {
        first = std::string("This message WILL display each time this problem is encountered calculating performance.") +
                CRCR +
                "Click on 'Don't show this again' and then on 'OK' to never show this message again until you restart "
                "the program.";
        second =
            "You can also stop this message from appearing by Clicking on 'Preferences' at the Main Screen and then "
            "selecting 'Experienced User', or by changing the RPM range for calculations to avoid RPMs where this "
            "problem occurs.";
    } else {
        first = "This message will not display again until you restart the program just by clicking on 'OK'.";
        second =
            "Click on 'Don't show this again' and then on 'OK' to never show this message again, even when you "
            "restart the program.";
    }
    return first + CRCR + second + CRCR +
           "You can restart the displaying of these help tips by clicking on 'Preferences' at the top of the Main "
           "Screen and then clicking on 'Restart Displaying Help Tips'.";
}

}  // namespace corvanta
