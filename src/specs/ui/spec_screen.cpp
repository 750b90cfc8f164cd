#include "specs/ui/spec_screen.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "library/ui/library_dialogs.h"
#include "model/file_util.h"
#include "model/range_latch.h"
#include "model/spec_tables.h"
#include "platform/print_capture.h"
#include "platform/program_printer.h"
#include "platform/qt_services.h"
#include "platform/screen_stack.h"
#include "platform/tied_window.h"
#include "platform/text_codec.h"
#include "specs/screen_print.h"
#include "model/spec_definitions.h"

namespace corvanta {

namespace {

constexpr int kSelectedChars = 30;

QString IndexedName(const char* name, int index) { return QString("%1(%2)").arg(name).arg(index); }

// Focus changes that come from the window being activated or a popup opening are not the field
// losing or getting the focus within the screen.
bool IsFieldFocusChange(Qt::FocusReason reason) {
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

bool Listed(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }

}  // namespace

SpecScreen::SpecScreen(int menu, AppState& state, Prompt& prompt, ScreenStack& stack, QWidget* parent)
    : QMainWindow(parent),
      traits_(*FindSpecScreenTraits(menu)),
      state_(state),
      held_prompt_(*this, prompt),
      prompt_(held_prompt_),
      stack_(stack),
      // The screen opens for the test that is current now: what is typed before its first fill is
      // that test's.
      filled_for_test_(state.TestsOpened) {
    setObjectName(traits_.screen);
    setAttribute(Qt::WA_DeleteOnClose);
    stack_.Register(
        this, [this]() { RunActivation(); }, [this]() { Deactivate(); });
}

SpecScreen::~SpecScreen() {
    // The base widget's destruction hides the window, and an editable list reports a choice when
    // its text loses the focus: nothing of this screen may run any more by then.
    closing_ = true;
    for (auto& [spec, list] : lists_) {
        QObject::disconnect(list, nullptr, this, nullptr);
        if (list->lineEdit()) QObject::disconnect(list->lineEdit(), nullptr, this, nullptr);
        list->removeEventFilter(this);
    }
    for (auto& [spec, edit] : texts_) {
        QObject::disconnect(edit, nullptr, this, nullptr);
        edit->removeEventFilter(this);
    }
    stack_.Unregister(this);
}

// ---------------------------------------------------------------- controls

QLabel* SpecScreen::SpecName(int spec) const {
    auto it = captions_.find(spec);
    return it == captions_.end() ? nullptr : it->second;
}

QLineEdit* SpecScreen::SpecData(int spec) const {
    auto it = texts_.find(spec);
    return it == texts_.end() ? nullptr : it->second;
}

QComboBox* SpecScreen::cmbSpecData(int spec) const {
    auto it = lists_.find(spec);
    return it == lists_.end() ? nullptr : it->second;
}

QPushButton* SpecScreen::Command1(int index) const {
    return index >= 0 && index < static_cast<int>(command1_.size()) ? command1_[index] : nullptr;
}

QPushButton* SpecScreen::Command2(int index) const {
    return index >= 0 && index < static_cast<int>(command2_.size()) ? command2_[index] : nullptr;
}

QString SpecScreen::Tag(int spec) const {
    auto it = tags_.find(spec);
    return it == tags_.end() ? QString() : it->second;
}

QWidget* SpecScreen::FieldWidget(int spec) const {
    if (QComboBox* list = cmbSpecData(spec)) return list;
    return SpecData(spec);
}

int SpecScreen::SpecOf(QObject* watched) const {
    const QVariant v = watched->property("spec");
    return v.isValid() ? v.toInt() : -1;
}

// ---------------------------------------------------------------- building

QLabel* SpecScreen::MakeCaption(int spec, const QString& layout_caption) {
    auto* label = new QLabel(layout_caption);
    label->setObjectName(IndexedName("SpecName", spec));
    label->setProperty("spec", spec);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Raised);
    label->setMargin(2);
    label->installEventFilter(this);
    captions_[spec] = label;
    return label;
}

QLineEdit* SpecScreen::MakeTextField(int spec, QLineEdit* edit) {
    if (!edit) edit = new QLineEdit;
    edit->setObjectName(IndexedName("SpecData", spec));
    edit->setProperty("spec", spec);
    edit->installEventFilter(this);
    connect(edit, &QLineEdit::textEdited, this, [this]() { MarkChanged(); });
    texts_[spec] = edit;
    return edit;
}

QComboBox* SpecScreen::MakeList(int spec, bool editable) {
    auto* list = new QComboBox;
    list->setObjectName(IndexedName("cmbSpecData", spec));
    list->setProperty("spec", spec);
    list->setEditable(editable);
    list->setInsertPolicy(QComboBox::NoInsert);
    list->installEventFilter(this);
    if (editable) connect(list->lineEdit(), &QLineEdit::textEdited, this, [this]() { MarkChanged(); });
    // Only a choice made by the user is a list click: choices set from code run nothing.
    connect(list, &QComboBox::activated, this, [this, spec](int index) { ListChoice(spec, index); });
    lists_[spec] = list;
    return list;
}

QGroupBox* SpecScreen::MakeFrame(const QString& name, const QString& title) {
    auto* frame = new QGroupBox(title);
    frame->setObjectName(name);
    frame->installEventFilter(this);
    frames_.push_back(frame);
    return frame;
}

QLabel* SpecScreen::MakeClickLabel(const QString& name, const QString& text) {
    auto* label = new QLabel(text);
    label->setObjectName(name);
    label->installEventFilter(this);
    click_labels_.push_back(label);
    return label;
}

QGroupBox* SpecScreen::MakeHelpFrame() {
    QGroupBox* frame = MakeFrame("FrameHelp", " Help ");
    auto* layout = new QVBoxLayout(frame);
    help_line_ = new QLabel;
    help_line_->setObjectName("Label2");
    help_line_->setWordWrap(true);
    help_line_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    help_line_->setMinimumHeight(help_line_->fontMetrics().lineSpacing() * 3 + 4);
    layout->addWidget(help_line_);
    return frame;
}

void SpecScreen::FinishBuilding(QWidget* central, const std::vector<int>& tab_order) {
    setCentralWidget(central);

    // Command1(0..4): OK, Help, Get Example, Save Example, Print; built but never shown.
    const char* captions[] = {"OK", "Help", "Get Example", "Save Example", "Print"};
    for (int i = 0; i < 5; ++i) {
        auto* button = new QPushButton(captions[i], central);
        button->setObjectName(IndexedName("Command1", i));
        button->setProperty("button", i);
        button->hide();
        button->installEventFilter(this);
        connect(button, &QPushButton::clicked, this, [this, i]() { Command1_Click(i); });
        command1_.push_back(button);
    }
    // Command2(0) the cancel button (Esc) and Command2(1) the focus sink, outside the window.
    for (int i = 0; i < 2; ++i) {
        auto* button = new QPushButton(central);
        button->setObjectName(IndexedName("Command2", i));
        button->setGeometry(-400, 0, 40, 20);
        button->setFocusPolicy(Qt::ClickFocus);  // reached by frame clicks, not by Tab
        button->setAutoDefault(true);            // Enter presses it like Space
        connect(button, &QPushButton::clicked, this, [this, i]() { Command2_Click(i); });
        command2_.push_back(button);
    }

    // Tab order: the layout order of the fields, along which Enter, Up and Down move.
    QWidget* previous = nullptr;
    for (int spec : tab_order) {
        QWidget* w = FieldWidget(spec);
        if (!w) continue;
        if (previous) setTabOrder(previous, w);
        previous = w;
    }

    // Menus.
    QMenuBar* bar = menuBar();
    QAction* back = bar->addAction("Back (ok)  ");
    back->setObjectName("mnuBack");
    connect(back, &QAction::triggered, this, [this]() { close(); });
    print_menu_ = bar->addMenu("Print  ");
    print_menu_->setObjectName("mnuPrintMenu");
    QAction* print = print_menu_->addAction("Print");
    print->setObjectName("mnuPrint");
    connect(print, &QAction::triggered, this, [this]() { mnuPrint_Click(); });
    QAction* setup = print_menu_->addAction(traits_.printer_setup_caption);
    setup->setObjectName("mnuPrintSetup");
    // Cancel or a failure keeps the printer in use.
    connect(setup, &QAction::triggered, this, [this]() { ShowWindowsPrinterSetup(this); });
    QAction* help = bar->addAction("Help");
    help->setObjectName("mnuHelp");
    connect(help, &QAction::triggered, this, [this]() {
        if (!hooks_.show_help) return;
        state_.ChildFormUp = 1;
        hooks_.show_help();
    });
}

QMenu* SpecScreen::FileMenu() {
    print_menu_->setTitle(kFileMenuTitle);
    print_menu_->setObjectName("mnuFile");
    return print_menu_;
}

QAction* SpecScreen::AddMenuCommand(QMenu* menu, const char* name, const QString& text, QAction* before,
                                    std::function<void()> run) {
    auto* action = new QAction(text, menu);
    action->setObjectName(name);
    menu->insertAction(before, action);
    if (run) connect(action, &QAction::triggered, this, std::move(run));
    return action;
}

FileHooks SpecScreen::OwnFileHooks(const FileHooks& given, int kind, std::function<void()> blank,
                                   const char* example_folder, const bool* opening_example) {
    FileHooks hooks = given;
    hooks.BlankScreenControls = [kind, blank = std::move(blank), outer = given.BlankScreenControls](int k) {
        if (k == kind) blank();
        if (outer) outer(k);
    };
    hooks.SystemFileDialog = [this, example_folder, opening_example, inner = given.SystemFileDialog](
                                 const SystemDialogRequest& r) -> std::optional<std::string> {
        SystemDialogRequest request = r;
        if (*opening_example && !r.save) {
            request.initial_dir = JoinPath(state_.prefs.DataPath, example_folder);
            request.file_name.clear();
        }
        if (inner) return inner(request);
        return RunSystemFileDialog(this, request);
    };
    return hooks;
}

// ---------------------------------------------------------------- activation and leaving

void SpecScreen::ShowScreen() {
    show();
    raise();
    activateWindow();
    stack_.Activate(this);
}

void SpecScreen::StepA() {
    state_.CurrentMenu = traits_.menu;
    saved_test_changed_ = state_.test.TestChanged;
    saved_screen_flag_ = ScreenChangeFlag();
}

void SpecScreen::StepB() {
    const SpecDefinitionFile defs = ReadSpecDefinitions(
        SpecHelpFile(state_.paths.install, traits_.menu, state_.prefs.Metric()), traits_.last_spec + 1);
    // Specs without a record keep the layout's caption and are not range-checked.
    limits_.Load(defs);
    const int start = state_.test.SectionStart[traits_.menu];
    for (int i = 0; i < static_cast<int>(defs.records.size()); ++i) {
        const SpecDefinition& d = defs.records[i];
        if (QLabel* caption = SpecName(i); caption && ApplyCaption(i)) caption->setText(ToQt(d.Caption));
        tags_[i] = ToQt(d.HelpText);
        QWidget* tagged = state_.test.SpecKind[start + i] == kKindList ? static_cast<QWidget*>(cmbSpecData(i))
                                                                       : static_cast<QWidget*>(SpecData(i));
        if (tagged) tagged->setProperty("Tag", tags_[i]);
    }
}

void SpecScreen::StepC() {
    // The fill's latch is over with the fill: a field left with it set would go unchecked later.
    const RangeWarnedKeeper keeper(state_.RangeWarned);
    // What was typed for a test opened over since then is not this test's.
    const bool another_test = FormOfAnotherTest();
    filled_for_test_ = state_.TestsOpened;
    const int start = state_.test.SectionStart[traits_.menu];
    for (int i = 0; i <= traits_.last_spec; ++i) {
        const std::string& v = state_.test.SpecValue[start + i];
        if (QComboBox* list = cmbSpecData(i)) {
            if (Listed(traits_.editable_lists, i)) {
                state_.RangeWarned = -1;
                // The entry of the same text is chosen too, so that leaving the list unchanged is
                // not taken for a choice of that entry.
                const QString text = ToQt(v);
                list->setCurrentIndex(list->findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive));
                list->setEditText(text);
            } else if (!v.empty()) {
                state_.RangeWarned = -1;
                list->setCurrentIndex(ListIndexFromSpec(v, list->currentIndex(), list->count()));
            } else {
                list->setCurrentIndex(-1);
            }
        } else if (QLineEdit* edit = SpecData(i)) {
            // On a screen that stores its fields only when it closes, a field the user typed into
            // since the screen last filled it keeps what was typed: an activation that comes late (the
            // screen stack held by a print's wait) must not put the stored value over it.
            if (keep_typed_on_fill_ && !another_test && edit->isModified() && edit->text() != ToQt(v)) continue;
            state_.RangeWarned = -1;
            edit->setText(ToQt(v));
        }
    }
    // The field the focus stayed in (the screen came back from a window opened over it) goes on
    // from what it shows now, the value stored when the screen was left: a refused entry gives that
    // back, not the text the field had before it.
    if (QLineEdit* edit = current_spec_ >= 0 ? SpecData(current_spec_) : nullptr) old_spec_text_ = edit->text();
}

void SpecScreen::FieldsStored() {
    for (auto& [spec, edit] : texts_) edit->setModified(false);
}

void SpecScreen::StepD() {
    state_.test.TestChanged = saved_test_changed_;
    ScreenChangeFlag() = saved_screen_flag_;
}

void SpecScreen::StepE() {
    // The Open dialog of a head or an engine asked from this screen is still up (the user came back
    // to the screen meanwhile): it stays this screen's child window, so that going back to it only
    // stores the fields.
    if (HasTiedWindowUp(this)) {
        state_.ChildFormUp = 1;
        return;
    }
    ResetChildFormUp(state_.ChildFormUp);
}

namespace {

TipContext Tips(const AppState& s) {
    TipContext t;
    t.BeginnerLevel = s.config.BeginnerLevel;
    t.TipShown0 = s.config.TipShown[0];
    t.TipShown3 = s.config.TipShown[3];
    t.TipShown13 = s.config.TipShown[13];
    t.TipNumber = s.TipNumber;
    t.FirstTipMenu = s.FirstTipMenu;
    t.InputTipMenu = s.InputTipMenu;
    return t;
}

}  // namespace

void SpecScreen::FirstVisitTip() {
    if (!hooks_.show_tip) return;
    QComboBox* list0 = cmbSpecData(0);
    if (!WantsFirstVisitTip(traits_, Tips(state_), list0 ? list0->currentIndex() : -1)) return;
    state_.FirstTipMenu = traits_.menu;
    state_.ChildFormUp = 1;
    state_.TipNumber = 13;
    hooks_.show_tip(13);
    state_.ChildFormUp = 0;
}

bool SpecScreen::InputTipMarkerShown() const {
    QLabel* marker = SpecName(traits_.input_tip_caption);
    return marker && !marker->isHidden();
}

void SpecScreen::InputTip() {
    if (!hooks_.show_tip || !WantsInputTip(traits_, Tips(state_), InputTipMarkerShown())) return;
    state_.ChildFormUp = 1;
    state_.InputTipMenu = traits_.menu;
    if (traits_.menu == kSecTestOptions) help_line_->setText(Tag(1));
    QApplication::processEvents();
    state_.TipNumber = 0;
    hooks_.show_tip(0);
    if (traits_.menu == kSecBench || traits_.menu == kSecHead) help_line_->setText(Tag(0));
    state_.ChildFormUp = 0;
    if (traits_.menu == kSecBench) state_.config.TipShown[0] = 1;
}

void SpecScreen::CommandsIntroTip() {
    if (!hooks_.show_commands_intro || !WantsCommandsIntro(Tips(state_))) return;
    state_.ChildFormUp = 1;
    hooks_.show_commands_intro();
    state_.ChildFormUp = 0;
    state_.TipNumber = 0;
}

void SpecScreen::IntroQuestionTip() {
    if (!hooks_.show_tip) return;
    if (!WantsIntroQuestion(traits_, Tips(state_), QRandomGenerator::global()->generateDouble())) return;
    state_.ChildFormUp = 1;
    state_.TipNumber = 3;
    hooks_.show_tip(3);
    state_.ChildFormUp = 0;
}

void SpecScreen::FocusField(int spec) {
    // The field may have the focus already (the window's own focus when it was shown): its
    // GotFocus steps run here in any case.
    // The fields were just filled: the field the focus was in is not left (checked) again.
    if (QLineEdit* edit = SpecData(spec)) {
        current_spec_ = spec;
        TextGotFocus(spec);
        edit->setSelection(0, kSelectedChars);
        edit->setFocus(Qt::OtherFocusReason);
    } else if (QComboBox* list = cmbSpecData(spec)) {
        current_spec_ = spec;
        ListGotFocus(spec);
        list->setFocus(Qt::OtherFocusReason);
    }
}

void SpecScreen::RunActivation() {
    Hold();
    Form_Activate();
    Release();
}

void SpecScreen::Release() {
    if (hold_ > 0) --hold_;
    if (hold_ > 0 || !close_after_hold_) return;
    close_after_hold_ = false;
    QTimer::singleShot(0, this, [this]() {
        if (!closing_) close();
    });
}

Answer SpecScreen::HeldPrompt::Message(const std::string& text, const std::string& title, Buttons buttons,
                                       Icon icon, int default_button) {
    screen_.Hold();
    const Answer a = inner_.Message(text, title, buttons, icon, default_button);
    screen_.Release();
    return a;
}

std::optional<std::string> SpecScreen::HeldPrompt::Input(const std::string& text, const std::string& title,
                                                         const std::string& default_text) {
    screen_.Hold();
    std::optional<std::string> typed = inner_.Input(text, title, default_text);
    screen_.Release();
    return typed;
}

void SpecScreen::Deactivate() {
    if (closing_) return;
    if (print_hold_ > 0) {
        deactivated_while_printing_ = true;
        return;
    }
    // A window opened from this screen is on top: keep the screen and its entries.
    if (state_.ChildFormUp != 0) {
        StoreForm();
        // What the fields hold is stored: the window opened from the screen may write a value of its
        // own, which the fill at the screen's return shows.
        for (auto& [spec, edit] : texts_) edit->setModified(false);
        return;
    }
    close();
}

void SpecScreen::closeEvent(QCloseEvent* event) {
    if (closing_) {
        event->accept();
        return;
    }
    // A printout waiting: the screen closes once it is done (closed under it, the printout would go
    // on with a screen that is gone).
    if (print_hold_ > 0) {
        close_after_printing_ = true;
        event->ignore();
        return;
    }
    // The activation steps waiting (a box of theirs is up, or the main window's refresh they let run
    // waits), or a box of the screen up (a field's warning): the screen closes once they are over
    // (deleted under them, the steps would go on with a screen that is gone).
    if (hold_ > 0) {
        close_after_hold_ = true;
        event->ignore();
        return;
    }
    const int focused_spec = focusWidget() ? SpecOf(focusWidget()) : -1;
    if (!CommitFocusedField() || !QueryUnload()) {
        event->ignore();
        // Refused by a warning as another window took over: the screen comes back to the front,
        // where its warning left the focus, instead of staying open out of sight.
        // (The stack is told once the switch that closed the screen is over.)
        if (isVisible() && stack_.Active() != this) {
            raise();
            activateWindow();
            QTimer::singleShot(0, this, [this, focused_spec]() {
                if (closing_ || !isVisible() || stack_.Active() == this) return;
                raise();
                activateWindow();
                stack_.Activate(this);
                // The activation fills the screen anew; the focus goes back where the warning left it.
                if (focused_spec >= 0 && stack_.Active() == this) TakeFocusBack(focused_spec);
            });
        }
        return;
    }
    closing_ = true;
    // Its Open dialog closes with it (tied to it); the child rule it held goes with them.
    if (HasTiedWindowUp(this) && state_.ChildFormUp == 1) state_.ChildFormUp = 0;
    Form_Unload();
    event->accept();
    // Out of the user's reach before the screen under it takes over: its activation may run an event
    // loop (the main window's autosave waits), and what was typed here then would be lost.
    hide();
    stack_.Closed(this);
}

void SpecScreen::Command2_Click(int index) {
    (void)index;
    close();
}

int& SpecScreen::ScreenChangeFlag() { return no_screen_flag_; }

void SpecScreen::SetFieldAsTyped(int spec, const QString& text) {
    QLineEdit* box = SpecData(spec);
    if (!box) return;
    box->setText(text);
    MarkChanged();
}

void SpecScreen::MarkChanged() {
    state_.test.TestChanged = 1;
    state_.AutoSavePending = 1;
    ScreenChangeFlag() = 1;
}

// ---------------------------------------------------------------- fields

std::vector<SpecFieldValue> SpecScreen::FieldValues() const {
    const int start = state_.test.SectionStart[traits_.menu];
    std::vector<SpecFieldValue> out(traits_.last_spec + 1);
    for (int i = 0; i <= traits_.last_spec; ++i) {
        SpecFieldValue& f = out[i];
        f.kind = state_.test.SpecKind[start + i];
        f.editable = Listed(traits_.editable_lists, i);
        if (QComboBox* list = cmbSpecData(i)) {
            f.list_index = list->currentIndex();
            f.text = FromQt(list->currentText());
        } else if (QLineEdit* edit = SpecData(i)) {
            f.text = FromQt(edit->text());
        }
    }
    return out;
}

void SpecScreen::EnableSpec(int spec, bool enabled) {
    if (QWidget* w = FieldWidget(spec)) w->setEnabled(enabled);
    if (QLabel* caption = SpecName(spec)) caption->setEnabled(enabled);
}

void SpecScreen::SetListChoice(int spec, int index) {
    if (QComboBox* list = cmbSpecData(spec)) list->setCurrentIndex(index);
}

void SpecScreen::MoveFocus(bool forward) { focusNextPrevChild(forward); }

QString SpecScreen::WarningCaption(int spec) const {
    QLabel* caption = SpecName(spec);
    return caption ? caption->text() : QString();
}

void SpecScreen::TextGotFocus(int spec) {
    state_.RangeWarned = 0;
    help_line_->setText(Tag(spec));
    QLineEdit* edit = SpecData(spec);
    old_spec_text_ = edit->text();
    // After the default handling, which may place the cursor where the mouse went down.
    // The window's focus field, even while the window waits for its activation to come back.
    QTimer::singleShot(0, edit, [this, edit]() {
        if (focusWidget() == edit) edit->setSelection(0, kSelectedChars);
    });
}

bool SpecScreen::TextLostFocus(int spec, const QString& old_text, bool skip) {
    if (closing_) return true;
    QLineEdit* edit = SpecData(spec);
    if (!edit) return true;
    const int kind = state_.test.SpecKind[state_.test.SectionStart[traits_.menu] + spec];
    // Free texts are never normalised: their limits are no numbers.
    if (kind == kKindLongText) {
        if (!traits_.long_text_checked) return true;
        AfterTextLeave(spec, old_text);
        return true;
    }
    if (edit->text().isEmpty()) {
        AfterTextLeave(spec, old_text);
        return true;
    }
    if (PassesUnchecked(spec, edit->text())) return true;
    // A text the user left as it was when the field got the focus is not theirs to be warned about
    // (an out-of-range value stored earlier, tabbed through).
    skip = skip || Listed(traits_.unchecked_text_specs, spec) || edit->text() == old_text;
    if (!skip && SkipCheckOnce(spec)) skip = true;
    if (!skip) BeforeRangeCheck(spec);
    const SpecFieldCheck check = CheckSpecField(FromQt(edit->text()), FromQt(old_text),
                                                FromQt(WarningCaption(spec)), limits_, spec, skip);
    if (check.checked && !check.refused) {
        // Written back in its number form, the entry is still the user's (see the fill).
        const bool typed = edit->isModified();
        edit->setText(ToQt(check.text));
        edit->setModified(typed);
    }
    if (check.refused) {
        prompt_.Message(check.warning, kRangeWarningTitle, Buttons::OK, Icon::Exclamation);
        // The field the focus leaves on its way back is not checked; later leaves are, wherever
        // the focus goes (this field disabled or the screen closing leave no latch behind either).
        const RangeWarnedKeeper keeper(state_.RangeWarned);
        state_.RangeWarned = -1;
        edit->setText(old_text);
        TakeFocusBack(spec);
    }
    AfterTextLeave(spec, old_text);
    return !check.refused;
}

void SpecScreen::TakeFocusBack(int spec) {
    QLineEdit* edit = SpecData(spec);
    if (!edit || !edit->isEnabled() || closing_) return;
    edit->setFocus(Qt::OtherFocusReason);
    EnterField(spec);
}

void SpecScreen::EnterField(int spec) {
    if (closing_ || current_spec_ == spec) return;
    if (current_spec_ >= 0) LeaveField(current_spec_);
    current_spec_ = spec;
    if (SpecData(spec))
        TextGotFocus(spec);
    else if (cmbSpecData(spec))
        ListGotFocus(spec);
}

void SpecScreen::LeaveField(int spec) {
    if (current_spec_ != spec) return;
    current_spec_ = -1;
    if (cmbSpecData(spec) && !closing_) {
        QTimer::singleShot(0, this, [this, spec]() {
            if (!closing_) AfterListLeave(spec);
        });
        return;
    }
    QLineEdit* edit = SpecData(spec);
    if (!edit || closing_) return;
    // The help line is emptied now, before the next field shows its own help.
    const int kind = state_.test.SpecKind[state_.test.SectionStart[traits_.menu] + spec];
    const bool checked_kind = kind != kKindLongText || traits_.long_text_checked;
    if (traits_.clear_help_on_text_leave && checked_kind && !edit->text().isEmpty()) help_line_->clear();
    // The check runs once the focus has arrived where it was going, as a queued Tab would.
    const QString old_text = old_spec_text_;
    const bool skip = state_.RangeWarned == -1;
    QTimer::singleShot(0, this, [this, spec, old_text, skip]() { TextLostFocus(spec, old_text, skip); });
}

bool SpecScreen::CommitFocusedField() {
    QWidget* focus = focusWidget();
    if (!focus) return true;
    const int spec = SpecOf(focus);
    if (spec < 0 || SpecData(spec) != focus) return true;
    if (current_spec_ == spec) current_spec_ = -1;
    return TextLostFocus(spec, old_spec_text_, state_.RangeWarned == -1);
}

void SpecScreen::ListGotFocus(int spec) {
    QComboBox* list = cmbSpecData(spec);
    help_line_->setText(Tag(spec));
    last_list_index_ = list->currentIndex();
    if (Listed(traits_.editable_lists, spec))
        focus_combo_text_ = list->currentText();
    else
        old_list_index_ = list->currentIndex();
    state_.RangeWarned = 0;
}

void SpecScreen::CaptionClick(int spec) {
    auto can_focus = [](QWidget* w) { return w && w->isEnabled() && w->isVisible(); };
    QWidget* field = FieldWidget(spec);
    help_line_->setText(Tag(spec));
    if (can_focus(field)) {
        field->setFocus(Qt::MouseFocusReason);
        return;
    }
    // A typed field that cannot take the focus may hand it to its partner field.
    const int other = SpecData(spec) ? CaptionFallbackSpec(spec) : -1;
    if (other < 0) return;
    if (QLineEdit* partner = SpecData(other); can_focus(partner)) partner->setFocus(Qt::MouseFocusReason);
}

void SpecScreen::ButtonGotFocus(int index) {
    help_line_->setText(ToQt(SharedTexts().ButtonHelpText[index]));
}

void SpecScreen::FrameClick(QGroupBox* frame) {
    (void)frame;
    if (QPushButton* sink = Command2(1)) sink->setFocus(Qt::OtherFocusReason);
}

void SpecScreen::LabelClick(QLabel* label) {
    (void)label;
    if (QPushButton* sink = Command2(1)) sink->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------- events

bool SpecScreen::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    const int spec = SpecOf(watched);

    if (spec >= 0 && SpecData(spec) == watched) {
        // Whatever the reason of the focus event: a field that gets the focus while the window is
        // inactive (the focus set back after a box, a click that also activates the window) is still
        // a field entered; only the window losing and regaining the activation is not.
        if (type == QEvent::FocusIn) {
            EnterField(spec);
        } else if (type == QEvent::FocusOut && IsFieldFocusChange(static_cast<QFocusEvent*>(event)->reason())) {
            LeaveField(spec);
        } else if (type == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Down) {
                MoveFocus(true);
                return true;
            }
            if (key->key() == Qt::Key_Up) {
                MoveFocus(false);
                return true;
            }
        }
        return false;
    }

    if (spec >= 0 && cmbSpecData(spec) == watched) {
        if (type == QEvent::FocusIn) {
            EnterField(spec);
        } else if (type == QEvent::FocusOut && IsFieldFocusChange(static_cast<QFocusEvent*>(event)->reason())) {
            LeaveField(spec);
        } else if (type == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                MoveFocus(true);
                return true;
            }
            // On most screens Up and Down move to the neighbouring field and keep the choice.
            if (traits_.list_arrows_move_focus && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) &&
                !(key->modifiers() & Qt::AltModifier)) {
                MoveFocus(key->key() == Qt::Key_Down);
                return true;
            }
        }
        return false;
    }

    if (type == QEvent::MouseButtonPress) {
        // Consumed, so that the press does not travel on to the frame around the caption.
        if (spec >= 0 && SpecName(spec) == watched) {
            CaptionClick(spec);
            return true;
        }
        if (auto* frame = qobject_cast<QGroupBox*>(watched);
            frame && std::find(frames_.begin(), frames_.end(), frame) != frames_.end()) {
            FrameClick(frame);
            return false;
        }
        if (auto* label = qobject_cast<QLabel*>(watched);
            label && std::find(click_labels_.begin(), click_labels_.end(), label) != click_labels_.end()) {
            LabelClick(label);
            return true;
        }
    }

    if (type == QEvent::FocusIn) {
        const QVariant button = watched->property("button");
        if (button.isValid()) ButtonGotFocus(button.toInt());
    }
    return QMainWindow::eventFilter(watched, event);
}

void SpecScreen::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        Command2_Click(0);
        return;
    }
    QMainWindow::keyPressEvent(event);
}

// ---------------------------------------------------------------- printing

DelayTimer& SpecScreen::Delay() {
    if (delay_) return *delay_;
    if (!own_delay_) own_delay_ = std::make_unique<QtDelayTimer>();
    return *own_delay_;
}

void SpecScreen::PrintScreenPicture(const std::function<QString(const std::string&)>& help_text,
                                    const std::function<void(const std::string&, bool)>& dress) {
    const std::optional<std::string> comment = AskPrintComment(prompt_, "Report Comment");
    if (!comment) return;
    BeginPrintHold();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString kept = help_line_->text();
    help_line_->setText(help_text(*comment));
    if (dress) dress(*comment, true);
    // Let the screen repaint before it is captured.
    Delay().Delay(1);
    const QImage picture = GrabFormImage(this);
    Delay().Delay(2);
    QApplication::restoreOverrideCursor();
    PrintPicture(picture);
    help_line_->setText(kept);
    if (dress) dress(*comment, false);
    EndPrintHold();
}

bool SpecScreen::PrintPicture(const QImage& picture) {
    return print_picture_ ? print_picture_(picture) : PrintPictureOnProgramPrinter(this, picture, prompt_);
}

void SpecScreen::EndPrintHold() {
    if (print_hold_ > 0) --print_hold_;
    if (print_hold_ == 0 && close_after_printing_) {
        close_after_printing_ = false;
        deactivated_while_printing_ = false;
        QTimer::singleShot(0, this, [this]() {
            if (!closing_) close();
        });
        return;
    }
    if (print_hold_ > 0 || !deactivated_while_printing_) return;
    deactivated_while_printing_ = false;
    // The activation left this screen during the printout: decide now, on the settled state.
    QTimer::singleShot(0, this, [this]() {
        if (!closing_ && !isActiveWindow()) Deactivate();
    });
}

}  // namespace corvanta
