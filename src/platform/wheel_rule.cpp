#include "platform/wheel_rule.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QScrollBar>
#include <QWidget>

namespace corvanta {

namespace {

class WheelForFocusedFields : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if ((type != QEvent::Polish && type != QEvent::Wheel) || !watched->isWidgetType()) return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (!WheelChangesValue(widget)) return false;
        if (type == QEvent::Polish) {
            // The wheel does not hand such a control the focus (a list's own policy would).
            if (widget->focusPolicy() == Qt::WheelFocus) widget->setFocusPolicy(Qt::StrongFocus);
            return false;
        }
        if (widget->hasFocus()) return false;
        // Left unused: the wheel travels on to the control's holders (a scrolled window's view).
        event->ignore();
        return true;
    }
};

}  // namespace

bool WheelChangesValue(const QWidget* widget) {
    if (!widget) return false;
    if (qobject_cast<const QComboBox*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget)) return true;
    return qobject_cast<const QAbstractSlider*>(widget) && !qobject_cast<const QScrollBar*>(widget);
}

void KeepWheelForFocusedFields() {
    static WheelForFocusedFields* filter = nullptr;
    if (filter || !qApp) return;
    filter = new WheelForFocusedFields(qApp);
    qApp->installEventFilter(filter);
    // Controls made before: the wheel gives them no focus either.
    for (QWidget* widget : QApplication::allWidgets())
        if (WheelChangesValue(widget) && widget->focusPolicy() == Qt::WheelFocus)
            widget->setFocusPolicy(Qt::StrongFocus);
}

}  // namespace corvanta
