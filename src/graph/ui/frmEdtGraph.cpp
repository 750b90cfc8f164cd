/*
 * Edits the new names directly in the graph screen's state, one row at a time, through a single
 * line editor below the list. EditRow says which row the editor's text belongs to, with -1 for
 * none; moving to another row, most buttons and closing first store that text and then rebuild the
 * list from the state. Code that empties or reloads the editor must therefore keep EditRow in
 * step, or the wrong text lands in a row. The screen stack activates the dialog and can ask it to
 * close.
 */
#include "graph/ui/frmEdtGraph.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>

#include "graph/graph_titles.h"
#include "platform/screen_stack.h"
#include "platform/text_codec.h"

namespace corvanta {

namespace {
// Integer division drops the remainder, so sums of converted parts can differ from a converted
// sum. The lowest buttons end at 313 - 6 + 25 = 332 pixels, inside the window's 351 - 26 + 12 =
// 337.
int Px(int twips) { return twips / 15; }

constexpr const char* kPickNote =
    "In this menu, the mouse does not work reliably at picking items from the list (except for the first pick)."
    "\r\rWe recommend you use the up and down arrow keys for picking items from the list.\r\r(This message only "
    "shown once.)";
}  // namespace

frmEdtGraph::frmEdtGraph(AppState& state, Prompt& prompt, ScreenStack& stack, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      state_(state),
      prompt_(prompt),
      stack_(stack) {
    setObjectName("frmEdtGraph");
    setWindowTitle("Edit Graph Title and Legend");
    // Tall enough for the last row of buttons.
    setFixedSize(Px(5535), Px(5265) - Px(400) + Px(180));
    setAttribute(Qt::WA_DeleteOnClose);
    auto label = [this](const char* name, const char* text, int l, int t, int w, int h) {
        auto* lab = new QLabel(text, this);
        lab->setObjectName(name);
        lab->setGeometry(Px(l), Px(t), Px(w), Px(h));
        return lab;
    };
    label("Label1(0)", "List of Std Names", 1440, 120, 1695, 255);
    label("Label2(0)", "List of New Names", 3480, 120, 1695, 255);
    list_ = new QListWidget(this);
    list_->setObjectName("List1");
    list_->setFont(QFont("Liberation Mono", 8));
    list_->setGeometry(Px(240), Px(360), Px(5175), Px(1200));
    auto* frame = new QGroupBox(this);
    frame->setObjectName("Frame3D1");
    frame->setGeometry(Px(240), Px(1640), Px(5175), Px(1000));
    auto* note = new QLabel(
        "Click on the item in the list above you want to modify.  Its Std Name and any New name appears below.  You "
        "can modify the New name. Then use the up and down arrow keys to move to the next item.",
        frame);
    note->setObjectName("Label4");
    note->setWordWrap(true);
    note->setGeometry(Px(120), Px(120), Px(4935), Px(860));
    label("Label1(1)", "Std Name Being Replaced", 240, 2660, 2415, 255);
    label("Label2(1)", "New Name to be Editted", 2880, 2660, 2415, 255);
    label3_ = label("Label3", "", 240, 2900, 2415, 285);
    label3_->setFrameShape(QFrame::Box);
    editor_ = new QLineEdit(this);
    editor_->setObjectName("Text1");
    editor_->setGeometry(Px(2880), Px(2900), Px(2415), Px(285));
    editor_->setMaxLength(25);
    editor_->installEventFilter(this);
    const char* captions[8] = {"Copy All Std to New Names", "Blank Out All New Names", "Use Std Titles",
                               "Use New Titles",            "Cancel",                  "Help",
                               "Copy Std Name to New",      "Blank Out New Name"};
    // Left and top in twips, by button number. Buttons 6 and 7 act on the picked row and stand
    // above the others, directly under the editor.
    const int places[8][2] = {{240, 3740}, {2880, 3740}, {240, 4220}, {2880, 4220},
                              {240, 4700}, {2880, 4700}, {240, 3260}, {2880, 3260}};
    for (int i = 0; i < 8; ++i) {
        auto* b = new QPushButton(captions[i], this);
        b->setObjectName(QString("Command1(%1)").arg(i));
        b->setGeometry(Px(places[i][0]), Px(places[i][1]) - Px(100), Px(2415), Px(375));
        buttons_[static_cast<size_t>(i)] = b;
        // The captured number is the case that Button runs, so captions, places and cases must
        // keep the same order.
        connect(b, &QPushButton::clicked, this, [this, i]() { Button(i); });
    }
    buttons_[5]->setEnabled(false);  // until a help window is given
    // Esc anywhere in the dialog is Cancel, as in the name editor.
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    esc->setContext(Qt::WidgetWithChildrenShortcut);
    connect(esc, &QShortcut::activated, this, [this]() { buttons_[4]->click(); });
    // A row is picked by a click or by the arrow keys in the list, not by the list taking the focus.
    connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        if (!filling_ && item) PickRow(list_->row(item));
    });
    list_->installEventFilter(this);
    // The second callback closes the dialog unless ChildFormUp is 1, as it is while help is open.
    // The zero timer puts the closing off to the event loop, because CloseDialog calls back into
    // the stack that is running this callback.
    stack_.Register(this, [this]() { OnActivate(); }, [this]() {
        if (state_.ChildFormUp != 1) QTimer::singleShot(0, this, [this]() { CloseDialog(); });
    });
}

// The registered callbacks hold this pointer, so they must not outlive the dialog.
frmEdtGraph::~frmEdtGraph() { stack_.Unregister(this); }

void frmEdtGraph::LoadAndShow() {
    show();
    raise();
    activateWindow();
    stack_.Activate(this);
}

// Starts with no row picked. Setting EditRow to -1 keeps the emptied editor from being stored as a
// blank name later.
void frmEdtGraph::OnActivate() {
    editor_->clear();
    editor_->setEnabled(false);
    EditRow = -1;
    Refill(1);
    GraphState& g = state_.graphscreen;
    // The flag lives in the program state, not in the dialog, so a dialog opened later does not
    // repeat the note.
    if (g.EdtGraphMsgShown == 0) {
        prompt_.Message(kPickNote, "", Buttons::OK);
        g.EdtGraphMsgShown = 1;
    }
}

// The mode is handed to FillNameList together with SavedNewNames: 1 on activation, 0 after a
// change to the names, 2 on Cancel.
void frmEdtGraph::Refill(int mode) {
    filling_ = true;
    // Clearing the list loses the current row, so it is noted first and set again if the new list
    // still reaches that far.
    const int current = list_->currentRow();
    const auto lines = FillNameList(state_.graphscreen, mode, SavedNewNames);
    list_->clear();
    for (const std::string& l : lines) list_->addItem(ToQt(l));
    if (current >= 0 && current < list_->count()) list_->setCurrentRow(current);
    filling_ = false;
}

// EditRow stays as it is, so storing twice writes the same text again and does no harm.
void frmEdtGraph::StoreEditedName() {
    if (EditRow == -1) return;
    NewNameOfRow(state_.graphscreen, EditRow) = FromQt(editor_->text());
    Refill(0);
}

void frmEdtGraph::PickRow(int n) {
    // The previous row's text has to be stored before the editor is loaded with the new one.
    StoreEditedName();
    const NameRow row = GetNameRow(state_.graphscreen, n);
    label3_->setText(ToQt(row.std_name));
    editor_->setEnabled(true);
    // The limit depends on the row and goes in before the text: a shorter limit left from the
    // previous row would cut the new name.
    editor_->setMaxLength(NameMaxLength(n));
    editor_->setText(ToQt(row.new_name));
    editor_->setFocus();
    EditRow = n;
    filling_ = true;
    list_->setCurrentRow(n);
    filling_ = false;
}

// Stops at the ends of the list with a beep. With 5 rows and row 4 being edited, a step of 1 gives
// 5, which is pulled back to 4, and that row is loaded again.
void frmEdtGraph::Move(int step) {
    StoreEditedName();
    if (EditRow < 0) return;
    int target = EditRow + step;
    const int last = list_->count() - 1;
    if (target > last) {
        target = last;
        QApplication::beep();
    } else if (target < 0) {
        target = 0;
        QApplication::beep();
    }
    // The text is already stored; -1 spares PickRow a second store and refill.
    EditRow = -1;
    PickRow(target);
}

void frmEdtGraph::SetHelp(std::function<void()> show_help) {
    show_help_ = std::move(show_help);
    buttons_[5]->setEnabled(static_cast<bool>(show_help_));
}

void frmEdtGraph::Button(int i) {
    GraphState& g = state_.graphscreen;
    // Help returns before the store below, so text being typed stays in the editor unchanged.
    if (i == 5) {
        if (!show_help_) return;
        // Keeps the stack's callback from closing this dialog while help is up. show_help_ must
        // return only when its window is closed, since the flag is dropped right after it.
        state_.ChildFormUp = 1;
        show_help_();
        state_.ChildFormUp = 0;
        return;
    }
    // Buttons 6 and 7 replace the editor's text and store the result themselves.
    if (i != 6 && i != 7) StoreEditedName();
    switch (i) {
        case 0: {
            const int rows = NameRowCount(g);
            for (int n = 0; n < rows; ++n) NewNameOfRow(g, n) = GetNameRow(g, n).std_name;
            Refill(0);
            label3_->clear();
            editor_->clear();
            editor_->setEnabled(false);
            // Without this, the next store would write the emptied editor over the name just
            // copied into that row.
            EditRow = -1;
            break;
        }
        case 1: {
            const int rows = NameRowCount(g);
            for (int n = 0; n < rows; ++n) NewNameOfRow(g, n).clear();
            label3_->clear();
            editor_->clear();
            editor_->setEnabled(false);
            Refill(0);
            break;
        }
        case 2:
        case 3:
            g.UseNewTitles = i == 3 ? 1 : 0;
            CloseDialog();
            break;
        case 4:
            // The typed text was stored above, so this refill has to follow that store, and
            // EditRow must be cleared before CloseDialog stores again.
            Refill(2);
            EditRow = -1;  // nothing typed is stored on the way out
            CloseDialog();
            break;
        case 6:
        case 7:
            if (EditRow == -1) return;
            editor_->setEnabled(true);
            editor_->setText(i == 6 ? label3_->text() : QString());
            editor_->setFocus();
            StoreEditedName();
            break;
        default:
            break;
    }
}

// The list is handled on key release, when the key press has already moved its current row.
// PickRow then gives the editor the focus, so further arrow presses arrive there and go through
// Move. Keys used here are swallowed by returning true.
bool frmEdtGraph::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_ && event->type() == QEvent::KeyRelease) {
        auto* k = static_cast<QKeyEvent*>(event);
        const bool arrow = k->key() == Qt::Key_Up || k->key() == Qt::Key_Down;
        if (arrow && list_->currentRow() >= 0) PickRow(list_->currentRow());
    }
    if (watched == editor_ && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Up) {
            Move(-1);
            return true;
        }
        if (k->key() == Qt::Key_Down || k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            Move(1);
            return true;
        }
        if (k->key() == Qt::Key_Escape) {
            Button(4);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Reached from buttons, the window's close box and the stack's timer; closed_ lets the work run
// once. Closing by the close box keeps the text being typed. deleteLater is needed because a
// button's click handler may still be running.
void frmEdtGraph::CloseDialog() {
    if (closed_) return;
    closed_ = true;
    StoreEditedName();
    hide();
    stack_.Closed(this);
    deleteLater();
}

void frmEdtGraph::closeEvent(QCloseEvent* event) {
    CloseDialog();
    event->accept();
}

}  // namespace corvanta
