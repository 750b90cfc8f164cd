/*
 * Shows one page of a help topic in a borderless-control dialog that is resized to fit each page's
 * text. The constructor builds the controls, registers with the screen stack if there is one, and
 * loads the first page. The current page is kept in the shared state_.help, so Next and Last
 * change it there and call LoadPage again. Cancel, Esc and the stack's callback all end in
 * closeEvent.
 */
#include "prefs/ui/HelpForm.h"

#include <QCloseEvent>
#include <algorithm>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "platform/grid.h"
#include "platform/screen_stack.h"
#include "prefs/help_pages.h"
#include "platform/text_codec.h"
#include "platform/window_place.h"

namespace corvanta {

HelpForm::HelpForm(AppState& state, ScreenStack* stack, QWidget* parent)
    : QDialog(parent), state_(state), stack_(stack) {
    setObjectName("HelpForm");
    // A fixed border with no control box: Cancel (or Esc) closes it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // The dialog deletes itself after closing, so it must be created with new and not used
    // afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    QFont bold("Liberation Sans");
    bold.setPointSizeF(8.25);
    bold.setBold(true);
    setFont(bold);

    label1_ = new QLabel(this);
    label1_->setObjectName("Label1");
    label1_->setWordWrap(true);
    label1_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label1_->setTextFormat(Qt::PlainText);
    next_ = new QPushButton("Next Screen", this);
    next_->setObjectName("Command1");
    last_ = new QPushButton("Last (previous) Screen", this);
    last_->setObjectName("Command3");
    cancel_ = new QPushButton("Cancel", this);
    cancel_->setObjectName("Command2");
    connect(next_, &QPushButton::clicked, this, [this]() { Next(); });
    connect(last_, &QPushButton::clicked, this, [this]() { Last(); });
    connect(cancel_, &QPushButton::clicked, this, [this]() { close(); });
    move(TwipsToPixels(1065), TwipsToPixels(1725));

    if (stack_) {
        stack_->Register(this, nullptr, [this]() {
            // The close waits for the event loop so the form is not closed inside the stack's own
            // call. Passing this as context drops the timer if the form is destroyed first.
            if (!closing_) QTimer::singleShot(0, this, [this]() { close(); });
        });
    }
    LoadPage();
}

HelpForm::~HelpForm() {
    if (stack_) stack_->Unregister(this);
}

void HelpForm::LoadPage() {
    const HelpPageView view =
        LoadHelpPage(state_.paths.install, state_.help, state_.CurrentMenu, state_.calcmenu.CalcMenuPages);
    setWindowTitle(ToQt(view.caption));
    label1_->setText(ToQt(view.text));
    const int label_w = TwipsToPixels(kHelpLabelWidth);
    // The text must be set before it is measured; a negative answer from Qt becomes 0.
    const int label_h = std::max(label1_->heightForWidth(label_w), 0);
    label1_->setGeometry(TwipsToPixels(120), TwipsToPixels(120), label_w, label_h);
    const HelpWindowPlace place = HelpWindowFor(static_cast<int>(PixelsToTwips(label_h)));
    int height = TwipsToPixels(place.height);
    int top = TwipsToPixels(place.top);
    // Whatever the page, the whole window stays on the screen.
    if (const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen()) {
        const QRect avail = screen->availableGeometry();
        // The lower limit is applied last, so a window taller than the screen keeps its title bar
        // visible. With a screen area from 0 to 1039, a 900 high window wanted at 300 moves to
        // 139.
        top = std::max(avail.top(), std::min(top, avail.bottom() - height));
        if (height > avail.height()) height = avail.height();
    }
    setFixedSize(TwipsToPixels(place.width), height);
    move(x(), top);
    // If the height was cut, the buttons move up to stay visible, 450 twips above the bottom for a
    // height of 375.
    const int buttons_top = std::min(TwipsToPixels(place.buttons_top), height - TwipsToPixels(450));
    next_->setGeometry(TwipsToPixels(240), buttons_top, TwipsToPixels(1900), TwipsToPixels(375));
    last_->setGeometry(TwipsToPixels(2280), buttons_top, TwipsToPixels(2400), TwipsToPixels(375));
    cancel_->setGeometry(TwipsToPixels(5280), buttons_top, TwipsToPixels(1500), TwipsToPixels(375));
    last_->setEnabled(view.last_enabled);
    next_->setEnabled(view.next_enabled);
}

void HelpForm::Next() {
    HelpNextPage(state_.help);
    LoadPage();
}

void HelpForm::Last() {
    HelpPreviousPage(state_.help);
    LoadPage();
}

void HelpForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (stack_ && !isModal()) stack_->Activate(this);
}

// Esc arrives as reject(); routing it to close() makes closeEvent do the same clean-up as for
// Cancel.
void HelpForm::reject() { close(); }

void HelpForm::closeEvent(QCloseEvent* event) {
    // The flag is set before the stack is told, so a deactivation during closing does not queue
    // another close.
    if (!closing_) {
        closing_ = true;
        // A calculation menu behind the help may close on its own deactivation again.
        state_.calcmenu.CalcMenuChildUp = 0;
    }
    event->accept();
    if (stack_) stack_->Closed(this);
}

}  // namespace corvanta
