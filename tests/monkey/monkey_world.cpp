/*
 * Gives the windows and widgets of a running Qt application text ids and turns such ids back into
 * pointers. An id is a base name plus, where needed, a position among those sharing that name, so
 * building and resolving must walk the same list with the same filter. Window positions come from
 * what is shown at the moment of the call, so an id can shift when windows open, close or move.
 * The remaining helpers judge whether a widget can be targeted and which window takes input first.
 */
#include "monkey/monkey_world.h"

#include <QApplication>
#include <QMenu>
#include <algorithm>
#include <map>

namespace corvanta::monkey {

namespace {

QString BaseName(const QObject* o) {
    const QString name = o->objectName();
    if (!name.isEmpty()) return name;
    return QString::fromLatin1(o->metaObject()->className());
}

bool IsProgramWindow(const QWidget* w) {
    if (!w->isWindow() || !w->isVisible()) return false;
    const Qt::WindowType type = w->windowType();
    if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::Desktop) return false;
    if (qobject_cast<const QMenu*>(w)) return false;
    return true;
}

// Windows ordered by base name, then by where they stand: the same order in every run.
bool WindowLess(QWidget* a, QWidget* b) {
    const QString na = BaseName(a);
    const QString nb = BaseName(b);
    if (na != nb) return na < nb;
    const QRect ga = a->geometry();
    const QRect gb = b->geometry();
    if (ga.top() != gb.top()) return ga.top() < gb.top();
    if (ga.left() != gb.left()) return ga.left() < gb.left();
    return a < b;
}

}  // namespace

std::vector<QWidget*> ShownWindows() {
    std::vector<QWidget*> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (IsProgramWindow(w)) windows.push_back(w);
    std::sort(windows.begin(), windows.end(), WindowLess);
    return windows;
}

// The suffix appears only when several shown windows share the base name: two named Editor give
// Editor#0 and Editor#1, a lone one gives plain Editor.
QString WindowId(QWidget* window) {
    if (!window) return QString();
    const QString base = BaseName(window);
    int index = 0;
    int count = 0;
    for (QWidget* w : ShownWindows()) {
        if (BaseName(w) != base) continue;
        if (w == window) index = count;
        ++count;
    }
    return count > 1 ? base + "#" + QString::number(index) : base;
}

QWidget* FindWindow(const QString& id) {
    QString base = id;
    int index = 0;
    // A '#' at the very start, or one not followed by a number, stays part of the name; an id
    // without a suffix means index 0.
    if (const int hash = id.lastIndexOf('#'); hash > 0) {
        bool ok = false;
        const int n = id.mid(hash + 1).toInt(&ok);
        if (ok) {
            base = id.left(hash);
            index = n;
        }
    }
    int count = 0;
    for (QWidget* w : ShownWindows()) {
        if (BaseName(w) != base) continue;
        if (count == index) return w;
        ++count;
    }
    // Popups are not among the shown windows, but actions name them too.
    if (QWidget* popup = QApplication::activePopupWidget(); popup && BaseName(popup) == base) return popup;
    return nullptr;
}

QString WidgetId(QWidget* widget) {
    QWidget* window = widget->window();
    if (widget == window) return QStringLiteral(".");
    const QString base = BaseName(widget);
    int index = 0;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w == widget) break;
        // findChildren also returns the contents of dialogs parented to this window; they belong
        // to another window and must not be counted, here or in FindWidget.
        if (w->window() == window && BaseName(w) == base) ++index;
    }
    return base + "#" + QString::number(index);
}

QWidget* FindWidget(QWidget* window, const QString& id) {
    if (!window) return nullptr;
    if (id == ".") return window;
    const int hash = id.lastIndexOf('#');
    if (hash < 0) return nullptr;
    const QString base = id.left(hash);
    const int index = id.mid(hash + 1).toInt();
    int count = 0;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->window() != window || BaseName(w) != base) continue;
        if (count == index) return w;
        ++count;
    }
    return nullptr;
}

bool Shown(const QWidget* w) {
    if (!w || !w->isVisible()) return false;
    if (w->width() < 2 || w->height() < 2) return false;
    // Inside its window's area (a control moved out of sight is no target).
    const QWidget* window = w->window();
    // Position is taken relative to the window, so a partly clipped widget still counts as shown.
    const QRect r(w->mapTo(window, QPoint(0, 0)), w->size());
    return r.intersects(window->rect());
}

bool Usable(const QWidget* w) { return Shown(w) && w->isEnabled() && w->window()->isEnabled(); }

QWidget* InputScope() {
    // An open popup comes before a modal window, as it can be opened from one; null means neither
    // is active.
    if (QWidget* popup = QApplication::activePopupWidget()) return popup;
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    return nullptr;
}

// A doubled ampersand is a literal one and is skipped as a pair: "Save && E&xit" gives X. Without
// a marked letter the result is a null QChar.
QChar AccessLetter(const QString& text) {
    for (int i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        return text[i + 1].toUpper();
    }
    return QChar();
}

bool IsQtClass(const QWidget* w) {
    const char* name = w->metaObject()->className();
    // The second letter must be a capital too, so QMenu matches and Queue does not.
    return name[0] == 'Q' && name[1] >= 'A' && name[1] <= 'Z';
}

}  // namespace corvanta::monkey
