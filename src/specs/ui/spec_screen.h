// What every spec screen (flow bench, head, test options, calibration) is built of: caption
// panels SpecName(i), entry fields SpecData(i) and drop-down lists cmbSpecData(i) for the specs of
// one section, the help line Label2, the hidden buttons Command1(0..4), the off-screen focus sinks
// Command2(0) (Esc) and Command2(1), and the shared behaviour: captions, help lines and limits
// read from the definition file at every activation, Enter/Up/Down moving the focus, the range
// check with its "Warning" box, storing the fields when another window of ours takes the focus
// (closing instead, unless a window opened from the screen is on top), and the printer set-up.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "model/app_state.h"
#include "model/services.h"
#include "specs/spec_field.h"
#include "specs/spec_screen_rules.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QAction;
class QMenu;
class QPushButton;
class QImage;

namespace corvanta {

class ScreenStack;

// The spec screens' "File  " menu, opened by Alt+F as the main window's File menu is.
inline constexpr const char* kFileMenuTitle = "&File  ";

// Windows of other parts of the program that a spec screen opens. Every hook is optional: a
// missing one is a window that is not there (nothing is shown).
struct SpecScreenHooks {
    std::function<void(int tip)> show_tip;      // the tip window, modal (reads TipNumber)
    // A tip that comes up while the user types: shown over the screen without taking the keyboard,
    // so that the keys typed next stay in the screen. Missing: show_tip.
    std::function<void(int tip)> show_tip_aside;
    std::function<void()> show_commands_intro;  // the Windows-commands tutorial, modal
    std::function<void()> show_help;            // the help viewer at topic 570 (pages of CurrentMenu)
    std::function<void()> grid_rows_changed;    // the main grid takes NumPoints + 1 rows
    std::function<void()> show_new_test;        // back to the new-test screen (StartingNewTest = 1)
};

class SpecScreen : public QMainWindow {
    Q_OBJECT
public:
    SpecScreen(int menu, AppState& state, Prompt& prompt, ScreenStack& stack, QWidget* parent = nullptr);
    ~SpecScreen() override;

    // The controls, by their names (nullptr when the screen has no such control).
    QLabel* SpecName(int spec) const;
    QLineEdit* SpecData(int spec) const;
    QComboBox* cmbSpecData(int spec) const;
    QLabel* Label2() const { return help_line_; }
    QPushButton* Command1(int index) const;
    QPushButton* Command2(int index) const;

    const SpecLimits& Limits() const { return limits_; }
    // The section of the test's specs the screen shows (SpecData(i) is spec i of it).
    int Section() const { return traits_.menu; }
    // The help text of spec i read from the definition file (the control's Tag).
    QString Tag(int spec) const;

    void SetHooks(SpecScreenHooks hooks) { hooks_ = std::move(hooks); }
    // The waits of the print command (default: a timer in a nested event loop).
    void SetDelayTimer(DelayTimer* delay) { delay_ = delay; }
    // Where the print command sends the captured picture (default: the print dialog).
    void SetPicturePrinter(std::function<bool(const QImage&)> printer) { print_picture_ = std::move(printer); }

    // Shows the screen and makes it the active one.
    void ShowScreen();
    // Puts text into the entry box of spec as if the user had typed it: the screen's change
    // handling marks it changed, and its store keeps it.
    void SetFieldAsTyped(int spec, const QString& text);

    // The "Back (ok)  " command, Esc, and Enter or Space on the focus sink.
    virtual void Command2_Click(int index);

protected:
    // Back into a refused field (when it is enabled), with its GotFocus steps now: the window may
    // still be waiting for the activation that a box hands back, and the focus event comes only then.
    void TakeFocusBack(int spec);
    // A fill at an activation keeps a field the user typed into since the last fill or store: the
    // activation can come late (the main window's refresh waiting on its autosave, or a printout,
    // holds the screen stack while the user types here). A screen that stores while it stays open
    // calls FieldsStored then, so that a value put into the tables meanwhile (a calculator's result)
    // still shows at the next fill.
    bool keep_typed_on_fill_ = false;
    void FieldsStored();
    // Another test was opened since the fields were last filled: they show the other test's values.
    bool FormOfAnotherTest() const { return filled_for_test_ != state_.TestsOpened; }

    // ---- building (screens call these from their constructors) ----
    QLabel* MakeCaption(int spec, const QString& layout_caption);
    // EDIT, when given, is the entry box to use (a box of the screen's own kind); else a plain one.
    QLineEdit* MakeTextField(int spec, QLineEdit* edit = nullptr);
    QComboBox* MakeList(int spec, bool editable);
    QGroupBox* MakeFrame(const QString& name, const QString& title);
    QLabel* MakeClickLabel(const QString& name, const QString& text);
    // The frame " Help " with the help line Label2.
    QGroupBox* MakeHelpFrame();
    // Builds the hidden buttons, the menus, and the tab order of the fields (in the order given).
    // Call once, after the fields are made.
    void FinishBuilding(QWidget* central, const std::vector<int>& tab_order);
    QMenu* PrintMenu() const { return print_menu_; }
    // The print menu retitled as the screen's "File  " menu, for screens with file commands.
    QMenu* FileMenu();
    // A command NAME with TEXT put into MENU before BEFORE (at its end when BEFORE is null); RUN,
    // when given, runs when it is chosen.
    QAction* AddMenuCommand(QMenu* menu, const char* name, const QString& text, QAction* before,
                            std::function<void()> run);
    // The file hooks of a screen with a file kind of its own: New's blanking of KIND also empties
    // this screen (BLANK; the given hook still serves the others), and while *OPENING_EXAMPLE is
    // set an Open starts in EXAMPLE_FOLDER of the data folder, whichever dialog is used.
    FileHooks OwnFileHooks(const FileHooks& given, int kind, std::function<void()> blank,
                           const char* example_folder, const bool* opening_example);

    // ---- the activation steps ----
    void StepA();            // CurrentMenu, copies of the change flags
    void StepB();            // definitions: captions, help lines, limits
    void StepC();            // fill the fields from SpecValue
    void StepD();            // put the change flags back
    void StepE();            // the child rule
    void FirstVisitTip();    // tip 1
    void InputTip();         // tip 2
    void CommandsIntroTip(); // tip 3
    void IntroQuestionTip(); // tip 4
    // Focus to a field and its help text in the help line, as the activation leaves it.
    void FocusField(int spec);

    // ---- what each screen supplies ----
    virtual void Form_Activate() = 0;
    virtual void StoreForm() = 0;
    // The closing checks; false keeps the screen open.
    virtual bool QueryUnload() { return true; }
    // Runs when the screen closes (after QueryUnload allowed it): stores and asks its own questions.
    virtual void Form_Unload() { StoreForm(); }
    // Saves and restores the screen's own change flag around the fill (step A/D).
    virtual int& ScreenChangeFlag();
    // A typed text changed by the user.
    virtual void MarkChanged();
    // A list's choice made by the user (cmbSpecData_Click).
    virtual void ListChoice(int spec, int index) { (void)spec; last_list_index_ = index; }
    // A text that a typed field keeps as it is when left: no check and no after-step.
    virtual bool PassesUnchecked(int spec, const QString& text) const { (void)spec, (void)text; return false; }
    // True once when the next leaving check of a typed field is to skip its range check.
    virtual bool SkipCheckOnce(int spec) { (void)spec; return false; }
    // A list lost the focus within the screen (after the focus arrived where it was going).
    virtual void AfterListLeave(int spec) { (void)spec; }
    // Limits replaced before the range check of spec.
    virtual void BeforeRangeCheck(int spec) { (void)spec; }
    // The after-step of a text field that was left; old_text: its text when it got the focus.
    virtual void AfterTextLeave(int spec, const QString& old_text) { (void)spec, (void)old_text; }
    // A click on a frame; the default sends the focus to the sink.
    virtual void FrameClick(QGroupBox* frame);
    // A click on a clickable label.
    virtual void LabelClick(QLabel* label);
    // The caption named in the range warning of spec.
    virtual QString WarningCaption(int spec) const;
    // Whether the caption read for spec is shown.
    virtual bool ApplyCaption(int spec) const { (void)spec; return true; }
    // The marker caption of the input tip is shown.
    virtual bool InputTipMarkerShown() const;
    // The field a click on spec's caption focuses when spec's own typed field cannot take the focus
    // (-1: none).
    virtual int CaptionFallbackSpec(int spec) const { (void)spec; return -1; }
    // The print command.
    virtual void mnuPrint_Click() {}
    // Command1(index) pressed.
    virtual void Command1_Click(int index) { (void)index; }

    // The fields as the core stores them.
    std::vector<SpecFieldValue> FieldValues() const;
    // Enables or disables the field of spec and its caption panel.
    void EnableSpec(int spec, bool enabled);
    // Sets a list's choice from code (no click runs).
    void SetListChoice(int spec, int index);

    // Runs the leave check of the focused text field now (as when it loses the focus); false when
    // the entry was refused.
    bool CommitFocusedField();
    // Moves the focus along the tab order.
    void MoveFocus(bool forward);
    // Prints the screen: comment, capture, fitted print (the test options, head and calibration
    // screens' command). help_text: the help line while the picture is taken. dress (optional):
    // called with true once the help line is set, before the picture is taken, and with false
    // after the printing, so that a screen can show and hide marks of its own on the printout.
    void PrintScreenPicture(const std::function<QString(const std::string& comment)>& help_text,
                            const std::function<void(const std::string& comment, bool printing)>& dress = {});
    // Prints a captured picture of the screen where SetPicturePrinter says (default: the print
    // dialog). False when nothing was printed.
    bool PrintPicture(const QImage& picture);
    // While a printout runs (its waits let other windows run), losing the activation does not close
    // the screen; a close asked for meanwhile happens when the printout is done.
    void BeginPrintHold() { ++print_hold_; }
    void EndPrintHold();

    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    // The screen's boxes. A box runs an event loop, and the user can close the screen meanwhile (Esc,
    // another screen activated): while one is up the screen is held (see Hold), so that the steps
    // that asked go on with the screen they belong to.
    class HeldPrompt : public Prompt {
    public:
        HeldPrompt(SpecScreen& screen, Prompt& inner) : screen_(screen), inner_(inner) {}
        Answer Message(const std::string& text, const std::string& title, Buttons buttons, Icon icon,
                       int default_button) override;
        std::optional<std::string> Input(const std::string& text, const std::string& title,
                                         const std::string& default_text) override;

    private:
        SpecScreen& screen_;
        Prompt& inner_;
    };

    const SpecScreenTraits& traits_;
    AppState& state_;
    HeldPrompt held_prompt_;
    Prompt& prompt_;
    ScreenStack& stack_;
    SpecScreenHooks hooks_;
    SpecLimits limits_;

    // Focus and list state of the fields (one screen is edited at a time).
    // Up and Down in a list that keeps its choice are taken before the list sees them, so no
    // RestoreCombo undoing is needed.
    QString old_spec_text_;    // OldSpecText
    int old_list_index_ = -1;  // OldListIndex
    QString focus_combo_text_; // FocusComboText
    int last_list_index_ = -1; // LastListIndex
    int saved_test_changed_ = 0;
    int saved_screen_flag_ = 0;
    bool closing_ = false;
    int filled_for_test_ = -1;  // AppState::TestsOpened at the last fill (at the opening before it)

private:
    void Deactivate();
    // A field gets the focus within the screen: the field left before it (if its leaving was not
    // seen) is left first, then the GotFocus steps run. Nothing when it is the current field.
    void EnterField(int spec);
    // A field loses the focus within the screen: help line, then the queued leave check.
    void LeaveField(int spec);
    void TextGotFocus(int spec);
    // The leave check of a text field; false when the entry was refused.
    bool TextLostFocus(int spec, const QString& old_text, bool skip);
    void ListGotFocus(int spec);
    void CaptionClick(int spec);
    void ButtonGotFocus(int index);
    QWidget* FieldWidget(int spec) const;
    int SpecOf(QObject* watched) const;
    DelayTimer& Delay();

    std::map<int, QLabel*> captions_;
    std::map<int, QLineEdit*> texts_;
    std::map<int, QComboBox*> lists_;
    std::map<int, QString> tags_;
    std::vector<QPushButton*> command1_;
    std::vector<QPushButton*> command2_;
    std::vector<QGroupBox*> frames_;
    std::vector<QLabel*> click_labels_;
    QLabel* help_line_ = nullptr;
    QMenu* print_menu_ = nullptr;
    DelayTimer* delay_ = nullptr;
    std::unique_ptr<DelayTimer> own_delay_;
    std::function<bool(const QImage&)> print_picture_;
    int no_screen_flag_ = 0;  // the change flag of a screen that has none of its own
    int current_spec_ = -1;   // the field whose GotFocus ran and whose leaving has not run yet
    int print_hold_ = 0;
    bool deactivated_while_printing_ = false;
    bool close_after_printing_ = false;  // closed while a printout waited
    int hold_ = 0;                  // the activation steps are running, or a box of the screen is up
    bool close_after_hold_ = false;  // closed while held

    // While held (Hold, then Release as often), a close is not done but kept for the last Release:
    // closed (and deleted) then, the steps that hold the screen would go on with a screen that is gone.
    void Hold() { ++hold_; }
    void Release();
    // The activation steps, held.
    void RunActivation();
};

}  // namespace corvanta
