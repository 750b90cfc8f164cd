/*
 * Lets the user edit line colours in combo boxes and writes them to the shared state only on OK;
 * Cancel, Esc and the title bar's close leave the state alone. The constructor builds the widgets
 * and fills them from the state, then ShowSchemeColors copies the stored row of the chosen back
 * colour into the 48 lists and UpdateColorPanel paints them. FillingColors is 1 while code fills
 * the lists, so that their change signals do not set off more work. One event filter handles
 * focus, keys and clicks for the child widgets, and remembers which list a clicked colour sample
 * goes to.
 */
#include "graph/ui/frmGraphColors.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>

#include "model/graph_colors.h"
#include "platform/colour_table.h"
#include "platform/screen_stack.h"

namespace corvanta {

namespace {
// Twips to pixels at 15 to the pixel, dropping the remainder: 7905 gives 527, and 1900 gives 126.
int Px(int twips) { return twips / 15; }

// Widgets draw their text with different palette roles, labels with WindowText and buttons with
// ButtonText, so the three are set together. palette() is worked on as a copy and takes effect
// only through setPalette.
void SetTextColour(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::Text, c);
    p.setColor(QPalette::ButtonText, c);
    w->setPalette(p);
}

// The background counterpart of SetTextColour. Without autoFillBackground a plain label would not
// paint its Window colour.
void SetBackColour(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    p.setColor(QPalette::Base, c);
    p.setColor(QPalette::Button, c);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}
}  // namespace

frmGraphColors::frmGraphColors(AppState& state, ScreenStack& stack, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      state_(state),
      stack_(stack) {
    setObjectName("frmGraphColors");
    setWindowTitle("User Specified Graph Colors");
    setFixedSize(Px(7905), Px(6000));
    setAttribute(Qt::WA_DeleteOnClose);

    auto* general = new QGroupBox("General Color Choices", this);
    general->setObjectName("Frame3D1(0)");
    general->setGeometry(Px(120), Px(60), Px(7665), Px(1260));
    auto* use_caption = new QLabel("Use User Specified Colors", general);
    use_caption->setObjectName("SpecName(50)");
    use_caption->setGeometry(Px(120), Px(300), Px(2000), Px(285));
    use_ = new QComboBox(general);
    use_->setObjectName("cmbSpecData(50)");
    use_->setGeometry(Px(2160), Px(280), Px(900), Px(315));
    auto* back_caption = new QLabel("Background Color", general);
    back_caption->setObjectName("SpecName(51)");
    back_caption->setGeometry(Px(120), Px(760), Px(2000), Px(285));
    back_ = new QComboBox(general);
    back_->setObjectName("cmbSpecData(51)");
    back_->setGeometry(Px(2160), Px(740), Px(1300), Px(315));
    // Two rows of eight samples: i = 9 is column 1, row 1, at x = 246 + 32 = 278 and y = 20 + 30 =
    // 50. A label has no clicked signal, so the event filter catches the mouse.
    for (int i = 0; i < 16; ++i) {
        auto* s = new QLabel(QString(" %1").arg(i), general);
        s->setObjectName(QString("Label1(%1)").arg(i));
        s->setGeometry(Px(3700) + (i % 8) * Px(480), Px(300) + (i / 8) * Px(460), Px(440), Px(360));
        s->installEventFilter(this);
        samples_[static_cast<size_t>(i)] = s;
    }
    auto* frame = new QGroupBox("&Color Codes for Individual Graph Lines", this);
    frame->setObjectName("Frame3D1(1)");
    frame->setGeometry(Px(120), Px(1380), Px(7665), Px(3900));
    for (int i = 0; i < 48; ++i) {
        const int col = i / 12, row = i % 12;
        auto* name = new QLabel(QString("Line %1").arg(i + 1), frame);
        name->setObjectName(QString("SpecName(%1)").arg(i));
        name->setGeometry(Px(120) + col * Px(1900), Px(280) + row * Px(300), Px(800), Px(285));
        auto* list = new QComboBox(frame);
        list->setObjectName(QString("cmbSpecData(%1)").arg(i));
        list->setGeometry(Px(920) + col * Px(1900), Px(270) + row * Px(300), Px(800), Px(300));
        list->installEventFilter(this);
        names_[static_cast<size_t>(i)] = name;
        lines_[static_cast<size_t>(i)] = list;
        connect(list, qOverload<int>(&QComboBox::currentIndexChanged), this, [this]() {
            if (FillingColors == 0) UpdateColorPanel();
        });
    }
    const char* captions[4] = {"OK", "Cancel", "Help", "Load Default Colors"};
    for (int i = 0; i < 4; ++i) {
        auto* b = new QPushButton(captions[i], this);
        b->setObjectName(QString("Command1(%1)").arg(i));
        b->setGeometry(Px(120) + i * Px(1950), Px(5400), Px(1800), Px(450));
        b->installEventFilter(this);
        buttons_[static_cast<size_t>(i)] = b;
    }
    // The focus button: out of sight, it takes the focus of a click on a frame.
    focus_sink_ = new QPushButton(this);
    focus_sink_->setObjectName("Command2");
    focus_sink_->setGeometry(Px(-400), Px(5400), Px(300), Px(450));
    // NoFocus keeps the button out of the Tab order, while setFocus called from code still reaches
    // it.
    focus_sink_->setFocusPolicy(Qt::NoFocus);
    // Keys and clicks of the lists, their caption panels and the frames.
    frames_ = {general, frame};
    // The lists numbered 50 and 51 must be the first two entries, because SpecName finds their
    // captions at i - 50.
    list_captions_ = {{use_caption, use_}, {back_caption, back_}};
    for (size_t i = 0; i < 48; ++i) list_captions_.push_back({names_[i], lines_[i]});
    for (QGroupBox* f : frames_) f->installEventFilter(this);
    for (const auto& [caption, list] : list_captions_) {
        caption->installEventFilter(this);
        // The line lists were given this filter above already; Qt moves a repeated filter instead
        // of adding it twice, so an event still arrives once.
        list->installEventFilter(this);
    }
    buttons_[2]->setEnabled(false);  // until a help window is given
    connect(buttons_[2], &QPushButton::clicked, this, [this]() {
        if (!show_help_) return;
        // Set before the help window opens, so that the stack callback below does not close this
        // dialog when help comes up.
        state_.ChildFormUp = 1;
        show_help_();
    });
    connect(buttons_[0], &QPushButton::clicked, this, [this]() { Ok(); });
    connect(buttons_[1], &QPushButton::clicked, this, [this]() { CloseDialog(); });
    // Esc anywhere in the dialog is Cancel (an open list closes its own drop-down first).
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    esc->setContext(Qt::WidgetWithChildrenShortcut);
    connect(esc, &QShortcut::activated, this, [this]() { buttons_[1]->click(); });
    connect(buttons_[3], &QPushButton::clicked, this, [this]() { LoadDefaultColors(); });
    connect(use_, qOverload<int>(&QComboBox::currentIndexChanged), this, [this]() {
        if (FillingColors == 0) UpdateColorPanel();
    });
    // ShowSchemeColors mutes the 48 lists while it refills them, so one repaint follows here in
    // place of one for each changed line. The repaint also runs during the load below, where the
    // line lists are still empty and keep their text colour.
    connect(back_, qOverload<int>(&QComboBox::currentIndexChanged), this, [this]() {
        if (FillingColors == 0) ShowSchemeColors();
        UpdateColorPanel();
    });
    // The first callback clears ChildFormUp; the second closes the dialog unless ChildFormUp is 1.
    // The zero timer puts the close off until control is back in the event loop, outside the
    // stack's own call, and is dropped if the dialog is destroyed first.
    stack_.Register(this, [this]() { state_.ChildFormUp = 0; }, [this]() {
        if (state_.ChildFormUp != 1) QTimer::singleShot(0, this, [this]() { CloseDialog(); });
    });

    // Load.
    FillingColors = 1;
    use_->addItems({"No", "Yes"});
    use_->setCurrentIndex(state_.prefs.UseOwnColors == 1 ? 1 : 0);
    back_->addItems({"Black", "White", "Light Gray"});
    const int back = state_.config.GraphBackColor;
    // A stored 0 selects Black and 7 Light Gray; other values, 15 among them, select White.
    back_->setCurrentIndex(back == 0 ? 0 : back == 7 ? 2 : 1);
    for (int i = 0; i < 16; ++i) SetTextColour(samples_[static_cast<size_t>(i)], QBColor(i));
    for (QComboBox* list : lines_)
        for (int c = 0; c < 16; ++c) list->addItem(QString(" %1").arg(c));
    // Undoes the automatic choice of entry 0, so a line whose stored colour is outside 0 to 15
    // shows as empty and not as colour 0.
    for (QComboBox* list : lines_) list->setCurrentIndex(-1);
    // Must come before the next call, which returns at once while the flag is 1.
    FillingColors = 0;
    ShowSchemeColors();
    UpdateColorPanel();
}

frmGraphColors::~frmGraphColors() { stack_.Unregister(this); }

// An empty function greys the button again, and the click handler tests for it as well.
void frmGraphColors::SetHelp(std::function<void()> show_help) {
    show_help_ = std::move(show_help);
    buttons_[2]->setEnabled(static_cast<bool>(show_help_));
}

void frmGraphColors::LoadAndShow() {
    // OK takes the focus, where it is seen and Enter presses it; no list has the focus at first, so a
    // colour sample clicked first goes to line 1.
    buttons_[0]->setFocus(Qt::OtherFocusReason);
    show();
    raise();
    activateWindow();
    stack_.Activate(this);
}

// 0 to 47 are the line captions, 50 and 51 the first two entries of list_captions_; 48, 49 and the
// rest give null.
QLabel* frmGraphColors::SpecName(int i) const {
    if (i >= 0 && i < 48) return names_[static_cast<size_t>(i)];
    if (i == 50 || i == 51) return list_captions_[static_cast<size_t>(i - 50)].first;
    return nullptr;
}

// Row of GraphColor for the chosen back colour: Black 1, White 2, Light Gray 3. With nothing
// chosen it is 0, which the callers bring into range.
int frmGraphColors::SchemeOfList() const { return back_->currentIndex() + 1; }

// The reverse of the choice made at load: Black 0, Light Gray 7, and 15 for White or no choice.
int frmGraphColors::BackOfList() const {
    const int i = back_->currentIndex();
    return i == 0 ? 0 : i == 2 ? 7 : 15;
}

void frmGraphColors::ShowSchemeColors() {
    if (FillingColors == 1) return;
    FillingColors = 1;
    const auto& row = state_.prefs.GraphColor[static_cast<size_t>(std::clamp(SchemeOfList(), 1, 3))];
    for (int line = 1; line <= 48; ++line) {
        const int c = row[static_cast<size_t>(line)];
        // A stored value outside 0 to 15 leaves the list as it was.
        if (c >= 0 && c <= 15) lines_[static_cast<size_t>(line - 1)]->setCurrentIndex(c);
    }
    FillingColors = 0;
}

// Repaints from what the lists show now, not from the stored state, so unsaved choices are seen at
// once. With "No" chosen the line lists are greyed but still take their colours; a list without a
// choice (-1) keeps its text colour.
void frmGraphColors::UpdateColorPanel() {
    const bool enabled = use_->currentIndex() != 0;
    const int b = back_->currentIndex();
    const QColor back = b == 0 ? QBColor(0) : b == 1 ? QBColor(15) : QBColor(7);
    for (QLabel* s : samples_) SetBackColour(s, back);
    for (int i = 0; i < 48; ++i) {
        QComboBox* list = lines_[static_cast<size_t>(i)];
        names_[static_cast<size_t>(i)]->setEnabled(enabled);
        list->setEnabled(enabled);
        SetBackColour(list, back);
        const int c = list->currentIndex();
        if (c >= 0 && c <= 15) SetTextColour(list, QBColor(c));
    }
}

// Only the row of the back colour on show is written; the other two rows stay as they were. An
// empty list stores -1, which ShowSchemeColors skips next time.
void frmGraphColors::Ok() {
    Preferences& p = state_.prefs;
    p.UseOwnColors = use_->currentIndex() == 1 ? 1 : 0;
    const int scheme = SchemeOfList() == 1 ? 1 : SchemeOfList() == 3 ? 3 : 2;
    state_.config.GraphBackColor = BackOfList();
    for (int line = 1; line <= 48; ++line)
        p.GraphColor[static_cast<size_t>(scheme)][static_cast<size_t>(line)] =
            lines_[static_cast<size_t>(line - 1)]->currentIndex();
    CloseDialog();
}

// Changes the lists only, so Cancel still drops the defaults. FillingColors is 0 here, and each
// list that changes repaints the panel through its signal.
void frmGraphColors::LoadDefaultColors() {
    const int back = BackOfList();
    for (int line = 1; line <= 48; ++line)
        lines_[static_cast<size_t>(line - 1)]->setCurrentIndex(FoldColour(CurveColorIndex(back, line)));
}

void frmGraphColors::SampleClicked(int colour) {
    // 50 or 51 means that one of the two general lists had the focus last, and a sample has no
    // line to go to.
    if (FocusedColorCombo >= 48) return;
    lines_[static_cast<size_t>(FocusedColorCombo)]->setCurrentIndex(colour);
}

bool frmGraphColors::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::FocusIn) {
        // The number is kept when the focus moves on to a button or the focus sink, so a sample
        // clicked later still reaches the last list used.
        for (int i = 0; i < 48; ++i)
            if (watched == lines_[static_cast<size_t>(i)]) FocusedColorCombo = i;
        if (watched == use_) FocusedColorCombo = 50;
        if (watched == back_) FocusedColorCombo = 51;
    }
    if (type == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (qobject_cast<QComboBox*>(watched)) {
            // Up and Down move between the fields and never change a colour; Enter moves on.
            const bool arrow = (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) &&
                               !(key->modifiers() & Qt::AltModifier);
            if (arrow || enter) {
                // Up goes back, Down and Enter go forward. Returning true keeps the key from the
                // combo box, which would change its choice; Alt with an arrow is let through and
                // can open the list.
                focusNextPrevChild(key->key() != Qt::Key_Up);
                return true;
            }
        } else if (enter) {
            // The window is a plain QWidget without QDialog's default button handling, so Enter
            // has to press the focused button here.
            for (QPushButton* b : buttons_) {
                if (watched == b && b->isEnabled()) {
                    b->click();
                    return true;
                }
            }
        }
    }
    if (type == QEvent::MouseButtonPress) {
        for (const auto& [caption, list] : list_captions_) {
            if (watched == caption) {
                // A caption acts as a handle for its list; the click is used up even when the list
                // is disabled.
                if (list->isEnabled()) list->setFocus(Qt::MouseFocusReason);
                return true;
            }
        }
        for (QGroupBox* f : frames_) {
            if (watched == f) {
                // The sink has no event filter, so FocusedColorCombo stays as it is.
                focus_sink_->setFocus(Qt::MouseFocusReason);
                return true;
            }
        }
    }
    if (type == QEvent::MouseButtonRelease) {
        for (int i = 0; i < 16; ++i) {
            if (watched == samples_[static_cast<size_t>(i)]) {
                SampleClicked(i);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmGraphColors::CloseDialog() {
    // OK, Cancel, the stack callback and closeEvent can each lead here, so the flag lets the stack
    // hear of the closing once.
    if (closed_) return;
    closed_ = true;
    hide();
    stack_.Closed(this);
    // Deferred, because this often runs inside a signal of one of the dialog's own buttons.
    deleteLater();
}

void frmGraphColors::closeEvent(QCloseEvent* event) {
    CloseDialog();
    event->accept();
}

}  // namespace corvanta
