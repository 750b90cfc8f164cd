#include "app/walk_probe.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QSaveFile>
#include <QScreen>
#include <QTimer>
#include <QPointer>
#include <QWidget>
#include <memory>

#include "graph/ui/chart_view.h"
#include "platform/screen_stack.h"
#include "platform/text_codec.h"

namespace corvanta {

namespace {

QPointer<ScreenStack>& WatchedStack() {
    static QPointer<ScreenStack> stack;
    return stack;
}

// The active window does not have the keyboard for good yet: a modal box or dialog that is not it
// (nor a window of its own) is shown and will take the activation, or the screen stack has still to
// look at the change or runs the screens' handlers for it, which may yet show such a box.
bool Settling(QWidget* active) {
    if (!active) return false;
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != active) {
        bool own = false;
        for (QWidget* w = active->parentWidget(); w && !own; w = w->parentWidget()) own = w == modal;
        if (!own) return true;
    }
    const ScreenStack* stack = WatchedStack();
    return stack && stack->Settling(active);
}

QString Flat(QString text) {
    text.replace('\n', ' ').replace('\r', ' ').replace('|', '/');
    return text;
}

// A menu caption as the walk names it: without the mnemonic marks and the shortcut text.
QString Caption(const QAction* a) { return Flat(a->text().section('\t', 0, 0).remove('&')); }

QString Rect(const QWidget* w, QRect r) {
    const QPoint p = w->mapToGlobal(r.topLeft());
    return QString("%1 %2 %3 %4").arg(p.x()).arg(p.y()).arg(r.width()).arg(r.height());
}

// The words a chart draws (titles, axis titles, legend entries), without the bare tick numbers.
QString ChartWords(const ChartView* view) {
    QStringList words;
    for (const DrawItem& item : view->Model().List().items) {
        if (item.kind != DrawKind::Text) continue;
        const QString text = ToQt(item.text).trimmed();
        bool number = false;
        text.toDouble(&number);
        if (!text.isEmpty() && !number) words << text;
    }
    return words.join(' ');
}

QString Text(const QWidget* w) {
    if (auto* c = qobject_cast<const ChartView*>(w)) return ChartWords(c);
    if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->text();
    if (auto* c = qobject_cast<const QComboBox*>(w)) return c->currentText();
    if (auto* l = qobject_cast<const QLabel*>(w)) return l->text();
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
    if (auto* t = qobject_cast<const QPlainTextEdit*>(w)) return t->toPlainText().trimmed();
    if (auto* t = qobject_cast<const QTextEdit*>(w)) return t->toPlainText().trimmed();
    return {};
}

QString Describe() {
    QStringList out;
    QWidget* active = QApplication::activeWindow();
    out << "active=" + (active ? active->objectName() + "|" + Flat(active->windowTitle()) : QString());
    if (Settling(active)) out << "settling=" + active->objectName();
    QWidget* focus = QApplication::focusWidget();
    out << "focus=" + (focus ? focus->objectName() + "|" + Flat(Text(focus)) : QString());
    if (auto* edit = qobject_cast<QLineEdit*>(focus)) out << "selected=" + Flat(edit->selectedText());
    // The part of the focused widget that shows (where no widget holding it cuts it off, such as
    // contents scrolled away), then the whole widget; the two agree when it shows whole.
    if (focus) out << "focusview=" + Rect(focus, focus->visibleRegion().boundingRect()) + "|" + Rect(focus, focus->rect());
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        out << QString("screen=%1 %2 %3 %4").arg(area.x()).arg(area.y()).arg(area.width()).arg(area.height());
    }
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible()) continue;
        if (auto* menu = qobject_cast<QMenu*>(top)) {
            out << "menu=" + Flat(menu->title()) + "|" + Rect(menu, menu->rect());
            for (QAction* a : menu->actions())
                if (a->isVisible() && !a->isSeparator())
                    out << QString("item=%1|%2|%3").arg(Caption(a), a->isEnabled() ? "on" : "off",
                                                      Rect(menu, menu->actionGeometry(a)));
            continue;
        }
        // An open drop-down list: its entries and where they are.
        if (top->inherits("QComboBoxPrivateContainer")) {
            if (auto* view = top->findChild<QAbstractItemView*>()) {
                const QAbstractItemModel* model = view->model();
                for (int r = 0; model && r < model->rowCount(view->rootIndex()); ++r) {
                    const QModelIndex index = model->index(r, 0, view->rootIndex());
                    out << "popup=" + Flat(index.data().toString()) + "|" +
                               Rect(view->viewport(), view->visualRect(index));
                }
            }
            continue;
        }
        const QRect frame = top->frameGeometry();
        // A message box's words in full, so that a step can tell which box is up.
        if (auto* box = qobject_cast<const QMessageBox*>(top))
            out << "boxtext=" + Flat(box->windowTitle()) + "|" + Flat(box->text());
        out << "window=" + top->objectName() + "|" + Flat(top->windowTitle()) + "|" + Rect(top, top->rect()) + "|" +
                   QString("%1 %2 %3 %4").arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height());
        // Every shown menu bar, named by the window or inner window (the report window) it serves.
        for (QMenuBar* bar : top->findChildren<QMenuBar*>()) {
            if (!bar->isVisible() || bar->window() != top) continue;
            const QString owner = bar->parentWidget() ? bar->parentWidget()->objectName() : top->objectName();
            // The entry the keyboard (or the mouse) has highlighted.
            if (const QAction* a = bar->activeAction()) out << QString("baractive=%1/%2").arg(owner, Caption(a));
            for (QAction* a : bar->actions())
                if (a->isVisible())
                    out << QString("bar=%1/%2|%3|%4").arg(owner, Caption(a), a->isEnabled() ? "on" : "off",
                                                     Rect(bar, bar->actionGeometry(a)));
        }
        for (QWidget* w : top->findChildren<QWidget*>()) {
            if (w->objectName().isEmpty() || w->objectName().startsWith("qt_") || !w->isVisible()) continue;
            if (w->window() != top) continue;  // listed under its own window
            out << "widget=" + top->objectName() + "/" + w->objectName() + "|" + Rect(w, w->rect()) + "|" +
                       Flat(Text(w).left(80));
            // A check box's tick, on a line of its own.
            if (auto* b = qobject_cast<const QAbstractButton*>(w); b && b->isCheckable())
                out << "checked=" + top->objectName() + "/" + w->objectName() + "|" + (b->isChecked() ? "on" : "off");
            // A chart's words in full (a legend of eight tests runs far past the widget line's 80).
            if (auto* c = qobject_cast<const ChartView*>(w))
                out << "chart=" + top->objectName() + "/" + w->objectName() + "|" + Flat(ChartWords(c));
        }
    }
    return out.join('\n') + '\n';
}

}  // namespace

void WalkProbeWatchStack(ScreenStack* stack) { WatchedStack() = stack; }

void StartWalkProbe(QObject* parent) {
    const QString path = qEnvironmentVariable("CORVANTA_WALK_STATE");
    if (path.isEmpty()) return;
    auto* timer = new QTimer(parent);
    auto last = std::make_shared<QString>();
    QObject::connect(timer, &QTimer::timeout, timer, [path, last]() {
        const QString now = Describe();
        if (now == *last) return;
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly)) return;
        file.write(now.toUtf8());
        if (file.commit()) *last = now;
    });
    // Also while a message box or dialog runs its own event loop: the timer fires in any loop.
    timer->start(100);
}

}  // namespace corvanta
