/*
 * Holds two message dialogs. PrintScreen shows a notice, laid out from a NoticeView, as one of the
 * program's screens: it registers with the stack, activates on show, and on closing tells the
 * stack and then runs on_unload_ from the event loop. frmComma is a separate modal warning that
 * does not use the stack and hands two of its three buttons to callbacks from the caller.
 */
#include "prefs/ui/PrintScreen.h"

#include <QCloseEvent>
#include <algorithm>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "platform/grid.h"
#include "platform/screen_stack.h"
#include "platform/text_codec.h"

namespace corvanta {

namespace {
QFont BoldFont() {
    QFont bold("Liberation Sans");
    bold.setPointSizeF(8.25);
    bold.setBold(true);
    return bold;
}
}  // namespace

PrintScreen::PrintScreen(AppState& state, ScreenStack& stack, std::function<void()> on_unload, QWidget* parent)
    : QDialog(parent), state_(state), stack_(stack), on_unload_(std::move(on_unload)) {
    setObjectName("PrintScreen");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(BoldFont());
    // The notice is chosen once, at construction, so NoticeNumber must be set before. Any number
    // other than kSavingNotice gives the start-up notice.
    const NoticeView view =
        state_.NoticeNumber == kSavingNotice ? SavingNotice() : StartupNotice(state_.paths.install);
    setWindowTitle(ToQt(view.caption));
    label1_ = new QLabel(ToQt(view.text), this);
    label1_->setObjectName("Label1");
    label1_->setTextFormat(Qt::PlainText);
    label1_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label1_->setWordWrap(true);
    // The notice's lines are laid out at 160 twips each; a font with taller lines moves the button and the
    // window's bottom down by what the text needs more, so no line runs under the button.
    const int label_h = TwipsToPixels(view.label_height);
    const int text_h = label1_->heightForWidth(TwipsToPixels(6855));
    // The room for text is the distance from the label's top at 120 to the button. At 15 twips a
    // pixel, a button top of 2520 leaves 168 - 8 = 160 pixels, so a text 200 high adds 40. Without
    // a button nothing is added.
    const int extra = view.button_visible ? std::max(0, text_h - (TwipsToPixels(view.button_top) - TwipsToPixels(120))) : 0;
    label1_->setGeometry(TwipsToPixels(120), TwipsToPixels(120), TwipsToPixels(6855), label_h + extra);
    command1_ = new QPushButton("OK  (click here or just press the <space bar> to clear this screen)", this);
    command1_->setObjectName("Command1");
    command1_->setGeometry(TwipsToPixels(480), TwipsToPixels(view.button_top) + extra, TwipsToPixels(6255),
                           TwipsToPixels(375));
    command1_->setVisible(view.button_visible);
    command1_->setEnabled(view.button_visible);
    connect(command1_, &QPushButton::clicked, this, [this]() { close(); });
    setFixedSize(TwipsToPixels(view.width), TwipsToPixels(view.height) + extra);
    move(TwipsToPixels(view.left), TwipsToPixels(view.top));
    stack_.Register(this, nullptr, [this]() {
        // Closing is put off to the event loop so the window does not go away inside the stack's
        // call.
        if (!closing_) QTimer::singleShot(0, this, [this]() { close(); });
    });
}

PrintScreen::~PrintScreen() { stack_.Unregister(this); }

void PrintScreen::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // With the focus on the button the space bar presses it, as its caption promises.
    command1_->setFocus();
    stack_.Activate(this);
}

void PrintScreen::closeEvent(QCloseEvent* event) {
    event->accept();
    // A second close is accepted but does nothing more, so the stack is told and on_unload_ is
    // queued only once.
    if (closing_) return;
    closing_ = true;
    hide();
    stack_.Closed(this);
    if (on_unload_) {
        // The check runs once the notice is gone, outside the close that may be inside an
        // activation change.
        auto run = on_unload_;
        // The timer has no context object and holds its own copy of the callback, because the
        // dialog deletes itself on close and may be gone when it fires.
        QTimer::singleShot(0, [run]() { run(); });
    }
}

// No delete-on-close is set here, so closing only hides the dialog and its owner must dispose of
// it. The callbacks may be empty.
frmComma::frmComma(std::function<void()> print, std::function<void()> stop_program, QWidget* parent)
    : QDialog(parent) {
    setObjectName("frmComma");
    setWindowTitle("Critical Problem Encountered");
    setModal(true);
    setFixedSize(TwipsToPixels(7470), TwipsToPixels(5475));
    move(TwipsToPixels(1095), TwipsToPixels(975));
    auto* shape = new QFrame(this);
    shape->setObjectName("Shape1");
    shape->setGeometry(TwipsToPixels(120), TwipsToPixels(120), TwipsToPixels(7215), TwipsToPixels(4575));
    // The selector matches the object name set above; renaming the frame would lose the red
    // border.
    shape->setStyleSheet("QFrame#Shape1 { border: 4px solid red; }");
    label1_ = new QLabel(ToQt(CommaWarningText()), this);
    label1_->setObjectName("Label1");
    label1_->setTextFormat(Qt::PlainText);
    label1_->setWordWrap(true);
    label1_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label1_->setFrameShape(QFrame::Box);
    label1_->setGeometry(TwipsToPixels(240), TwipsToPixels(240), TwipsToPixels(6975), TwipsToPixels(4335));
    const char* captions[3] = {"Cancel", "Stop Program Now", "Print"};
    // Each button is 2160 wide, so the first ends at 2400 and the last at 7320, inside the
    // window's 7470.
    const int lefts[3] = {240, 2640, 5160};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QPushButton(captions[i], this);
        b->setObjectName(QString("Command1(%1)").arg(i));
        b->setGeometry(TwipsToPixels(lefts[i]), TwipsToPixels(4920), TwipsToPixels(2160), TwipsToPixels(375));
        buttons_[static_cast<size_t>(i)] = b;
    }
    connect(buttons_[0], &QPushButton::clicked, this, [this]() { close(); });
    // The callbacks are captured by value because the constructor's parameters are gone by the
    // time a button is clicked. Neither this button nor Print closes the dialog itself; only
    // Cancel does.
    connect(buttons_[1], &QPushButton::clicked, this, [stop_program]() {
        if (stop_program) stop_program();
    });
    connect(buttons_[2], &QPushButton::clicked, this, [print]() {
        if (print) print();
    });
}

}  // namespace corvanta
