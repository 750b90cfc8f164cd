#include "platform/title_room.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <algorithm>

#include "platform/window_place.h"

namespace corvanta {

namespace {

// Beside the title: the window icon, three buttons and the spaces around them, measured on
// openbox's default theme (a title fits from 119 pixels wider than it; a few more for other themes).
constexpr int kTitleBarFurniture = 124;

const char* const kWidenQueued = "corvanta_title_widen_queued";

bool IsDialogWindow(const QWidget* w) {
    if (!w || !w->isWindow()) return false;
    const Qt::WindowType type = w->windowType();
    return type == Qt::Dialog || type == Qt::Sheet || type == Qt::Tool;
}

void QueueWiden(QWidget* window) {
    if (window->property(kWidenQueued).toBool()) return;
    window->setProperty(kWidenQueued, true);
    QPointer<QWidget> guard(window);
    // After the window's own show handling (a message box sizes itself then).
    QTimer::singleShot(0, window, [guard]() {
        if (!guard) return;
        guard->setProperty(kWidenQueued, false);
        WidenForTitle(guard);
    });
}

class TitleRoomFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if ((type == QEvent::Show || type == QEvent::WindowTitleChange) && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            if (IsDialogWindow(w)) {
                // At once, so that the window is mapped at its width, and again once its own
                // showing is over.
                if (type == QEvent::Show) WidenForTitle(w);
                QueueWiden(w);
            }
        }
        return false;
    }
};

}  // namespace

int TitleBarWidth(const QString& title) {
    QFont face("Sans");
    face.setPointSizeF(8);
    face.setBold(true);
    return QFontMetrics(face).horizontalAdvance(title) + kTitleBarFurniture;
}

int WidthForTitle(const QWidget* window, const QString& title) {
    // The frame's sides once the window manager has framed the window; before, and while it is
    // still making the frame (the sides then read below zero, by about the window's width), none
    // are taken off (the window comes out a little wider rather than too narrow).
    const QMargins frame = KnownFrameMargins(window);
    return TitleBarWidth(title) - frame.left() - frame.right();
}

void WidenForTitle(QWidget* window) {
    if (!window || window->windowTitle().isEmpty()) return;
    const int need = WidthForTitle(window, window->windowTitle());
    const int old = window->width();
    if (old >= need) return;
    if (auto* box = qobject_cast<QMessageBox*>(window)) {
        // A message box gives itself a fixed size from its text whenever it lays itself out: its
        // text is made that much wider instead.
        if (QLabel* text = box->findChild<QLabel*>("qt_msgbox_label")) {
            text->setMinimumWidth(text->width() + need - old);
            box->setText(box->text());
        }
        return;
    }
    if (window->layout()) {
        window->setMinimumWidth(std::max(window->minimumWidth(), need));
        window->setMaximumWidth(std::max(window->maximumWidth(), need));
        window->resize(need, window->height());
        return;
    }
    const int grown = need - old;
    if (window->minimumWidth() == window->maximumWidth())
        window->setFixedWidth(need);
    else
        window->resize(need, window->height());
    for (QObject* child : window->children()) {
        auto* control = qobject_cast<QWidget*>(child);
        if (!control || control->isWindow()) continue;
        const QRect place = control->geometry();
        if (place.left() < 0) continue;  // kept out of sight on purpose
        if (place.left() <= 1 && place.right() >= old - 2)
            control->setGeometry(place.adjusted(0, 0, grown, 0));
        else
            control->move(place.left() + grown / 2, place.top());
    }
}

void KeepTitlesWhole() {
    static TitleRoomFilter* filter = nullptr;
    if (filter || !qApp) return;
    filter = new TitleRoomFilter(qApp);
    qApp->installEventFilter(filter);
}

}  // namespace corvanta
