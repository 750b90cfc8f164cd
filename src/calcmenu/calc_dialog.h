// The calculation dialog (frmCalcData) as the core sees it: its controls' places, captions, texts,
// list entries and states, the load sequence that lays it out from the menu's definition file, the
// entry rows' checks, the recalculation on every change, and the common part of "Use Calc Value".
// The screen mirrors these controls and hands every user action to the functions below.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "calcmenu/calc_menu_def.h"
#include "model/app_state.h"
#include "model/file_state.h"
#include "model/services.h"

namespace corvanta {

// Standard sizes, twips.
inline constexpr int kCalcDialogWidth = 3975;
inline constexpr int kCalcTextHeight = 285;     // CalcData(k)
inline constexpr int kCalcCaptionHeight = 255;  // CalcSpec(k), CalcOutName(i), CalcOutData(i)
inline constexpr int kCalcListHeight = 315;     // Combo1(k)
inline constexpr int kCalcButtonHeight = 375;
inline constexpr int kCalcFocusSinkLeft = -400;  // Command5(0..1), outside the visible dialog

// Key codes the list and entry handlers use (Windows virtual-key numbers, as the screen passes them).
inline constexpr int kKeyShift = 16;
inline constexpr int kKeyUp = 38;
inline constexpr int kKeyDown = 40;

// One control of the dialog. Places are in twips; a control inside a frame (Label1, Text1,
// Command6, Combo1(0)) is placed relative to its frame.
struct CalcControl {
    std::string name;  // control name with index, e.g. "CalcSpec(3)"
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool visible = true;
    bool enabled = true;
    int tab_index = -1;  // place in the focus order, -1 none set
    std::string text;    // caption or text
    // Lists: entries and the chosen one (-1 none).
    std::vector<std::string> items;
    int ListIndex = -1;
    bool regular_font = false;  // list entries in regular (not bold) type
    int ForeColor = 0;          // text colour, one of the sixteen standard colours (0 black, 8 grey)
};

// What a click or a command leaves the dialog to do.
enum class CalcOutcome { StayOpen, Close };

// The windows and waits of the program that the menus use. Every hook may be empty.
struct CalcMenuHooks {
    std::function<void()> ProcessEvents;               // let pending window events run
    std::function<void(bool busy)> SetBusyPointer;     // the hourglass on or off
    // Make Report: hide the main window's port tabs and test panel and fill the report window.
    std::function<void()> ShowReport;
    // Make Graph: load and show the graph screen.
    std::function<void()> ShowGraph;
    // The help window at topic; modal for the modal menus. Empty: there is no help window.
    std::function<void(int topic, bool modal)> ShowHelp;
    // "Now" of the menus that date or time their result. Null: the menus read no clock (the time
    // menu then prefills nothing).
    Clock* clock = nullptr;
    // The open spec screen's field of spec in section, set as if the user had typed text (so the
    // screen's change handling marks it changed and its store keeps it). Empty: no screen is open.
    std::function<void(int section, int spec, const std::string& text)> SetSpecField;
    // FillSpecCombos of the open spec screen of section for list spec.
    std::function<void(int section, int spec)> RefillSpecList;
    // The new-test screen's operator (Label4) and head-number (Label5) captions.
    std::function<std::string()> NewTestLabel4;
    std::function<void(const std::string&)> SetNewTestLabel4;
    std::function<void(const std::string&)> SetNewTestLabel5;
    // The readings screen in reading-pair mode, modal: returns when it has closed, the pairs it
    // took in CalcMenuState (RangeCalPair rows 0.., PairCount). Empty: no readings are taken.
    std::function<void()> ReadBenchReadings;
    // The system's file dialog (the import menu's Browse): the picked file, nothing when cancelled.
    std::function<std::optional<std::string>(const SystemDialogRequest&)> SystemFileDialog;
};

class CalcDialog;

// The code of one menu type: its prefill at load, its case of CalcMenuResults and its apply step.
class CalcMenuHandler {
public:
    virtual ~CalcMenuHandler() = default;
    // Called by the load once the rows are built, before the first calculation: may move, resize, hide or show controls, rename buttons, fill rows.
    virtual void Prefill(CalcDialog& dlg) = 0;
    // The menu's calculation (or update rule); runs after the load and after every change.
    virtual void Calculate(CalcDialog& dlg) = 0;
    // The apply step of "Use Calc Value", after the common checks.
    virtual CalcOutcome Apply(CalcDialog& dlg) = 0;
    // The button in the first frame (Browse, Measure Flow Data), for the menus that show it.
    virtual void Command6Click(CalcDialog& dlg) { (void)dlg; }
};

// The menus that are built: a handler for type, nullptr for a type without code.
std::unique_ptr<CalcMenuHandler> MakeCalcMenuHandler(int type);
bool CalcMenuBuilt(int type);

class CalcDialog {
public:
    CalcDialog(AppState& app, Prompt& prompt, CalcMenuHooks hooks = {});

    AppState& App() { return app_; }
    Prompt& Prompter() { return prompt_; }
    const CalcMenuHooks& Hooks() const { return hooks_; }
    int Type() const { return app_.calcmenu.CalcMenuType; }

    // The load sequence for the request in App().calcmenu (a fresh dialog each time).
    void Load();
    // The menu code to run instead of the one built for the type (set before Load).
    void SetMenuHandler(std::unique_ptr<CalcMenuHandler> handler) { handler_ = std::move(handler); }

    // ---- controls ----
    CalcControl form;  // the dialog: caption, left, top, width, outer height
    std::array<CalcControl, kCalcMaxOutputs> CalcOutName;
    std::array<CalcControl, kCalcMaxOutputs> CalcOutData;
    CalcControl Frame3D1, Frame3D2, Frame3D3;
    CalcControl Label1;   // the note (in Frame3D3)
    CalcControl Text1;    // the multi-line box (in Frame3D2), hidden
    CalcControl Command1, Command2, Command3, Command4;  // Cancel, Help, Use Calc Value, Print
    std::array<CalcControl, 2> Command5;                 // focus sinks
    CalcControl Command6;                                // Browse (in Frame3D1), hidden
    std::array<CalcControl, kCalcMaxRows + 1> CalcSpec;  // rows 0..10
    std::array<CalcControl, kCalcMaxRows + 1> CalcData;
    std::array<CalcControl, kCalcMaxRows + 1> Combo1;

    // ---- dialog state ----
    CalcMenuDef def;
    std::string ResultName;
    double ResultMax = 0;
    double ResultMin = 0;
    std::array<double, 13> RowMax{};
    std::array<double, 13> RowMin{};
    int FrameCount = 0;
    double CalcResult = 0;
    int SettingCombo = 0;
    std::string OldText;
    int RestoreCombo = 0;
    int OldListIndex = 0;
    int LoadErrorFlag = 0;
    std::string SideName;
    std::string SpecCheckNote;
    double LengthFactor = 1;
    std::string LengthFormat;
    int NoteFrame = 0;   // the note frame is shown
    int RowsUsed = 0;    // input rows laid out

    // ---- helpers for the menus ----
    // Enables or disables row k with its caption panel.
    void EnableRow(int k, bool enabled);
    bool RowEnabled(int k) const;
    // Sets the choice of list k from code: a change of choice runs the list's click, as a choice
    // of the user would (which recalculates unless SettingCombo is 1). An index that is not an
    // entry of the list clears the choice.
    void SetListIndex(int k, int index);
    // The text of list k's chosen entry ("" when none).
    std::string ListText(int k) const;
    // Moves a control by dy twips.
    static void MoveUp(CalcControl& c, int dy) { c.top -= dy; }

    // ---- events ----
    void CalcMenuResults();
    void EntryGotFocus(int k);
    // Leaving typed row k. True when the entry was refused (the old text is back and the focus
    // must return to the box).
    bool EntryLeft(int k);
    void ListGotFocus(int k);
    // A key going down in list k; returns -1 (focus to the previous control), 1 (the next) or 0.
    int ListKeyDown(int k, int key_code);
    // The user picked entry index of list k.
    void UserPickedListEntry(int k, int index);
    void ListLostFocus(int k);
    CalcOutcome UseCalcValue();
    // Cancel, Esc, the focus sinks, the close box, the deactivation: closing without storing.
    void CloseWithoutStoring();
    // The Help button: false when there is no help window to show.
    bool Help();
    // The button in the first frame.
    void Command6Click();

private:
    void LayOut();
    void ListClick(int k);

    AppState& app_;
    Prompt& prompt_;
    CalcMenuHooks hooks_;
    std::unique_ptr<CalcMenuHandler> handler_;
    int restore_row_ = -1;  // the list whose Up or Down set RestoreCombo
};

// The example-spec check of the menus that store a spec while its screen may show an example's
// specs: spec section, the specs ListExtraSpec (the example's name, the next spec its marker) and
// ListComboSpec (the list naming the example), list_index the list's entry for plain specs.
// FillSpecCombos refills that spec screen's list. True: the menu goes on and stores its result.
bool ExampleSpecCheck(AppState& app, Prompt& prompt, int section, int list_index, int ListExtraSpec,
                      int ListComboSpec, const std::function<void(int section, int spec)>& FillSpecCombos);

}  // namespace corvanta
