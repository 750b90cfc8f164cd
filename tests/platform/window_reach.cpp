#include "platform/window_reach.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QWidget>

namespace corvanta::testing {

namespace {

QString Name(const QWidget* w) {
    return w->objectName().isEmpty() ? QString(w->metaObject()->className()) : w->objectName();
}

QString Rect(const QRect& r) { return QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()); }

bool IsControl(const QWidget* w) {
    if (auto* label = qobject_cast<const QLabel*>(w)) return !label->text().trimmed().isEmpty() || !label->pixmap().isNull();
    if (auto* area = qobject_cast<const QAbstractScrollArea*>(w)) return !qobject_cast<const QScrollArea*>(area);
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w);
}

// The scroll area whose viewport W is, if any.
const QAbstractScrollArea* ViewportOf(const QWidget* w) {
    auto* area = qobject_cast<const QAbstractScrollArea*>(w->parentWidget());
    return area && area->viewport() == w ? area : nullptr;
}

// Why CONTROL cannot be brought into view inside WINDOW ("" when it can).
QString OutOfReach(const QWidget* control, const QWidget* window) {
    QRect r = control->geometry();  // in the coordinates of the widget holding it
    for (const QWidget* holder = control->parentWidget(); holder; holder = holder->parentWidget()) {
        if (const QAbstractScrollArea* area = ViewportOf(holder)) {
            auto* scroll = qobject_cast<const QScrollArea*>(area);
            // A control of a list, table or text box (an entry editor): its box is what counts.
            if (!scroll || !scroll->widget()) return {};
            // Scrolled contents: all of them can be brought into the viewport.
            const QWidget* contents = scroll->widget();
            const QRect in_contents = r.translated(-contents->pos());
            if (!contents->rect().adjusted(-1, -1, 1, 1).contains(in_contents))
                return QString("at %1, past the scrolled contents (%2)").arg(Rect(in_contents), Rect(contents->rect()));
            // Then the viewport itself must show: a useful part of it.
            const QRect view = holder->rect();
            if (view.width() < 40 || view.height() < 20) return QString("in a scroll area of %1 only").arg(Rect(view));
            r = QRect(QPoint(0, 0), QSize(40, 20)).translated(holder->pos());
            continue;
        }
        if (!holder->rect().adjusted(-1, -1, 1, 1).contains(r))
            return QString("at %1, past the edge of %2 (%3)").arg(Rect(r), Name(holder), Rect(holder->rect()));
        if (holder == window) break;
        r.translate(holder->pos());
    }
    // The window on the screen.
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen->availableGeometry();
    const QRect global(window->mapToGlobal(r.topLeft()), r.size());
    if (!area.adjusted(-1, -1, 1, 1).contains(global))
        return QString("at %1 on the screen, past its available area (%2)").arg(Rect(global), Rect(area));
    return {};
}

}  // namespace

QStringList ControlsOutOfReach(QWidget* window) {
    QStringList out;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->window() != window || !w->isVisibleTo(window) || w->width() <= 1 || w->height() <= 1) continue;
        if (!IsControl(w)) continue;
        // Inside a control of its own (a combo box's entry line, a spin box's): the control counts.
        bool inside_control = false;
        for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
            if (IsControl(p)) inside_control = true;
        if (inside_control) continue;
        // Focus sinks: put above or left of what holds them, never shown.
        if (w->geometry().right() < 0 || w->geometry().bottom() < 0) continue;
        const QString why = OutOfReach(w, window);
        if (!why.isEmpty()) out << Name(window) + "/" + Name(w) + ": " + why;
    }
    return out;
}

}  // namespace corvanta::testing
