/*
 * Edits a working copy of the preferences. form_ is loaded from the stored settings, WriteControls
 * copies it to the widgets, and ReadControls copies it back before anything uses it. Each list
 * change goes through PrefListClicked, which may switch other settings on or off, and ApplyEnabled
 * then shows that. Only Ok passes the form to PrefsOk for storing; other ways out just close the
 * window. The screen stack reports when the window gains or loses its place, and
 * state_.ChildFormUp tells it whether a window opened from here is the reason.
 */
#include "prefs/ui/frmPref.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <map>

#include "platform/grid.h"
#include "platform/screen_stack.h"
#include "platform/text_codec.h"

namespace corvanta {

namespace {

constexpr int kTitleFrameTab = 2;
constexpr const char* kTitleFrame = "Program Title Comments";
// These titles are also the keys by which BuildTabs finds a group box, so they must match the
// frame names in the settings table exactly for fields and lists to share a box.
constexpr const char* kCamsFrame = "Standard Motorvane Example Cams";
constexpr const char* kLocationFrame = "Location of Test Library Files";

QLabel* Note(const char* text) {
    auto* note = new QLabel(text);
    note->setWordWrap(true);
    QFont f = note->font();
    f.setBold(false);
    note->setFont(f);
    return note;
}

}  // namespace

frmPref::frmPref(AppState& state, Prompt& prompt, ScreenStack& stack, PrefScreenHooks hooks, QWidget* parent)
    // A dialog's title bar: a close button (the control box), no minimise or maximise button.
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      state_(state),
      prompt_(prompt),
      stack_(stack),
      hooks_(std::move(hooks)) {
    setObjectName("frmPref");
    setWindowTitle("Preferences");
    // Qt deletes the window after it closes, so it must be created with new, and no one may keep
    // using the pointer after that.
    setAttribute(Qt::WA_DeleteOnClose);
    QFont bold("Liberation Sans");
    bold.setPointSizeF(8.25);
    bold.setBold(true);
    setFont(bold);

    auto* outer = new QHBoxLayout(this);
    // A fixed-size window: it takes the size its tabs need and cannot be resized or maximised.
    outer->setSizeConstraint(QLayout::SetFixedSize);
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName("SSTab1");
    tabs_->tabBar()->setObjectName("SSTab1Tabs");
    // All six tabs side by side, as on a tab control: no scroll arrows.
    tabs_->setUsesScrollButtons(false);
    outer->addWidget(tabs_, 1);
    auto* column = new QVBoxLayout;
    outer->addLayout(column);
    // The list order is the order on screen, while the number is the button's fixed index. Restart
    // is therefore shown third but stays button 3, and Help is shown last as button 2.
    const std::pair<int, const char*> order[4] = {
        {0, "OK"}, {1, "Cancel"}, {3, "Restart Showing\nHelp Tips"}, {2, "Help"}};
    for (const auto& [index, caption] : order) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString("Command1(%1)").arg(index));
        b->setMinimumSize(TwipsToPixels(1500), TwipsToPixels(900));
        column->addWidget(b);
        buttons_[static_cast<size_t>(index)] = b;
    }
    column->addStretch(1);
    // Must run before the connections below, since it creates button 4 and the Browse button.
    BuildTabs();

    connect(buttons_[0], &QPushButton::clicked, this, [this]() { Ok(); });
    connect(buttons_[1], &QPushButton::clicked, this, [this]() { Cancel(); });
    connect(buttons_[2], &QPushButton::clicked, this, [this]() { HelpClicked(); });
    connect(buttons_[3], &QPushButton::clicked, this, [this]() { RestartTips(); });
    connect(buttons_[4], &QPushButton::clicked, this, [this]() { GraphColorsClicked(); });
    connect(browse_, &QPushButton::clicked, this, [this]() { Browse(); });
    // The hooks are optional: a button whose hook is empty is greyed out.
    buttons_[2]->setEnabled(static_cast<bool>(hooks_.show_help));
    buttons_[4]->setEnabled(static_cast<bool>(hooks_.show_graph_colors));
    browse_->setEnabled(static_cast<bool>(hooks_.choose_folder));

    // The first function runs when this screen becomes active, the second when it is left. The
    // second delays Unload with a zero timer so that the window does not close in the middle of
    // the stack's own call; tying the timer to this window drops it if the window is deleted
    // first.
    stack_.Register(
        this,
        [this]() {
            // Back on this screen, no child window is up any more, so the next time it is left it
            // may close.
            state_.ChildFormUp = 0;
            ReadControls();
            PrefsActivated(form_);
            ApplyEnabled();
        },
        [this]() {
            // Leaving the screen closes it without storing, unless a window it opened is on top.
            if (state_.ChildFormUp == 0 && !closed_) QTimer::singleShot(0, this, [this]() { Unload(); });
        });

    // Load.
    LoadPrefsForm(state_.paths.home, state_.prefs, form_);
    WriteControls();
    // The hidden lists are still filled and read with the others, so their settings keep the
    // loaded values through OK.
    if (state_.OemEdition == 1) {
        pressure_frame_->hide();
        for (int i : {10, 16}) {
            lists_[static_cast<size_t>(i)]->hide();
            captions_[static_cast<size_t>(i)]->hide();
        }
    }
    tabs_->setCurrentIndex(0);
}

// The registered functions hold this pointer, so they must be removed before the window is gone.
frmPref::~frmPref() { stack_.Unregister(this); }

// Creates the widgets from the two preference tables. Rows appear in the order they are added,
// which is why some text fields are added in the middle of the list loop.
void frmPref::BuildTabs() {
    const auto& settings = PrefSettingTable();
    const auto& texts = PrefTextTable();
    std::array<QGridLayout*, kPrefTabCount> grids{};
    std::array<QVBoxLayout*, kPrefTabCount> pages{};
    std::map<std::string, QGridLayout*> frames;
    for (int t = 0; t < kPrefTabCount; ++t) {
        auto* page = new QWidget;
        page->setObjectName(QString("Tab%1").arg(t));
        pages[static_cast<size_t>(t)] = new QVBoxLayout(page);
        // Every tab begins with an unframed grid for entries without a frame name; group boxes
        // follow below it in the order they are first needed.
        auto* plain = new QWidget;
        grids[static_cast<size_t>(t)] = new QGridLayout(plain);
        pages[static_cast<size_t>(t)]->addWidget(plain);
        tabs_->addTab(page, PrefTabCaptions()[static_cast<size_t>(t)]);
    }
    auto layout_for = [&](int tab, const char* frame) -> QGridLayout* {
        if (!frame) return grids[static_cast<size_t>(tab)];
        // Boxes are looked up by title alone, not by tab, so a title used on two tabs would put
        // both sets of entries in the box made first.
        auto it = frames.find(frame);
        if (it != frames.end()) return it->second;
        auto* box = new QGroupBox(frame);
        if (std::string(frame) == "Setting Test Pressure Test Points") pressure_frame_ = box;
        auto* grid = new QGridLayout(box);
        pages[static_cast<size_t>(tab)]->addWidget(box);
        frames[frame] = grid;
        return grid;
    };
    // Returns the grid used, so that the caller can add a note or button beside or below the new
    // field.
    auto add_field = [&](int i, const char* frame) {
        const PrefTextDef& def = texts[static_cast<size_t>(i)];
        QGridLayout* grid = layout_for(def.tab, frame);
        auto* caption = new QLabel(def.caption);
        caption->setObjectName(QString("FieldName(%1)").arg(i));
        auto* field = new QLineEdit;
        field->setObjectName(QString("SpecData(%1)").arg(i));
        field->setMaxLength(def.max_length);
        field->installEventFilter(this);
        const int row = grid->rowCount();
        grid->addWidget(caption, row, 0);
        grid->addWidget(field, row, 1);
        fields_[static_cast<size_t>(i)] = field;
        field_captions_[static_cast<size_t>(i)] = caption;
        return grid;
    };

    // Title comments first on their tab, with the note below.
    QGridLayout* titles = add_field(0, kTitleFrame);
    add_field(1, kTitleFrame);
    titles->addWidget(Note("Tip:  Enter text (company name, phone #, etc) which will appear at top of printouts."),
                      titles->rowCount(), 0, 1, 2);
    (void)kTitleFrameTab;

    for (int i = 0; i < kPrefListCount; ++i) {
        const PrefSettingDef& def = settings[static_cast<size_t>(i)];
        QGridLayout* grid = layout_for(def.tab, def.frame);
        auto* caption = new QLabel(def.caption);
        caption->setObjectName(QString("SpecName(%1)").arg(i));
        auto* list = new QComboBox;
        list->setObjectName(QString("Combo1(%1)").arg(i));
        for (const std::string& item : def.items) list->addItem(ToQt(item));
        list->installEventFilter(this);
        const int row = grid->rowCount();
        // These two settings take two rows, with the list below its caption and across both
        // columns.
        if (i == 1 || i == 24) {
            grid->addWidget(caption, row, 0, 1, 2);
            grid->addWidget(list, row + 1, 0, 1, 2);
        } else {
            grid->addWidget(caption, row, 0);
            grid->addWidget(list, row, 1);
        }
        lists_[static_cast<size_t>(i)] = list;
        captions_[static_cast<size_t>(i)] = caption;
        // Connected after the items are added, because the first item added to an empty list
        // selects itself and would set off this handler.
        connect(list, qOverload<int>(&QComboBox::currentIndexChanged), this, [this, i](int index) {
            // While WriteControls is filling the lists the form is already right, and applying the
            // click rules to each step could change it.
            if (filling_) return;
            form_.list[static_cast<size_t>(i)] = index;
            PrefListClicked(form_, i);
            ApplyEnabled();
        });
        if (i == 4) {
            QGridLayout* cams = add_field(2, kCamsFrame);
            (void)cams;
        }
        if (i == 14) {
            QGridLayout* location = add_field(4, kLocationFrame);
            browse_ = new QPushButton("Browse");
            browse_->setObjectName("Command2");
            // rowCount() - 1 is the row just made for the path field, so Browse lands to its right
            // in column 2.
            location->addWidget(browse_, location->rowCount() - 1, 2);
            location->addWidget(Note("Tip:  This is typically used only for Network systems."), location->rowCount(),
                                0, 1, 3);
        }
    }
    // Setting 20 has no visible control: its value stays as loaded.
    lists_[20]->hide();
    captions_[20]->hide();

    // The box is sure to exist here, because the loop put field 2 into it after setting 4.
    QGridLayout* cams = frames[kCamsFrame];
    cams->addWidget(Note("If you choose to use Examples from your std. Motorvane (not this Corvanta), supply the path "
                         "where your std Motorvane is saved.  Usually this is the   C:\\VESTRELS.VXQ\\MV30  directory "
                         "or folder."),
                    cams->rowCount(), 0, 1, 2);
    add_field(3, nullptr);
    add_field(5, nullptr);
    add_field(6, nullptr);

    auto* colors = new QPushButton("Set Graph Colors");
    colors->setObjectName("Command1(4)");
    buttons_[4] = colors;
    pages[2]->addWidget(colors);
    // The stretch goes in last, so that spare height collects below the content instead of between
    // the boxes.
    for (QVBoxLayout* page : pages) page->addStretch(1);
}

void frmPref::LoadAndShow() {
    show();
    raise();
    activateWindow();
    // Runs the activation function given to Register, so the window must already be built and
    // shown.
    stack_.Activate(this);
}

// Reads every list, hidden ones included; those return what WriteControls put there.
void frmPref::ReadControls() {
    for (int i = 0; i < kPrefListCount; ++i) form_.list[static_cast<size_t>(i)] = lists_[static_cast<size_t>(i)]->currentIndex();
    for (int i = 0; i < kPrefTextCount; ++i) form_.SpecData[static_cast<size_t>(i)] = FromQt(fields_[static_cast<size_t>(i)]->text());
}

void frmPref::WriteControls() {
    filling_ = true;
    for (int i = 0; i < kPrefListCount; ++i) lists_[static_cast<size_t>(i)]->setCurrentIndex(form_.list[static_cast<size_t>(i)]);
    for (int i = 0; i < kPrefTextCount; ++i) fields_[static_cast<size_t>(i)]->setText(ToQt(form_.SpecData[static_cast<size_t>(i)]));
    filling_ = false;
    // The list handler was skipped during filling, so the enabled states have to be refreshed
    // here.
    ApplyEnabled();
}

void frmPref::ApplyEnabled() {
    for (int i = 0; i < kPrefListCount; ++i) {
        const bool on = form_.list_enabled[static_cast<size_t>(i)];
        lists_[static_cast<size_t>(i)]->setEnabled(on);
        captions_[static_cast<size_t>(i)]->setEnabled(on);
    }
    fields_[2]->setEnabled(form_.engine_path_enabled);
    field_captions_[2]->setEnabled(form_.engine_path_enabled);
    fields_[4]->setEnabled(form_.data_path_enabled);
    field_captions_[4]->setEnabled(form_.data_path_enabled);
    // Browse needs both a path that may be edited and a hook to choose a folder with.
    browse_->setEnabled(form_.data_path_enabled && static_cast<bool>(hooks_.choose_folder));
}

void frmPref::Ok() {
    ReadControls();
    // Taken before PrefsOk gets the form, so the comparison below uses the units as they were
    // loaded.
    const int loaded_units = form_.LoadedUnits;
    const PrefsOkResult result = PrefsOk(state_, prompt_, form_, state_.paths.home.string());
    if (result == PrefsOkResult::KeptOpen) {
        // A question answered No put a list back.
        WriteControls();
        return;
    }
    // Compares what is now stored with what was loaded: 0 loaded and 1 stored gives true, while
    // changing the list and changing it back gives false.
    const bool units_changed = state_.prefs.PrefValues[18] != loaded_units;
    Unload();
    // The hook runs with the window already closed. The members can still be used because Qt puts
    // off the deletion until control is back in the event loop.
    if (hooks_.after_ok) hooks_.after_ok(units_changed);
}

void frmPref::Cancel() { Unload(); }

void frmPref::Unload() {
    // The delayed call from the screen stack can arrive after OK or Cancel has already closed the
    // window.
    if (closed_) return;
    close();
}

void frmPref::Browse() {
    if (!hooks_.choose_folder) return;
    // Picks up a path that was typed but not yet read, so that the chooser starts from it.
    ReadControls();
    // Without this mark, opening the chooser would count as leaving the screen and close the
    // preferences.
    state_.ChildFormUp = 1;
    const std::string chosen = hooks_.choose_folder(BrowseStartFolder(form_, state_.paths.home.string()));
    BrowseChosen(form_, prompt_, chosen);
    fields_[4]->setText(ToQt(form_.SpecData[4]));
    state_.ChildFormUp = 0;
}

void frmPref::RestartTips() { RestartHelpTips(state_.config, prompt_); }

void frmPref::HelpClicked() {
    if (!hooks_.show_help) return;
    // The mark is not cleared here; the activation function does that when this screen comes back.
    state_.ChildFormUp = 1;
    hooks_.show_help(568);
}

void frmPref::GraphColorsClicked() {
    if (!hooks_.show_graph_colors) return;
    state_.ChildFormUp = 1;
    hooks_.show_graph_colors();
}

// Installed on every list and text field. It handles focus and plain keys, and passes the rest on.
bool frmPref::eventFilter(QObject* watched, QEvent* event) {
    // The selection waits for a zero timer because a mouse click goes on to place the cursor after
    // the focus arrives, which would undo it. A 12-character text is selected whole, a
    // 45-character one up to character 30.
    if (event->type() == QEvent::FocusIn) {
        for (QLineEdit* field : fields_) {
            if (watched == field) {
                // The first 30 characters are selected for typing over.
                QTimer::singleShot(0, field, [field]() { field->setSelection(0, std::min<int>(30, static_cast<int>(field->text().size()))); });
            }
        }
    }
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool is_control = qobject_cast<QComboBox*>(watched) || qobject_cast<QLineEdit*>(watched);
        // Keys with a modifier go through untouched, so Alt+Down can still open a list.
        if (is_control && key->modifiers() == Qt::NoModifier) {
            // Up and Down move the focus and never change a setting; Enter moves on.
            if (key->key() == Qt::Key_Up) {
                focusNextPrevChild(false);
                // Returning true stops the key here; passed on, it would step the list to another
                // item.
                return true;
            }
            if (key->key() == Qt::Key_Down || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                focusNextPrevChild(true);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

// This window is a plain QWidget, which has no Esc handling of its own as a QDialog does.
void frmPref::keyPressEvent(QKeyEvent* event) {
    // Esc is Cancel, as in the program's other dialogs (a list's open drop-down takes it first).
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        Cancel();
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmPref::closeEvent(QCloseEvent* event) {
    // Set before the stack is told, so that a leave call made from Closed does not schedule
    // another Unload.
    closed_ = true;
    event->accept();
    stack_.Closed(this);
}

}  // namespace corvanta
