/*
 * Lets the user type axis limits and switch automatic scaling, then has the graph redrawn.
 * LoadAndShow fills view_ from the application state and puts its texts into the boxes, ReadBoxes
 * copies the boxes back before a step that needs them, and Sync shows the rest of view_. A box is
 * checked when the focus leaves it, and OK applies the limits together. The ways of closing meet
 * in CloseDialog, which stores the typed texts even when OK was not used.
 */
#include "graph/ui/grphscal.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "model/range_latch.h"
#include "platform/screen_stack.h"
#include "platform/text_codec.h"

namespace corvanta {

namespace {
// A pixel is 15 twips (1440 to the inch at 96 pixels per inch). The division drops the remainder,
// so Px(340) is 22.
int Px(int twips) { return twips / 15; }
}  // namespace

grphscal::grphscal(AppState& state, Prompt& prompt, ScreenStack& stack, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      state_(state),
      prompt_(prompt),
      stack_(stack) {
    setObjectName("grphscal");
    setWindowTitle("Graph Scales");
    // 10800 twips rather than 8175: the installed fonts run wider than the captions were laid out for.
    setFixedSize(Px(10800), Px(2700));
    setAttribute(Qt::WA_DeleteOnClose);
    const char* frames[3] = {"Recorded Data (CFM, Swirl, etc)", "Calculated Engine Data", "Port Velocity"};
    std::array<QGroupBox*, 3> boxes{};
    const int frame_w = Px(3500);
    for (int f = 0; f < 3; ++f) {
        boxes[static_cast<size_t>(f)] = new QGroupBox(frames[f], this);
        boxes[static_cast<size_t>(f)]->setObjectName(QString("Frame3D3(%1)").arg(f));
        boxes[static_cast<size_t>(f)]->setGeometry(Px(60) + f * (frame_w + Px(60)), Px(60), frame_w, Px(1700));
    }
    const auto& defs = ScaleBoxDefs();
    for (int i = 0; i < kScaleBoxes; ++i) {
        // Boxes 0 to 3 go to the first frame, 4 to 7 to the second and the rest to the third: box
        // 6 is row 2 of the second frame.
        const int f = i < 4 ? 0 : i < 8 ? 1 : 2;
        const int row = i < 8 ? i % 4 : i - 8;
        QGroupBox* box = boxes[static_cast<size_t>(f)];
        auto* panel = new QLabel(defs[static_cast<size_t>(i)].caption, box);
        panel->setObjectName(QString("Panel3D1(%1)").arg(i));
        panel->setGeometry(Px(90), Px(300) + row * Px(340), Px(2400), Px(285));
        auto* edit = new QLineEdit(box);
        edit->setObjectName(QString("Text1(%1)").arg(i));
        edit->setGeometry(Px(2520), Px(300) + row * Px(340), Px(900), Px(285));
        edit->installEventFilter(this);
        panel_[static_cast<size_t>(i)] = panel;
        text_[static_cast<size_t>(i)] = edit;
    }
    preview_ = new QLabel(boxes[2]);
    preview_->setObjectName("Label1");
    preview_->setFrameShape(QFrame::Box);
    preview_->setWordWrap(true);
    QFont regular = preview_->font();
    regular.setBold(false);
    preview_->setFont(regular);
    preview_->setGeometry(Px(90), Px(1000), frame_w - Px(180), Px(600));
    const char* captions[3] = {"OK", "Turn AutoScaling ON (computer picks scales)",
                               "Turn AutoScaling OFF (use specs given above)"};
    buttons_[0] = new QPushButton(captions[0], this);
    buttons_[0]->setGeometry(Px(60), Px(1820), Px(2000), Px(780));
    buttons_[1] = new QPushButton(captions[1], this);
    buttons_[1]->setGeometry(Px(2200), Px(1820), Px(8500), Px(360));
    buttons_[2] = new QPushButton(captions[2], this);
    buttons_[2]->setGeometry(Px(2200), Px(2220), Px(8500), Px(360));
    for (int i = 0; i < 3; ++i) buttons_[static_cast<size_t>(i)]->setObjectName(QString("Command1(%1)").arg(i));
    connect(buttons_[0], &QPushButton::clicked, this, [this]() { Ok(); });
    connect(buttons_[1], &QPushButton::clicked, this, [this]() { AutoScaling(true); });
    connect(buttons_[2], &QPushButton::clicked, this, [this]() { AutoScaling(false); });
    // The close is posted to the event loop because CloseDialog calls the stack, which would
    // otherwise happen inside the stack's own callback. With this as the timer's context, a dialog
    // deleted meanwhile is not called.
    stack_.Register(this, []() {}, [this]() {
        if (state_.ChildFormUp != 1) QTimer::singleShot(0, this, [this]() { CloseDialog(); });
    });
}

grphscal::~grphscal() { stack_.Unregister(this); }

void grphscal::LoadAndShow() {
    view_ = OpenGraphScales(state_);
    for (size_t i = 0; i < kScaleBoxes; ++i) text_[i]->setText(ToQt(view_.text[i]));
    Sync();
    show();
    raise();
    activateWindow();
    stack_.Activate(this);
}

void grphscal::ReadBoxes() {
    for (size_t i = 0; i < kScaleBoxes; ++i) view_.text[i] = FromQt(text_[i]->text());
}

void grphscal::Sync() {
    for (int i = 0; i < kScaleBoxes; ++i) {
        text_[static_cast<size_t>(i)]->setEnabled(view_.enabled[static_cast<size_t>(i)]);
        panel_[static_cast<size_t>(i)]->setEnabled(view_.enabled[static_cast<size_t>(i)]);
    }
    preview_->setVisible(view_.preview_visible);
    preview_->setText(ToQt(view_.preview));
    buttons_[1]->setEnabled(view_.auto_on_enabled);
    buttons_[2]->setEnabled(view_.auto_off_enabled);
}

void grphscal::AutoScaling(bool on) {
    ReadBoxes();
    // The choice enters the shared state at once, without waiting for OK.
    state_.graphscreen.FullView = on ? 1 : 0;
    ShowScalePreview(state_, view_);
    Sync();
}

void grphscal::Ok() {
    ReadBoxes();
    // When the limits are refused, the dialog stays open with the typed texts and nothing is
    // repainted.
    if (!ApplyGraphScales(state_, view_, prompt_)) return;
    emit Repaint();
    CloseDialog();
}

// Returns true when the text of box i was refused and replaced by the text it had on entry; an
// empty box passes unchecked. If the box held 100 and a typed 9999 is refused, the warning appears
// and 100 comes back.
bool grphscal::LeaveBox(int i) {
    QLineEdit* e = text_[static_cast<size_t>(i)];
    std::string t = FromQt(e->text());
    if (t.empty()) return false;
    const auto message = CheckScaleBox(i, t);
    e->setText(ToQt(t));
    if (!message) return false;
    // The message box takes the focus and gives it back; without this flag those events could
    // start a second check or overwrite old_text_ with the refused text.
    checking_ = true;
    prompt_.Message(*message, "Warning", Buttons::OK, Icon::Exclamation);
    // The latch lasts for the focus's way back into the box, no longer.
    const RangeWarnedKeeper keeper(state_.RangeWarned);
    state_.RangeWarned = -1;
    e->setText(old_text_);
    // Cleared before setFocus, so that the returning FocusIn records the restored text and selects
    // it.
    checking_ = false;
    if (e->isEnabled()) e->setFocus();
    return true;
}

bool grphscal::eventFilter(QObject* watched, QEvent* event) {
    for (int i = 0; i < kScaleBoxes; ++i) {
        QLineEdit* e = text_[static_cast<size_t>(i)];
        if (watched != e) continue;
        if (event->type() == QEvent::FocusIn && !checking_) {
            old_text_ = e->text();
            e->setSelection(0, 30);
        } else if (event->type() == QEvent::FocusOut && !checking_) {
            LeaveBox(i);
        } else if (event->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(event);
            // The move takes the focus away, so the box is checked on the way out; returning true
            // keeps the key from the line edit.
            if (k->key() == Qt::Key_Up) {
                focusNextPrevChild(false);
                return true;
            }
            if (k->key() == Qt::Key_Down || k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                focusNextPrevChild(true);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void grphscal::CloseDialog() {
    // OK, the stack and closeEvent can each arrive here; the flag makes the store and the stack
    // call happen once.
    if (closed_) return;
    closed_ = true;
    ReadBoxes();
    StoreScaleInputs(state_, view_);
    hide();
    stack_.Closed(this);
    // OK and the stack get here without close(), so WA_DeleteOnClose does not act for them.
    // Deletion is deferred because a button's signal may still be running.
    deleteLater();
}

void grphscal::closeEvent(QCloseEvent* event) {
    CloseDialog();
    event->accept();
}

}  // namespace corvanta
