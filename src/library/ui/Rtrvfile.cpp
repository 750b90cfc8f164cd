/*
 * Lays out the Open dialog and ties its controls to an OpenDialogModel, which holds the state and
 * makes the decisions. A user's action goes through Do, which runs a model method, copies the
 * model's view back into the controls with Render, and closes the window if the model asks for it.
 * Three pieces of state keep this in order: rendering_ stops Render's own changes from coming back
 * as user actions, closing_ stops commands after the close, and commands_running_ puts off
 * deletion while a command is still on the call stack. The screen stack is told when the window is
 * registered, shown, closed and destroyed.
 */
#include "library/ui/Rtrvfile.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <utility>

#include "library/ui/copy_progress.h"
#include "platform/box_text.h"
#include "platform/grid.h"
#include "platform/screen_stack.h"
#include "platform/text_codec.h"

namespace corvanta {

namespace {

QRect Twips(double left, double top, double width, double height) {
    return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}

// Light red of the 16-colour palette, for the filter's lines.
const QColor kLightRed(255, 0, 0);

// Only the text role changes, on a copy of the widget's palette, so the background and the other
// colours stay as they were.
void SetTextColor(QWidget* w, const QColor& color) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, color);
    w->setPalette(pal);
}

QLabel* Panel(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setIndent(4);
    return label;
}

QLabel* PlainLabel(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    QFont f = label->font();
    f.setBold(false);
    label->setFont(f);
    return label;
}

// Shows entries with index selected. The items are made again only when the entries changed, so
// that a click being handled (the first click of a double click) keeps its item.
void FillList(QListWidget* list, const std::vector<std::string>& entries, int index) {
    // The counts are compared first; the loop then runs only while the entries match, so it cannot
    // index past either list.
    bool same = list->count() == static_cast<int>(entries.size());
    for (int i = 0; same && i < list->count(); ++i) same = list->item(i)->text() == ToQt(entries[static_cast<size_t>(i)]);
    if (!same) {
        list->clear();
        for (const std::string& e : entries) list->addItem(ToQt(e));
    }
    if (index >= 0 && index < list->count()) {
        list->setCurrentRow(index);
    } else {
        // An index out of range, such as -1, leaves neither a current row nor a selected one.
        list->setCurrentRow(-1);
        list->clearSelection();
    }
}

// The row the user has selected (-1: none).
int SelectedRow(const QListWidget* list) {
    // Asks for the selection and not for the current row: a list that has just taken the focus can
    // have a current row that the user never chose.
    const QList<QListWidgetItem*> items = list->selectedItems();
    return items.isEmpty() ? -1 : list->row(items.first());
}

// These four are in twips, like the coordinates given to Twips, and become pixels only there or in
// TwipsToPixels.
constexpr int kButtonWidth = 1335;
constexpr int kButtonHeight = 330;
constexpr int kHeadShift = 1000;  // heads and engines have no display options and no filter row
constexpr int kHeadShrink = 950;

}  // namespace

// A press that is dragged off the label before the button is let go does not count as a click.
void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit Clicked();
}

// The order matters: the model is made first because the handlers use it, Build reads the file
// kind and makes the controls, Load fills the view, and Render then needs both. Registration comes
// last, so the stack's activation callback finds a finished dialog.
Rtrvfile::Rtrvfile(AppState& app, Prompt& prompt, ScreenStack& stack, const LibraryDialogHooks& hooks,
                   QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      app_(app), stack_(stack), hooks_(hooks) {
    setObjectName("Rtrvfile");
    // Closing the window also deletes it, so a pointer to the dialog must not be used after it
    // closes; closeEvent changes this while a command runs.
    setAttribute(Qt::WA_DeleteOnClose);
    OpenDialogCallbacks callbacks;
    callbacks.ShowFilter = hooks_.ShowFilter;
    callbacks.ShowHelp = hooks_.ShowHelp;
    callbacks.ShowTip = hooks_.ShowTip;
    callbacks.FileOpened = hooks_.FileOpened;
    callbacks.RunComparison = hooks_.RunComparison;
    callbacks.RunCopy = [this](const std::string& caption, CopyProgress& progress, const std::function<void()>& work) {
        RunCopyWithProgress(this, caption, progress, work);
    };
    // Without file hooks the empty member no_file_hooks_ is used. It is declared before model_, so
    // it is destroyed after the model.
    model_ = std::make_unique<OpenDialogModel>(app_, prompt, hooks_.file ? *hooks_.file : no_file_hooks_, callbacks);
    Build();
    model_->Load();
    Render();
    // Activated again, the dialog is for the kind of file it was opened for (its size and buttons are
    // laid out for it), whatever another screen asked for meanwhile (the main window's commands ask
    // for a test).
    stack_.Register(
        this,
        [this]() {
            app_.fileio.FileKind = kind_;
            Do([this]() { model_->Activate(); });
        },
        [this]() { model_->Deactivate(); });
}

// Removes the callbacks registered in the constructor, which capture this and must not outlive the
// window.
Rtrvfile::~Rtrvfile() { stack_.Unregister(this); }

void Rtrvfile::Build() {
    // Taken once, since the layout below depends on it; the activation callback puts the same
    // value back into the shared state.
    kind_ = app_.fileio.FileKind;
    const bool test = kind_ == kFileTest;
    const int shift = test ? 0 : kHeadShift;
    // A test gets a height of 5880 twips, other kinds 5880 - 950 = 4930.
    setFixedSize(TwipsToPixels(9240), TwipsToPixels(test ? 5880 : 5880 - kHeadShrink));
    move(TwipsToPixels(500), y());
    // The dialog's small bold face (labels plain), sized to its fixed layout.
    QFont bold = font();
    // Set before the child controls exist, so they start from this font; PlainLabel and the
    // headings below change copies of it.
    bold.setPointSizeF(8);
    bold.setBold(true);
    setFont(bold);

    panel3d3_ = Panel(this, "Panel3D3");
    panel3d3_->setGeometry(Twips(120, 120, 4455, 255));

    list2_ = new QListWidget(this);
    list2_->setObjectName("List2");
    list2_->setGeometry(Twips(120, 480, 4455, 3540));
    // A file is chosen when the user selects it (a click, the arrow keys, typing its name), not when
    // the list merely puts its cursor on the first row as it takes the focus.
    connect(list2_, &QListWidget::itemSelectionChanged, this, [this]() {
        // Render selects rows too and so raises this same signal; the rendering_ test keeps that
        // from reaching the model as a choice by the user.
        const int row = SelectedRow(list2_);
        if (!rendering_ && row >= 0) Do([this, row]() { model_->List2Click(row); });
    });
    // The first click of the pair has already gone through List2Click and a Render. The row number
    // is read before Do, because the command may rebuild the list and destroy the item.
    connect(list2_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        const int row = list2_->row(item);
        Do([this, row]() { model_->List2DblClick(row); });
    });
    // Enter in the list opens the chosen file, as a double click does.
    list2_->installEventFilter(this);

    const char* option_captions[] = {"List All Files by File Name", "List by File Name (include Head #)",
                                     "List by Head # (include File Name)"};
    for (int i = 0; i < 3; ++i) {
        options_[i] = new QRadioButton(option_captions[i], this);
        options_[i]->setObjectName(QString("Option3D1(%1)").arg(i));
        options_[i]->setGeometry(Twips(120, 4080 + 240 * i, 4455, 240));
        // The clicked signal is not raised by setChecked, so only the user's choice gets here, not
        // the one Render makes.
        connect(options_[i], &QRadioButton::clicked, this, [this, i]() {
            if (!rendering_) Do([this, i]() { model_->OptionClick(i); });
        });
    }

    label5_ = new LinkLabel(this);
    label5_->setObjectName("Label5");
    label5_->setGeometry(Twips(360, 4800, 4095, 375));
    label5_->setWordWrap(true);
    label5_->setCursor(Qt::PointingHandCursor);
    connect(label5_, &LinkLabel::Clicked, this, [this]() { Do([this]() { model_->Filter(); }); });

    // The index is the number in the control's name and its place in commands_, whose slot 0 stays
    // empty. Buttons with moves set go up by shift when the file is no test: Open then sits at
    // 5160 - 1000 = 4160. Filter and Advanced do not move, as Render shows them only with the test
    // controls.
    struct ButtonDef {
        int index;
        const char* caption;
        int x, y;
        bool moves;
    } buttons[] = {{1, "Open", 120, 5160, true},  {6, "Filter (find)", 1560, 5160, false},
                   {5, "Advanced", 3000, 5160, false}, {4, "Cancel", 120, 5520, true},
                   {3, "Help", 1560, 5520, true},  {2, "Delete", 3000, 5520, true}};
    for (const ButtonDef& b : buttons) {
        auto* button = new QPushButton(b.caption, this);
        button->setObjectName(QString("Command%1").arg(b.index));
        button->setGeometry(Twips(b.x, b.y - (b.moves ? shift : 0), kButtonWidth, kButtonHeight));
        button->setAutoDefault(false);
        commands_[b.index] = button;
    }
    connect(commands_[1], &QPushButton::clicked, this, [this]() { Do([this]() { model_->Open(); }); });
    connect(commands_[2], &QPushButton::clicked, this, [this]() { Do([this]() { model_->DeleteFile(); }); });
    connect(commands_[3], &QPushButton::clicked, this, [this]() { Do([this]() { model_->Help(); }); });
    // Cancel does not go through Do: close leads to closeEvent, which unloads the model, the same
    // path as the title bar's button and Esc.
    connect(commands_[4], &QPushButton::clicked, this, [this]() { close(); });
    connect(commands_[5], &QPushButton::clicked, this, [this]() { Do([this]() { model_->Advanced(); }); });
    connect(commands_[6], &QPushButton::clicked, this, [this]() { Do([this]() { model_->Filter(); }); });

    panel3d2_ = Panel(this, "Panel3D2");
    panel3d2_->setGeometry(Twips(4680, 120, 4455, 255));

    auto* preview = new QFrame(this);
    panel3d1_ = preview;
    preview->setObjectName("Panel3D1");
    preview->setFrameShape(QFrame::Panel);
    preview->setFrameShadow(QFrame::Sunken);
    preview->setGeometry(Twips(4680, 480, 4455, 3135));
    label6_ = PlainLabel(preview, "Label6");
    label6_->setGeometry(Twips(120, 60, 4215, 450));
    QFont heading = label6_->font();
    heading.setBold(true);
    label6_->setFont(heading);
    label1_ = PlainLabel(preview, "Label1");
    label1_->setGeometry(Twips(120, 540, 2000, 1200));
    label3_ = PlainLabel(preview, "Label3");
    label3_->setGeometry(Twips(2160, 540, 2175, 1200));
    text1_ = new QPlainTextEdit(preview);
    text1_->setObjectName("Text1");
    text1_->setReadOnly(true);
    text1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text1_->setGeometry(Twips(120, 1770, 4215, 1305));
    QFont plain = text1_->font();
    plain.setBold(false);
    text1_->setFont(plain);

    frame3d1_ = new QGroupBox(this);
    frame3d1_->setObjectName("Frame3D1");
    frame3d1_->setGeometry(Twips(4680, 3720, 4455, 2140));
    list1_ = new QListWidget(frame3d1_);
    list1_->setObjectName("List1");
    list1_->setGeometry(Twips(120, 270, 2775, 1590));
    list1_->setContextMenuPolicy(Qt::CustomContextMenu);
    // Row -1, which clearing the list produces, is dropped here; the right button's handler does
    // pass it on.
    connect(list1_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!rendering_ && row >= 0) Do([this, row]() { model_->List1Click(row); });
    });
    connect(list1_, &QListWidget::customContextMenuRequested, this, [this](const QPoint& pos) { List1RightClick(pos); });
    label4_ = PlainLabel(frame3d1_, "Label4");
    label4_->setGeometry(Twips(2925, 240, 1470, 1290));
    QFont tip = label4_->font();
    tip.setPointSizeF(7);
    label4_->setFont(tip);
    const char* small_captions[] = {"Delete", "Add"};
    for (int i = 0; i < 2; ++i) {
        command7_[i] = new QPushButton(small_captions[i], frame3d1_);
        command7_[i]->setObjectName(QString("Command7(%1)").arg(i));
        command7_[i]->setGeometry(Twips(2925 + 735 * i, 1560, 705, 285));
        command7_[i]->setAutoDefault(false);
    }
    connect(command7_[0], &QPushButton::clicked, this, [this]() { Do([this]() { model_->DeleteCategory(); }); });
    connect(command7_[1], &QPushButton::clicked, this, [this]() { Do([this]() { model_->AddNewCategory(); }); });
    label7_ = PlainLabel(frame3d1_, "Label7");
    label7_->setGeometry(Twips(120, 1860, 4215, 255));

    mnu_file_ = new QMenu("File", this);
    mnu_file_->setObjectName("mnuFile");
    struct MenuDef {
        const char* name;
        const char* caption;
        // The model method the entry runs. With nullptr the entry gets no handler, and choosing it
        // just closes the menu.
        void (OpenDialogModel::*action)();
    } items[] = {{"mnuDelete", "Delete", &OpenDialogModel::DeleteCategory},
                 {"mnuAdd", "Add New", &OpenDialogModel::AddNewCategory},
                 {"mnuCopy", "Make Copy", &OpenDialogModel::CopyCategory},
                 {"mnuRename", "Rename", &OpenDialogModel::RenameCategory},
                 {"mnuPopupClose", "Close This Menu", nullptr}};
    for (const MenuDef& item : items) {
        QAction* action = mnu_file_->addAction(item.caption);
        action->setObjectName(item.name);
        if (item.action) {
            // Copied out of the local array, which is gone by the time the entry is chosen.
            auto fn = item.action;
            connect(action, &QAction::triggered, this, [this, fn]() { Do([this, fn]() { (model_.get()->*fn)(); }); });
        }
    }
}

template <typename F>
void Rtrvfile::Do(F&& action) {
    // Events that arrive after the close has begun are dropped, since the model is already
    // unloaded.
    if (closing_) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // A count and not a flag, because an action that waits can let another command start inside
    // it. If the dialog closes in the inner one, the count falls from 2 to 1 and nothing is
    // deleted; the outer one brings it to 0 and deletes.
    ++commands_running_;
    action();
    --commands_running_;
    QApplication::restoreOverrideCursor();
    if (closing_) {
        // Reading the flag also clears it, so deletion is asked for once. deleteLater leaves the
        // object alive until control is back in the event loop, past the signal handler that
        // called Do.
        if (commands_running_ == 0 && std::exchange(delete_when_done_, false)) deleteLater();
        return;
    }
    // The result is shown before the close is looked at. After close the dialog may be due for
    // deletion, so nothing follows it here.
    Render();
    if (model_->CloseRequested()) close();
}

// Copies the whole view into the controls, whatever the last action changed. The selection
// handlers test rendering_, so the flag must cover every change made here.
void Rtrvfile::Render() {
    const OpenDialogView& v = model_->View();
    rendering_ = true;
    setWindowTitle(ToQt(v.Caption));

    panel3d3_->setText(ToQt(v.Panel3D3));
    SetTextColor(panel3d3_, v.Panel3D3Red ? kLightRed : QColor(Qt::black));
    FillList(list2_, v.List2, v.List2Index);
    for (int i = 0; i < 3; ++i) {
        // The checked button of an exclusive set ignores setChecked(false); it is the call with
        // true, for the button matching ListMode, that moves the mark.
        options_[i]->setChecked(v.ListMode == i);
        options_[i]->setVisible(v.TestControls);
    }
    label5_->setText(ToQt(v.Label5));
    SetTextColor(label5_, v.Label5Red ? kLightRed : QColor(Qt::black));
    label5_->setVisible(v.Label5Visible);

    commands_[2]->setVisible(v.DeleteVisible);
    commands_[3]->setEnabled(v.HelpAvailable);
    commands_[5]->setVisible(v.TestControls);
    commands_[6]->setVisible(v.TestControls);
    commands_[6]->setEnabled(v.FilterAvailable);
    label5_->setEnabled(v.FilterAvailable);

    panel3d2_->setText(ToQt(v.Panel3D2));
    label6_->setText(ToQt(v.Label6));
    label1_->setText(ToQt(v.Label1));
    label3_->setText(ToQt(v.Label3));
    // The text is replaced only when it differs, as setPlainText would move the reader back to the
    // top after each command. The comparison uses the converted text, the form that was put into
    // the box.
    if (const QString comments = KeepNumbersWhole(ToQt(v.Text1)); BoxText(text1_) != comments)
        text1_->setPlainText(comments);

    frame3d1_->setVisible(v.TestControls);
    frame3d1_->setTitle(ToQt(v.Frame3D1));
    FillList(list1_, v.List1, v.List1Index);
    label4_->setText(ToQt(v.Label4));
    label7_->setText(ToQt(v.Label7));
    rendering_ = false;
}

void Rtrvfile::List1RightClick(const QPoint& pos) {
    // The point is in the coordinates of the list's viewport, as indexAt expects and as
    // mapToGlobal is given below.
    const QModelIndex at = list1_->indexAt(pos);
    const int row = at.isValid() ? at.row() : -1;
    Do([this, row]() { model_->List1Click(row); });
    // The command may have closed the dialog, and then no menu may come up. The menu comes after
    // List1Click, so its entries act on the category just picked.
    if (!closing_) mnu_file_->popup(list1_->viewport()->mapToGlobal(pos));
}

void Rtrvfile::CompletePendingOpen() {
    // Going through Do shows the result and closes the dialog if the model has finished; once the
    // dialog is closing, the call does nothing.
    Do([this]() { model_->CompletePendingOpen(); });
}

void Rtrvfile::ShowScreen() {
    show();
    raise();
    activateWindow();
    stack_.Activate(this);
}

void Rtrvfile::closeEvent(QCloseEvent* event) {
    // The flag is set before Unload, so that a command or a second close arriving during it
    // neither reaches the model nor unloads it twice.
    if (!closing_) {
        closing_ = true;
        model_->Unload();
    }
    event->accept();
    // Closed while a command of it runs (the double click that opens a file, whose waits let the
    // user close the dialog): it is deleted once the command is over, not under the list's own
    // handling of the click.
    if (commands_running_ > 0 && testAttribute(Qt::WA_DeleteOnClose)) {
        // Qt looks at this attribute after the handler returns, so clearing it here still prevents
        // the deletion; Do takes over through delete_when_done_.
        setAttribute(Qt::WA_DeleteOnClose, false);
        delete_when_done_ = true;
    }
    // Out of sight before the screen under it takes over: its activation may put up a box (a
    // graph naming the tests it has no room for), which must not stand over this dialog.
    hide();
    stack_.Closed(this);
}

bool Rtrvfile::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list2_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Enter on the number pad carries KeypadModifier, so that one is ignored; with Shift, Ctrl
        // or Alt the key goes on to the list.
        if (enter && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            // Repeats from a key held down are swallowed without running anything, so one press
            // opens at most once.
            if (!key->isAutoRepeat()) {
                const int row = SelectedRow(list2_);
                if (row >= 0)
                    Do([this, row]() { model_->List2DblClick(row); });
                else
                    Do([this]() { model_->Open(); });  // says that a file must be chosen first
            }
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The window is a plain QWidget with a dialog's frame, so it lacks the Esc handling of QDialog and
// does it here.
void Rtrvfile::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace corvanta
