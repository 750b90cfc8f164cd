#include "platform/window_place.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace corvanta {

namespace {

// How long after a window is shown the window manager's placing of it is still looked at.
constexpr qint64 kPlacingMs = 3000;
// Before any window was framed: a title bar and thin borders.
constexpr QMargins kFirstGuess(4, 24, 4, 4);

const char* const kPlacingUntil = "corvanta_placing_until";
const char* const kFitQueued = "corvanta_fit_queued";
const char* const kShownOnce = "corvanta_shown_once";

QMargins g_last_margins;
bool g_margins_seen = false;

qint64 Now() {
    static QElapsedTimer clock;
    if (!clock.isValid()) clock.start();
    return clock.elapsed();
}

bool IsKeptOnScreen(const QWidget* w) {
    if (!w || !w->isWindow()) return false;
    switch (w->windowType()) {
        case Qt::Popup:
        case Qt::ToolTip:
        case Qt::Desktop:
        case Qt::SubWindow:
        case Qt::ForeignWindow:
            return false;
        default:
            break;
    }
    if (w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)) return false;
    return !w->testAttribute(Qt::WA_DontShowOnScreen);
}

QRect AvailableArea(const QWidget* w) {
    const QScreen* screen = w->screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

void QueueFit(QWidget* w) {
    if (w->property(kFitQueued).toBool()) return;
    w->setProperty(kFitQueued, true);
    QPointer<QWidget> guard(w);
    QTimer::singleShot(0, w, [guard]() {
        if (!guard) return;
        guard->setProperty(kFitQueued, false);
        if (guard->isVisible()) FitWindowOnScreen(guard);
    });
}

class PlacementFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::Show && type != QEvent::Move && type != QEvent::Resize) return false;
        if (!watched->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(watched);
        if (!IsKeptOnScreen(w)) return false;
        if (type == QEvent::Show) {
            // Before the window is mapped: a place the program chose (or the window had before) is
            // put right now, so the window never shows beyond the screen's edges. A window nobody
            // placed is placed by the window manager and looked at once it is.
            if (w->testAttribute(Qt::WA_Moved) || w->property(kShownOnce).toBool()) FitWindowOnScreen(w);
            w->setProperty(kShownOnce, true);
            w->setProperty(kPlacingUntil, Now() + kPlacingMs);
            QueueFit(w);
            return false;
        }
        if (!w->isVisible()) return false;
        // The window manager framing and placing the window, the program moving it, or the window
        // growing while shown. A move the window system reports later is the user's: left alone.
        if (type == QEvent::Resize || !event->spontaneous() || Now() < w->property(kPlacingUntil).toLongLong())
            QueueFit(w);
        return false;
    }
};

}  // namespace

QRect FitFrameInArea(const QRect& frame, const QRect& area) {
    QRect out = frame;
    if (out.right() > area.right()) out.moveRight(area.right());
    if (out.bottom() > area.bottom()) out.moveBottom(area.bottom());
    if (out.left() < area.left()) out.moveLeft(area.left());
    if (out.top() < area.top()) out.moveTop(area.top());
    return out;
}

QMargins ExpectedFrameMargins(const QWidget* w) {
    if (w->windowFlags() & Qt::FramelessWindowHint) return {};
    if (const QWindow* handle = w->windowHandle(); handle && w->isVisible()) {
        const QMargins m = handle->frameMargins();
        if (!m.isNull()) {
            g_last_margins = m;
            g_margins_seen = true;
            return m;
        }
    }
    return g_margins_seen ? g_last_margins : kFirstGuess;
}

void FitWindowOnScreen(QWidget* w) {
    if (!IsKeptOnScreen(w)) return;
    const QRect area = AvailableArea(w);
    if (area.isEmpty()) return;
    const QMargins m = ExpectedFrameMargins(w);
    const QSize outer(m.left() + m.right(), m.top() + m.bottom());
    QRect frame(w->pos(), w->size() + outer);
    if (area.contains(frame)) return;
    // Larger than the area: as small as the area where the window's own limits allow.
    const QSize room = area.size() - outer;
    if (w->width() > room.width() || w->height() > room.height()) {
        const QSize wanted = w->size().boundedTo(room).expandedTo(w->minimumSize());
        if (wanted != w->size()) w->resize(wanted);
        frame.setSize(w->size() + outer);
    }
    const QRect placed = FitFrameInArea(frame, area);
    if (placed.topLeft() != w->pos()) w->move(placed.topLeft());
}

void KeepWindowsOnScreen() {
    static PlacementFilter* filter = nullptr;
    if (filter || !qApp) return;
    filter = new PlacementFilter(qApp);
    qApp->installEventFilter(filter);
}

}  // namespace corvanta
