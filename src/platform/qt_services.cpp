/*
 * Shows message and input boxes, reads the system clock and waits for a given time, all on Qt.
 * Boxes and waits run a nested event loop, so the program keeps painting and handling events, and
 * other code can run before the call returns. For that reason a box is held by a guarded pointer
 * and its owner is checked again afterwards. In quiet mode no box appears and a fixed answer is
 * returned at once.
 */
#include "platform/qt_services.h"

#include <QApplication>
#include <QDateTime>
#include <algorithm>
#include <iterator>
#include <QEventLoop>
#include <QInputDialog>
#include <QLabel>
#include <QAbstractButton>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include "platform/text_codec.h"

namespace corvanta {

namespace {

// How often a stoppable wait looks at its stop flag.
constexpr int kStopLookMs = 40;

// The return after the switch serves values outside the enumeration, with a plain OK box.
QMessageBox::StandardButtons ToQtButtons(Buttons buttons) {
    switch (buttons) {
    case Buttons::OK: return QMessageBox::Ok;
    case Buttons::OKCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case Buttons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case Buttons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case Buttons::RetryCancel: return QMessageBox::Retry | QMessageBox::Cancel;
    case Buttons::AbortRetryIgnore: return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    }
    return QMessageBox::Ok;
}

// Counts from 1 in the order the answers are listed here, not in the order the desktop style lays
// the buttons out. Numbers out of range are clamped: for YesNoCancel, 2 gives No, 0 gives Yes and
// 9 gives Cancel.
QMessageBox::StandardButton NthButton(Buttons buttons, int n) {
    static const QMessageBox::StandardButton ok[] = {QMessageBox::Ok};
    static const QMessageBox::StandardButton ok_cancel[] = {QMessageBox::Ok, QMessageBox::Cancel};
    static const QMessageBox::StandardButton yes_no[] = {QMessageBox::Yes, QMessageBox::No};
    static const QMessageBox::StandardButton ync[] = {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
    static const QMessageBox::StandardButton rc[] = {QMessageBox::Retry, QMessageBox::Cancel};
    static const QMessageBox::StandardButton ari[] = {QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore};
    auto pick = [n](const auto& list) {
        const int count = static_cast<int>(std::size(list));
        return list[std::clamp(n, 1, count) - 1];
    };
    switch (buttons) {
    case Buttons::OK: return pick(ok);
    case Buttons::OKCancel: return pick(ok_cancel);
    case Buttons::YesNo: return pick(yes_no);
    case Buttons::YesNoCancel: return pick(ync);
    case Buttons::RetryCancel: return pick(rc);
    case Buttons::AbortRetryIgnore: return pick(ari);
    }
    return QMessageBox::Ok;
}

// The button set is needed only for the default case, where the result is none of the standard
// buttons and the answer has to be one that suits the box.
Answer FromQtButton(int button, Buttons buttons) {
    switch (button) {
    case QMessageBox::Ok: return Answer::OK;
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Retry: return Answer::Retry;
    case QMessageBox::Abort: return Answer::Abort;
    case QMessageBox::Ignore: return Answer::Ignore;
    case QMessageBox::Cancel: return Answer::Cancel;
    default:
        // Closing the box with its close button: the escape answer of the box.
        return buttons == Buttons::OK ? Answer::OK : buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
    }
}

}  // namespace

// An open modal window comes first, so that a second box stands over the first and not behind it.
// Next comes the stack's active widget if it is visible, taken as its top-level window, and last
// the fixed parent.
QWidget* QtPrompt::Owner() const {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    if (stack_) {
        QWidget* active = stack_->Active();
        if (active && active->isVisible()) return active->window();
    }
    return parent_;
}

namespace {

// After a box: the window it stood over takes the activation back, whatever the window manager
// chose to focus.
void GiveBack(const QPointer<QWidget>& owner) {
    // The guarded pointer is null when the window was destroyed while the box was up, and a hidden
    // window is left alone.
    if (owner && owner->isVisible() && QApplication::activeWindow() != owner) owner->activateWindow();
}

}  // namespace

Answer QtPrompt::Message(const std::string& text, const std::string& title, Buttons buttons, Icon icon,
                         int default_button) {
    // Quiet mode takes the declining answer: No, Abort or Cancel, and OK only where it is the sole
    // button. The default button has no say, so a box whose default is Yes still answers No.
    if (quiet_) {
        switch (buttons) {
            case Buttons::OK: return Answer::OK;
            case Buttons::YesNo: return Answer::No;
            case Buttons::AbortRetryIgnore: return Answer::Abort;
            case Buttons::OKCancel:
            case Buttons::YesNoCancel:
            case Buttons::RetryCancel: return Answer::Cancel;
        }
        return Answer::Cancel;
    }
    const QPointer<QWidget> owner = Owner();
    // Made on the heap: the window it stands over may go while it is up (a screen whose close was
    // waiting) and takes the box with it; the box then answers as its close button does.
    const QPointer<QMessageBox> box = new QMessageBox(owner);
    box->setObjectName("MsgBox");
    box->setWindowTitle(ToQt(title.empty() ? std::string(kAppTitle) : title));
    box->setText(ToQt(text));
    box->setStandardButtons(ToQtButtons(buttons));
    // Must follow setStandardButtons: a button the box does not hold yet cannot become its
    // default.
    box->setDefaultButton(NthButton(buttons, default_button));
    // Each button named by its answer ("Yes", "No", "OK", "Cancel"), so that it can be found.
    for (QAbstractButton* b : box->buttons()) {
        switch (box->standardButton(b)) {
            case QMessageBox::Yes: b->setObjectName("Yes"); break;
            case QMessageBox::No: b->setObjectName("No"); break;
            case QMessageBox::Ok: b->setObjectName("OK"); break;
            case QMessageBox::Cancel: b->setObjectName("Cancel"); break;
            case QMessageBox::Abort: b->setObjectName("Abort"); break;
            case QMessageBox::Retry: b->setObjectName("Retry"); break;
            case QMessageBox::Ignore: b->setObjectName("Ignore"); break;
            default: break;
        }
    }
    switch (icon) {
    case Icon::None: box->setIcon(QMessageBox::NoIcon); break;
    case Icon::Critical: box->setIcon(QMessageBox::Critical); break;
    case Icon::Question: box->setIcon(QMessageBox::Question); break;
    case Icon::Exclamation: box->setIcon(QMessageBox::Warning); break;
    case Icon::Information: box->setIcon(QMessageBox::Information); break;
    }
    // Events run in here, so both the box and its owner may be gone when this returns; from here
    // on they are used only through their guarded pointers.
    const int pressed = box->exec();
    // If the owner took the box with it, the pointer is null and the delete does nothing.
    delete box.data();
    GiveBack(owner);
    return FromQtButton(pressed, buttons);
}

// No value means cancelled, closed or quiet, while an accepted empty field gives an empty string.
// Callers can tell the two apart.
std::optional<std::string> QtPrompt::Input(const std::string& prompt, const std::string& title,
                                           const std::string& default_text) {
    if (quiet_) return std::nullopt;
    const QPointer<QWidget> owner = Owner();
    // On the heap, as the message box: the window under it may go while it is up.
    const QPointer<QInputDialog> dialog = new QInputDialog(owner);
    dialog->setObjectName("InputBox");
    dialog->setWindowTitle(ToQt(title.empty() ? std::string(kAppTitle) : title));
    dialog->setLabelText(ToQt(prompt));
    // A long question wraps, so that the box is no wider than a small screen.
    if (auto* label = dialog->findChild<QLabel*>()) label->setWordWrap(true);
    dialog->setTextValue(ToQt(default_text));
    const int result = dialog->exec();
    // The text must be read before the dialog is deleted, and only if the dialog outlived its own
    // event loop.
    const QString typed = dialog ? dialog->textValue() : QString();
    delete dialog.data();
    GiveBack(owner);
    if (result != QDialog::Accepted) return std::nullopt;
    return FromQt(typed);
}

DateTime QtClock::Now() {
    // Date and time come from a single reading. Two separate readings around midnight could pair
    // the old date with the new time.
    const QDateTime now = QDateTime::currentDateTime();
    const QDate d = now.date();
    const QTime t = now.time();
    return DateTime{d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second()};
}

// Seconds since local midnight with a millisecond fraction: 01:00:00.250 gives 3600.25. The value
// falls back to 0 at midnight, so a difference taken across it is negative.
double QtClock::Timer() { return QTime::currentTime().msecsSinceStartOfDay() / 1000.0; }

// Waits without freezing the windows, which means that clicks and timers are handled meanwhile and
// may call back into the caller's code. The time is rounded to whole milliseconds: 0.0004 seconds
// become 0.
void QtDelayTimer::Delay(double seconds) {
    if (seconds <= 0) return;
    QEventLoop loop;
    QTimer::singleShot(static_cast<int>(seconds * 1000.0 + 0.5), &loop, &QEventLoop::quit);
    loop.exec();
}

// True when the full time passed, false when stopped. Only the value 1 in the flag stops the wait;
// a null pointer means it cannot be stopped. The flag has to stay alive until the call returns.
bool QtDelayTimer::DelayUnlessStopped(double seconds, const int* stop) {
    auto stopped = [stop]() { return stop != nullptr && *stop == 1; };
    // Tested before the length, so a stop already set gives false even for a wait of zero seconds.
    if (stopped()) return false;
    if (seconds <= 0) return true;
    const qint64 whole_ms = static_cast<qint64>(seconds * 1000.0 + 0.5);
    QEventLoop loop;
    QTimer end;
    end.setSingleShot(true);
    // Qt's default coarse timers may be off by about 5 percent, which is half a second in a wait
    // of 10 seconds.
    end.setTimerType(Qt::PreciseTimer);
    QObject::connect(&end, &QTimer::timeout, &loop, &QEventLoop::quit);
    end.start(static_cast<int>(whole_ms));
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, &loop, [&loop, &stopped]() {
        if (stopped()) loop.quit();
    });
    // The flag is a plain integer that sends no signal, so it is polled; a stop is noticed after
    // about 40 ms at the latest while the event loop is free.
    look.start(kStopLookMs);
    loop.exec();
    // The flag is read once more, so a stop set just as the time runs out still counts.
    return !stopped();
}

}  // namespace corvanta
