/*
 * Lays out the calculation dialog from a menu definition file and passes user actions to the
 * handler of the menu type. Load has to run first: it reads the request in the application state,
 * reads the definition, places the controls, and then lets the handler prefill and calculate once.
 * From then on, accepted entries and list choices lead to CalcMenuResults, which calls the
 * handler's Calculate. UseCalcValue checks the first result line and leaves the storing to the
 * handler's Apply. Input rows are numbered from 1 across both frames, and one index addresses a
 * row's caption, text box, list and limits.
 */
#include "calcmenu/calc_dialog.h"

#include <algorithm>

#include "calcmenu/calc_entry.h"
#include "calcmenu/calc_menu_types.h"
#include "model/text_conv.h"

namespace corvanta {

namespace {

constexpr const char* kCR = "\r";
constexpr const char* kDialogTitle = " ";

std::string Indexed(const std::string& name, int i) { return name + "(" + std::to_string(i) + ")"; }

CalcControl Control(std::string name, int left, int top, int width, int height) {
    CalcControl c;
    c.name = std::move(name);
    c.left = left;
    c.top = top;
    c.width = width;
    c.height = height;
    return c;
}

// With disable false the control keeps its enabled state. RowEnabled still reports such a row as
// disabled as long as its caption panel is disabled.
void Hide(CalcControl& c, bool disable = true) {
    c.visible = false;
    if (disable) c.enabled = false;
}

void Show(CalcControl& c) {
    c.visible = true;
    c.enabled = true;
}

}  // namespace

// Only builds the controls; no handler is made yet, so SetMenuHandler can still supply one before
// Load. Tops left at 0 here are filled in by LayOut.
CalcDialog::CalcDialog(AppState& app, Prompt& prompt, CalcMenuHooks hooks)
    : app_(app), prompt_(prompt), hooks_(std::move(hooks)) {
    // The standard places; the load sets what the menu needs.
    form = Control("frmCalcData", 5300, 320, kCalcDialogWidth, 4000);
    form.text = "Calculation Menu";
    const int tops[] = {120, 480, 840, 1200};
    // The fourth result line has a shorter caption and a wider value, but the same right edge as
    // the others: 1920 + 1935 = 3855 and 3060 + 795 = 3855, which is also the frames' edge at 120
    // + 3735.
    for (int i = 0; i < kCalcMaxOutputs; ++i) {
        CalcOutName[i] = Control(Indexed("CalcOutName", i), 120, tops[i], i == 3 ? 1695 : 2775, kCalcCaptionHeight);
        CalcOutData[i] = Control(Indexed("CalcOutData", i), i == 3 ? 1920 : 3060, tops[i], i == 3 ? 1935 : 795,
                                 kCalcCaptionHeight);
    }
    Frame3D1 = Control("Frame3D1", 120, 0, 3735, 0);
    Frame3D2 = Control("Frame3D2", 120, 0, 3735, 0);
    Frame3D3 = Control("Frame3D3", 120, 0, 3735, 0);
    Label1 = Control("Label1", 120, 240, 3495, 0);
    Text1 = Control("Text1", 120, 240, 3495, 735);
    Text1.visible = false;
    Command3 = Control("Command3", 120, 0, 1540, kCalcButtonHeight);
    Command3.text = "Use Calc Value";
    Command2 = Control("Command2", 1720, 0, 615, kCalcButtonHeight);
    Command2.text = "Help";
    Command1 = Control("Command1", 2400, 0, 780, kCalcButtonHeight);
    Command1.text = "Cancel";
    Command4 = Control("Command4", 3240, 0, 615, kCalcButtonHeight);
    Command4.text = "Print";
    for (int i = 0; i < 2; ++i) {
        Command5[i] = Control(Indexed("Command5", i), 0, 0, 135, 255);
        Command5[i].text = "Command5";
    }
    Command6 = Control("Command6", 120, 840, 735, 300);
    Command6.text = "Browse";
    Command6.visible = false;
    for (int k = 0; k <= kCalcMaxRows; ++k) {
        CalcSpec[k] = Control(Indexed("CalcSpec", k), 240, 0, 2550, kCalcCaptionHeight);
        CalcData[k] = Control(Indexed("CalcData", k), 2900, 0, 800, kCalcTextHeight);
        const bool right = k == 1 || k == 4 || k == 9 || k == 10;
        Combo1[k] = Control(Indexed("Combo1", k), right ? 1920 : 1890, 0, 1815, kCalcListHeight);
    }
    // Combo1(0) lies in the note frame and is never shown.
    Combo1[0].visible = false;
}

// ---------------------------------------------------------------- the load

void CalcDialog::Load() {
    // A reference, so the page count and side set below are written back to the application state,
    // where the handler can read them.
    CalcMenuState& req = app_.calcmenu;
    const int type = req.CalcMenuType;
    const bool metric = app_.prefs.PrefValues[18] == 1;

    // Places and the request.
    for (auto& sink : Command5) sink.left = kCalcFocusSinkLeft;
    form.left = 5300;
    const auto entry = FindCalcMenuType(type);
    std::string file_name;
    if (entry) {
        file_name = metric ? entry->metric_file : entry->file;
        // A page count of 0 in the type table leaves the request's own count untouched.
        if (entry->pages) req.CalcMenuPages = entry->pages;
    }
    // Types 2 and 4 take one coordinate from their own functions. Type 4's top survives because
    // the later reset to 320 skips that type.
    if (type == 2) form.left = CalcMenuLeft(type);
    if (type == 4) form.top = CalcMenuTop(type);
    if (type == 15) req.CalcMenuSide = 0;
    // The type itself gives the side: 21 becomes 0 and 22 becomes 1, which SideName below turns
    // into Intake and Exhaust.
    if (type == 21 || type == 22) req.CalcMenuSide = type - 21;

    // The definition file.
    CalcMenuDef read;
    // An unknown type leaves the file name empty and ends here too. A failed or incomplete read
    // only raises LoadErrorFlag; the load goes on with whatever the definition holds, so the
    // layout must cope with missing rows.
    if (file_name.empty() || !ReadCalcMenuDef(CalcMenuDefPath(app_.paths.install, file_name), read)) {
        LoadErrorFlag = 1;
    } else if (!read.complete) {
        LoadErrorFlag = 1;
    }
    def = read;
    ResultName = def.ResultName;
    ResultMax = def.ResultMax;
    ResultMin = def.ResultMin;
    NoteFrame = def.has_note ? 1 : 0;
    if (NoteFrame == 1) {
        Frame3D3.text = def.NoteCaption;
        Label1.text = def.NoteContent;
    }
    if (type != 4) form.top = 320;
    form.text = def.MenuCaption;
    for (int i = 0; i < def.OutputCount && i < kCalcMaxOutputs; ++i) CalcOutName[i].text = def.OutputNames[i];
    FrameCount = def.FrameCount;

    LayOut();

    // Values the menus read.
    SpecCheckNote = "  If this is incorrect, change these specs before using this menu.";
    // Must be set before Prefill runs, since the menus read it. A side other than 1 counts as
    // intake.
    SideName = req.CalcMenuSide == 1 ? "Exhaust" : "Intake";

    // The menu's prefill, the first calculation.
    if (!handler_) handler_ = MakeCalcMenuHandler(type);
    if (handler_) handler_->Prefill(*this);
    CalcMenuResults();

    // The dialog is ready: the normal pointer again.
    if (hooks_.SetBusyPointer) hooks_.SetBusyPointer(false);
}

// Works from def alone and writes the list choices directly, so no calculation runs while the rows
// are half built.
void CalcDialog::LayOut() {
    const int outputs = def.OutputCount;

    // Frames.
    Frame3D1.top = 300 * outputs + 400;
    Frame3D1.height = 360 * def.Frame1Rows + 400;
    if (def.FrameCount == 2) {
        Show(Frame3D2);
        Frame3D2.top = 360 * def.Frame1Rows + 200 * outputs + 1000;
        Frame3D2.height = 360 * def.Frame2Rows + 400;
    } else {
        Hide(Frame3D2);
    }
    if (NoteFrame == 1) {
        Show(Frame3D3);
        Show(Label1);
    } else {
        Hide(Frame3D3);
        Hide(Label1);
    }

    // Result lines.
    for (int i = 0; i < kCalcMaxOutputs; ++i) {
        if (i < outputs) {
            Show(CalcOutName[i]);
            Show(CalcOutData[i]);
            // UseCalcValue takes an empty first line as "no result yet", so old text must not
            // remain here.
            CalcOutData[i].text.clear();
        } else {
            Hide(CalcOutName[i]);
            Hide(CalcOutData[i]);
        }
    }

    // Row 0 is never used.
    Hide(CalcSpec[0]);
    Hide(CalcData[0]);
    Hide(Combo1[0]);

    // Rows, numbered across both frames.
    int k = 1;
    // k is not restarted for the second frame: with 3 rows in the first, the second begins at row
    // 4. Rows beyond kCalcMaxRows are dropped, because the break also hits at once in the next
    // frame.
    for (size_t f = 0; f < def.frames.size(); ++f) {
        const CalcMenuFrameDef& frame = def.frames[f];
        (f == 0 ? Frame3D1 : Frame3D2).text = frame.FrameCaption;
        for (const CalcMenuRowDef& row : frame.rows) {
            if (k > kCalcMaxRows) break;
            CalcControl& spec = CalcSpec[k];
            CalcControl& data = CalcData[k];
            CalcControl& list = Combo1[k];
            spec.text = row.caption;
            Show(spec);
            if (row.is_list) {
                // The narrow caption ends at 240 + 1575 = 1815, just left of the list at 1890 or
                // 1920.
                spec.width = 1575;
                Hide(data);
                Show(list);
                list.tab_index = k;
                list.items = row.items;
                list.ListIndex = -1;
                // A Yes/No list is short enough for the place of a typed box (left 2900, width
                // 800), so its caption can keep the full width.
                if (!row.items.empty() && row.items.front() == "Yes") {
                    spec.width = 2550;
                    list.left = 2900;
                    list.width = 800;
                }
            } else {
                spec.width = 2550;
                Show(data);
                data.tab_index = k;
                data.width = 800;
                Hide(list);
                // EntryLeft checks typed text against these limits. List rows have no use for them
                // and leave them as they were.
                RowMax[k] = row.RowMax;
                RowMin[k] = row.RowMin;
            }
            // With one result line, row 1 lies at 280 + 360 + 400 = 1040 and row 3 at 1760. Row 4
            // as the first of frame two lies at 280 + 1440 + 400 + 540 = 2660, the 540 making room
            // for the frame border and caption.
            const int top = 280 * outputs + 360 * k + 400 + 540 * static_cast<int>(f);
            spec.top = top;
            data.top = top;
            list.top = top;
            spec.left = 240;
            data.left = 2900;
            data.text.clear();
            ++k;
        }
    }
    RowsUsed = k - 1;

    // The buttons follow the rows in the focus order.
    Command3.tab_index = k;
    Command2.tab_index = k + 1;
    Command1.tab_index = k + 2;
    Command4.tab_index = k + 3;

    // Rows the menu does not use.
    for (int r = k; r <= kCalcMaxRows; ++r) {
        Hide(CalcSpec[r]);
        Hide(CalcData[r]);
        Hide(Combo1[r], false);
    }

    // Height and buttons. A BottomRow that names no row sizes the dialog by the last row.
    int bottom = def.BottomRow;
    // With no rows at all this picks box 0, which LayOut never moves, so the array is still
    // indexed within its bounds.
    if (bottom < 1 || bottom > kCalcMaxRows) {
        LoadErrorFlag = 1;
        bottom = std::max(RowsUsed, 0);
    }
    const CalcControl& bottom_box = CalcData[bottom];
    // The note frame is placed from this height, so the corrections at the end must come after it.
    // For a bottom row at 1760 and a 3-line note the height is 4460, the note frame runs from 2260
    // to 3350 and the buttons sit at 3490. Without a note they sit at 1760 + 285 + 100 + 140 =
    // 2285.
    form.height = bottom_box.top + 1500 + (NoteFrame == 1 ? 1200 : 0);
    int button_line;
    if (NoteFrame == 1) {
        Frame3D3.top = form.height - 2200;
        Frame3D3.height = 240 * def.NoteLines + 370;
        Label1.height = 240 * def.NoteLines + 70;
        button_line = Frame3D3.top + Frame3D3.height;
    } else {
        button_line = bottom_box.top + bottom_box.height + 100;
    }
    for (CalcControl* b : {&Command1, &Command2, &Command3, &Command4}) b->top = button_line + 140;
    // Three note lines are already covered by the 1200 above; fewer lines shrink the dialog and
    // more lines enlarge it.
    if (NoteFrame == 1) form.height += 160 * (def.NoteLines - 3);
    if (outputs > 1) form.height += 160;
}

// ---------------------------------------------------------------- helpers

void CalcDialog::EnableRow(int k, bool enabled) {
    // Sets box and list alike, whichever the row shows; visibility is not touched.
    if (k < 0 || k > kCalcMaxRows) return;
    CalcSpec[k].enabled = enabled;
    CalcData[k].enabled = enabled;
    Combo1[k].enabled = enabled;
}

bool CalcDialog::RowEnabled(int k) const {
    if (k < 0 || k > kCalcMaxRows) return false;
    // The visible control decides: a shown list counts, otherwise the text box.
    return CalcSpec[k].enabled && (Combo1[k].visible ? Combo1[k].enabled : CalcData[k].enabled);
}

void CalcDialog::SetListIndex(int k, int index) {
    if (k < 0 || k > kCalcMaxRows) return;
    CalcControl& list = Combo1[k];
    if (index < 0 || index >= static_cast<int>(list.items.size())) index = -1;
    // This return also ends the recursion when a Calculate sets a list: the click recalculates,
    // the same index arrives again and nothing more happens.
    if (list.ListIndex == index) return;
    list.ListIndex = index;
    ListClick(k);
}

std::string CalcDialog::ListText(int k) const {
    if (k < 0 || k > kCalcMaxRows) return "";
    const CalcControl& list = Combo1[k];
    if (list.ListIndex < 0 || list.ListIndex >= static_cast<int>(list.items.size())) return "";
    return list.items[static_cast<size_t>(list.ListIndex)];
}

// ---------------------------------------------------------------- events

void CalcDialog::CalcMenuResults() {
    const bool metric = app_.prefs.PrefValues[18] == 1;
    // 25.4 is the number of millimetres in an inch. Factor and format are set here and not in
    // Load, so a Prefill sees their defaults until a list click or the first calculation has run.
    LengthFactor = metric ? 25.4 : 1;
    LengthFormat = metric ? "###.00" : "###.000";
    if (handler_) handler_->Calculate(*this);
}

void CalcDialog::EntryGotFocus(int k) {
    if (k < 0 || k > kCalcMaxRows) return;
    // One text serves the whole dialog, so this must run when a box gains focus. Otherwise a
    // refusal in EntryLeft would put back the text of another row.
    OldText = CalcData[k].text;
}

bool CalcDialog::EntryLeft(int k) {
    if (k < 1 || k > kCalcMaxRows) return false;
    CalcControl& box = CalcData[k];
    // An empty box is accepted unchecked and does not recalculate.
    if (box.text.empty()) return false;
    const CalcEntryCheck check = CheckCalcEntry(Type(), k, box.text, CalcSpec[k].text, RowMin[k], RowMax[k]);
    // The check may adjust the limits and the text, and the limits are kept even if the entry is
    // refused. The adjusted text stands in the box while the warning is shown, then OldText
    // replaces it.
    RowMin[k] = check.row_min;
    RowMax[k] = check.row_max;
    box.text = check.text;
    if (check.refused) {
        prompt_.Message(check.warning, kCalcWarningTitle, Buttons::OK, Icon::Exclamation);
        app_.RangeWarned = -1;
        box.text = OldText;
        return true;
    }
    CalcMenuResults();
    return false;
}

void CalcDialog::ListGotFocus(int k) {
    (void)k;
    RestoreCombo = 0;
}

int CalcDialog::ListKeyDown(int k, int key_code) {
    // Shift alone keeps a pending restore; another key drops it.
    if (key_code != kKeyShift) RestoreCombo = 0;
    if (key_code == kKeyUp || key_code == kKeyDown) {
        // Up and Down are meant to move the focus, not the choice. With entry 2 chosen, Down
        // remembers 2 and returns 1; if the list then reports entry 3, ListClick puts 2 back. If
        // no click comes, ListLostFocus does it.
        RestoreCombo = 1;
        restore_row_ = k;
        OldListIndex = Combo1[k].ListIndex;
        return key_code == kKeyUp ? -1 : 1;
    }
    return 0;
}

void CalcDialog::UserPickedListEntry(int k, int index) {
    if (k < 0 || k > kCalcMaxRows) return;
    CalcControl& list = Combo1[k];
    // Unlike SetListIndex, an index outside the list is ignored and does not clear the choice.
    if (index < 0 || index >= static_cast<int>(list.items.size())) return;
    if (list.ListIndex == index) return;
    list.ListIndex = index;
    ListClick(k);
}

void CalcDialog::ListClick(int k) {
    if (RestoreCombo == 1 && restore_row_ == k) {
        // Written directly, not through SetListIndex, so it raises no second click. It comes
        // before the recalculation so that the handler works with the restored choice.
        Combo1[k].ListIndex = OldListIndex;
        RestoreCombo = 0;
    }
    // A menu that sets several lists in a row can hold SettingCombo at 1 to avoid calculating with
    // a half-set state.
    if (SettingCombo != 1) CalcMenuResults();
}

void CalcDialog::ListLostFocus(int k) {
    if (RestoreCombo == 1 && restore_row_ == k) {
        Combo1[k].ListIndex = OldListIndex;
        RestoreCombo = 0;
    }
}

CalcOutcome CalcDialog::UseCalcValue() {
    const int type = Type();
    const std::string& result = CalcOutData[0].text;
    // These four types may go on with an empty first line; the weather station calibration (31),
    // for one, calculates nothing. Their value still has to pass the limit check below.
    if (result.empty() && type != 1 && type != 2 && type != 31 && type != 35) {
        const auto entry = FindCalcMenuType(type);
        const std::string verb = entry && entry->picked ? "picked" : "calculated";
        prompt_.Message("No " + ResultName + " has been " + verb + ".  No " + ResultName + " can be used.",
                        kDialogTitle, Buttons::OK);
        return CalcOutcome::StayOpen;
    }
    const double v = Val(result);
    // The limits themselves are allowed values.
    if (v > ResultMax || v < ResultMin) {
        const Answer a = prompt_.Message(
            "Calculated " + ResultName + " is outside normal limit of " + Str(ResultMin) + " to " + Str(ResultMax) +
                ".  Check your inputs as this combination seems quite unusual." + kCR + kCR +
                "Do you still want to close this menu?  (If you answer Yes, you will have to re-enter these "
                "numbers again.)",
            kDialogTitle, Buttons::YesNoCancel, Icon::Question, 2);
        // Yes closes without calling Apply, so an out-of-range result is never stored by this
        // path; the other answers return to the inputs.
        return a == Answer::Yes ? CalcOutcome::Close : CalcOutcome::StayOpen;
    }
    if (handler_) return handler_->Apply(*this);
    return CalcOutcome::Close;
}

void CalcDialog::CloseWithoutStoring() {
    const int type = Type();
    // The importing routine reads "-1" as "load no file".
    if (type == 23 || type == 24) app_.test.PreviewSpecs[0] = "-1";
}

void CalcDialog::Command6Click() {
    if (handler_) handler_->Command6Click(*this);
}

bool CalcDialog::Help() {
    if (!hooks_.ShowHelp) return false;
    const int type = Type();
    // Set before the hook runs, so the flag is already up when the help window opens.
    app_.calcmenu.CalcMenuChildUp = 1;
    hooks_.ShowHelp(CalcMenuHelpTopic(type), type == 23 || type == 24);
    return true;
}

// ---------------------------------------------------------------- the example-spec check

bool ExampleSpecCheck(AppState& app, Prompt& prompt, int section, int list_index, int ListExtraSpec,
                      int ListComboSpec, const std::function<void(int section, int spec)>& FillSpecCombos) {
    TestTables& t = app.test;
    // True means "go on": a section outside the table has no example specs to protect.
    if (section < 0 || section >= static_cast<int>(t.SectionStart.size())) return true;
    const int s = t.SectionStart[static_cast<size_t>(section)];
    // Spec numbers count from the section's start: with a start of 40, spec 5 is entry 45. A place
    // outside the table gives a null pointer, not a bad reference.
    auto spec = [&](int n) -> std::string* {
        const int i = s + n;
        return i >= 0 && i < kSpecCount ? &t.SpecValue[static_cast<size_t>(i)] : nullptr;
    };
    std::string* name = spec(ListExtraSpec);
    std::string* marker = spec(ListExtraSpec + 1);
    // A zero marker means the specs are not an example's, so the user is not asked.
    if (!name || !marker || Val(*marker) == 0) return true;
    const Answer a = prompt.Message(std::string("Changing this value means these specs no longer match:") + kCR +
                                        kCR + "    " + *name + kCR + kCR +
                                        "And the name will be changed to simply 'Use Specs Below'.  Change this "
                                        "spec anyway?",
                                    "Change these Example Specs?", Buttons::YesNo, Icon::None, 2);
    // Nothing has been changed yet, and false tells the menu not to store its result.
    if (a != Answer::Yes) return false;
    // The message above needed the name, so it is cleared only now. Name and marker go together,
    // since the specs no longer belong to the example.
    name->clear();
    marker->clear();
    // The choice first, so that the refilled list shows it.
    if (std::string* list = spec(ListComboSpec)) *list = std::to_string(list_index);
    if (FillSpecCombos) FillSpecCombos(section, ListComboSpec);
    return true;
}

}  // namespace corvanta
