/*
 * Builds the start-up splash window and takes it down again with a one-shot timer. The constructor
 * lays out the picture and text and registers the window with the screen stack; Start shows it,
 * activates it there and starts the timer. The activation handler stores the edition marker in the
 * shared state and may make the window taller. The timeout hides the splash, leaves the stack and
 * then runs the caller's callback.
 */
#include "mainwin/ui/SplashForm.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include "mainwin/startup.h"
#include "mainwin/ui/frmAbout.h"
#include "mainwin/ui/main_widgets.h"
#include "platform/grid.h"
#include "platform/screen_stack.h"

namespace corvanta {

namespace {

constexpr int kSplashMs = 3000;
constexpr int kWidth = 5010;
constexpr int kHeight = 4200;
// The edition line starts at 4020 and is 500 high, so it ends at 4520 twips, below the normal
// 4200; this height leaves 180 under it.
constexpr int kEditionHeight = 4700;

QLabel* SplashLine(QWidget* parent, const QString& text, double points, bool bold, bool italic, int top) {
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
    label->setFont(font);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, QBColor(kBlue));
    label->setPalette(pal);
    label->setAlignment(Qt::AlignCenter);
    label->setGeometry(0, TwipsToPixels(top), TwipsToPixels(kWidth), TwipsToPixels(500));
    return label;
}

}  // namespace

SplashForm::SplashForm(AppState& state, ScreenStack& stack, std::function<void()> on_unload, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      state_(state),
      stack_(stack),
      on_unload_(std::move(on_unload)) {
    setObjectName("SplashForm");
    setFixedSize(TwipsToPixels(kWidth), TwipsToPixels(kHeight));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(236, 238, 242));
    setPalette(pal);

    auto* picture = new ProductPicture(this);
    picture->setObjectName("Image1");
    picture->setGeometry(TwipsToPixels(120), TwipsToPixels(120), TwipsToPixels(kWidth - 240), TwipsToPixels(2520));

    label_[0] = SplashLine(this, "Corvanta v3.0", 13.5, true, false, 2760);
    label_[0]->setObjectName("Label1(0)");
    label_[1] = SplashLine(this, "Vestrel Inc.", 18, true, false, 3360);
    label_[1]->setObjectName("Label1(1)");
    label_[2] = SplashLine(this, "For Quillbeck Flow Benches", 13.5, false, true, 4020);
    label_[2]->setObjectName("Label1(2)");
    // Hidden explicitly, so that showing the window does not show it too; only Form_Activate
    // brings it up.
    label_[2]->hide();

    timer1_.setObjectName("Timer1");
    timer1_.setSingleShot(true);
    timer1_.setInterval(kSplashMs);
    connect(&timer1_, &QTimer::timeout, this, &SplashForm::Timer1_Timer);
    stack_.Register(this, [this]() { Form_Activate(); }, nullptr);
}

SplashForm::~SplashForm() { stack_.Unregister(this); }

void SplashForm::Start() {
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // Uses the size before activation: a window made taller later keeps this top left corner
        // and grows downwards.
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
    show();
    raise();
    stack_.Activate(this);
    timer1_.start();
}

void SplashForm::Form_Activate() {
    state_.OemEdition = ReadEditionMarker(state_.paths);
    if (state_.OemEdition == 1) {
        label_[2]->show();
        setFixedSize(TwipsToPixels(kWidth), TwipsToPixels(kEditionHeight));
    }
}

void SplashForm::Timer1_Timer() {
    // Lets the unload run once, even when Timer1_Timer is called directly as well as by the timer.
    if (unloaded_) return;
    unloaded_ = true;
    timer1_.stop();
    hide();
    // The splash leaves the activation to the main window that it enables.
    stack_.Unregister(this);
    if (on_unload_) on_unload_();
}

}  // namespace corvanta
