#include "platform/window_place.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSizeGrip>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <vector>

namespace corvanta {

namespace {

// How long after a window is shown the window manager's placing of it is still looked at.
constexpr qint64 kPlacingMs = 3000;
// Before any window was framed: a title bar and thin borders.
constexpr QMargins kFirstGuess(4, 24, 4, 4);
// Room kept around a control scrolled into view, so that its neighbours show a little too.
constexpr int kViewMargin = 12;

const char* const kPlacingUntil = "corvanta_placing_until";
const char* const kFitQueued = "corvanta_fit_queued";
const char* const kShownOnce = "corvanta_shown_once";
const char* const kScrollName = "WindowScroll";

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

// Qt's own dialogs size themselves to the screen when they are shown; their contents are never
// moved into a scroll area.
bool SizesItself(const QWidget* w) {
    for (const char* name : {"QMessageBox", "QFileDialog", "QPrintDialog", "QPageSetupDialog", "QPrintPreviewDialog",
                             "QColorDialog", "QFontDialog", "QInputDialog", "QProgressDialog", "QErrorMessage",
                             "QWizard"})
        if (w->inherits(name)) return true;
    return false;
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

// ---------------------------------------------------------------- contents that scroll

void GrowForContents(QWidget* window);

// The window's contents, laid out at the size they had in the window (as on a screen large enough),
// never smaller, and never smaller than their layout allows: the scroll area shows what its window
// has room for. Contents that grow (a screen laying itself out again) make their window grow with
// them, as far as the screen allows.
class ScrolledContents : public QWidget {
public:
    explicit ScrolledContents(QSize full) : full_(full), last_(full) {
        setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    }
    QSize sizeHint() const override { return QWidget::minimumSizeHint().expandedTo(full_); }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    bool event(QEvent* event) override {
        const bool done = QWidget::event(event);
        if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Resize) {
            const QSize now = sizeHint();
            if (now.width() > last_.width() || now.height() > last_.height()) {
                last_ = last_.expandedTo(now);
                QPointer<QWidget> window(this->window());
                QTimer::singleShot(0, window, [window]() {
                    if (window && window->isVisible()) GrowForContents(window);
                });
            }
        }
        return done;
    }

private:
    QSize full_;
    QSize last_;
};

// Keys go past the scroll area to the window (arrows, Enter, Esc and the page keys keep the meaning
// the window gives them); the focus moving is what scrolls.
class ContentsScroll : public QScrollArea {
public:
    using QScrollArea::QScrollArea;

protected:
    void keyPressEvent(QKeyEvent* event) override { event->ignore(); }
};

// While the contents of a shown window are moved, its controls see no focus change: the focus is
// put back where it was, and no field's leaving check runs for a move the user did not make.
class FocusQuiet : public QObject {
public:
    explicit FocusQuiet(QWidget* window) : window_(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::FocusIn && type != QEvent::FocusOut && type != QEvent::FocusAboutToChange) return false;
        return watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == window_;
    }

private:
    QWidget* window_;
};

// The first position of a scroll bar that shows [FROM, TO) in a view SIZE long, starting at AT:
// AT where all of it shows already, else as little a move as shows it (its start where it is
// longer than the view).
int ViewStart(int at, int size, int from, int to) {
    if (to - from > size || from < at) return from;
    if (to > at + size) return to - size;
    return at;
}

// Scrolls AREA so that PLACE (in the coordinates of its contents) shows, all of it where it can.
void ScrollIntoView(QScrollArea* area, const QRect& place) {
    const QSize view = area->viewport()->size();
    QScrollBar* across = area->horizontalScrollBar();
    QScrollBar* down = area->verticalScrollBar();
    across->setValue(ViewStart(across->value(), view.width(), place.left(), place.right() + 1));
    down->setValue(ViewStart(down->value(), view.height(), place.top(), place.bottom() + 1));
}

// The control that took the focus is scrolled into view, when it lies in contents that scroll
// (focus sinks placed outside the contents stay where they are).
void ShowFocusedControl(QWidget* now) {
    if (!now) return;
    for (QWidget* p = now->parentWidget(); p && !p->isWindow(); p = p->parentWidget()) {
        auto* area = qobject_cast<QScrollArea*>(p);
        if (!area || area->objectName() != kScrollName || !area->widget()) continue;
        QWidget* contents = area->widget();
        if (!contents->isAncestorOf(now)) return;
        const QRect place(now->mapTo(contents, QPoint(0, 0)), now->size());
        if (!contents->rect().intersects(place)) return;
        ScrollIntoView(area, place.adjusted(-kViewMargin, -kViewMargin, kViewMargin, kViewMargin) & contents->rect());
        return;
    }
}

// The part of a window that goes into the scroll area: a main window's central widget (its menu
// bar, tool bars and status bar stay where they are), else the window itself.
QWidget* ContentsHolder(QWidget* window) {
    if (auto* main = qobject_cast<QMainWindow*>(window)) return main->centralWidget();
    return window;
}

bool StaysOutside(const QWidget* child) {
    return child->isWindow() || qobject_cast<const QMenuBar*>(child) || qobject_cast<const QStatusBar*>(child) ||
           qobject_cast<const QSizeGrip*>(child);
}

// Moves the contents of WINDOW into a scroll area that fills its place. The focus chain, the
// stacking order, the places and the shown or hidden state of every control are kept.
void ScrollContents(QWidget* window) {
    QWidget* holder = ContentsHolder(window);
    if (!holder || WindowScrollArea(window)) return;
    static bool following_focus = false;
    if (!following_focus && qApp) {
        following_focus = true;
        QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget*, QWidget* now) { ShowFocusedControl(now); });
    }

    const bool shown = window->isVisible();
    FocusQuiet quiet(window);
    if (shown) qApp->installEventFilter(&quiet);
    const QPointer<QWidget> focus = window->focusWidget();
    const QPointer<QWidget> app_focus = QApplication::focusWidget();
    const bool fixed = window->minimumSize() == window->maximumSize();

    struct Child {
        QPointer<QWidget> widget;
        bool hidden;
        QRect place;
    };
    std::vector<Child> children;
    for (QObject* o : holder->children()) {
        auto* child = qobject_cast<QWidget*>(o);
        if (!child || StaysOutside(child)) continue;
        children.push_back({child, child->isHidden(), child->geometry()});
    }

    // Made inside the window first: the controls then move within one window, which keeps its focus
    // chain (the tab order) as it was.
    auto* scroll = new ContentsScroll(holder);
    scroll->setObjectName(kScrollName);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidgetResizable(true);
    auto* contents = new ScrolledContents(holder->size());
    scroll->setWidget(contents);
    contents->setAutoFillBackground(false);

    if (QLayout* layout = holder->layout()) contents->setLayout(layout);  // takes the controls it lays out
    for (const Child& c : children) {
        if (!c.widget || c.widget->parentWidget() == contents) continue;
        c.widget->setParent(contents);
        c.widget->setGeometry(c.place);
    }
    for (const Child& c : children) {
        if (!c.widget) continue;
        c.widget->setVisible(!c.hidden);
        c.widget->raise();  // in the order they were: the stacking stays
    }

    auto* fill = new QVBoxLayout(holder);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->setSpacing(0);
    fill->addWidget(scroll);
    if (holder != window) holder->setMinimumSize(0, 0);
    window->setMinimumSize(0, 0);
    window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    window->setProperty("corvanta_was_fixed", fixed);
    if (holder->isVisible()) scroll->show();
    fill->activate();
    if (window->layout() && window->layout() != fill) window->layout()->activate();

    if (focus && focus->window() == window && window->focusWidget() != focus) focus->setFocus(Qt::OtherFocusReason);
    if (shown) {
        if (app_focus && app_focus->window() == window && QApplication::focusWidget() != app_focus)
            app_focus->setFocus(Qt::OtherFocusReason);
        qApp->removeEventFilter(&quiet);
    }
    if (QWidget* now = QApplication::focusWidget(); now && now->window() == window) ShowFocusedControl(now);
}

// The room a window's frame leaves on the available area of its screen (empty when unknown).
QSize RoomFor(const QWidget* w) {
    const QRect area = AvailableArea(w);
    if (area.isEmpty()) return {};
    const QMargins m = ExpectedFrameMargins(w);
    return area.size() - QSize(m.left() + m.right(), m.top() + m.bottom());
}

// Whether WINDOW needs more room than ROOM even at its smallest.
bool NeedsMoreThan(const QWidget* window, const QSize& room) {
    QSize need = window->minimumSize();
    if (const QLayout* layout = window->layout()) need = need.expandedTo(layout->totalMinimumSize());
    return need.width() > room.width() || need.height() > room.height();
}

int ScrollBarExtent(const QScrollArea* area) {
    return std::max(area->verticalScrollBar()->sizeHint().width(), area->horizontalScrollBar()->sizeHint().height());
}

// Gives WINDOW a size that fits ROOM: smaller where its limits allow, else its contents scroll.
void SizeForRoom(QWidget* w, const QSize& room) {
    if (w->width() <= room.width() && w->height() <= room.height()) return;
    if (WindowScrollArea(w)) {
        // Its contents scroll: whatever size the window's own code asks for, it takes the room there is.
        const QSize size = w->size().boundedTo(room);
        if (w->minimumSize() == w->maximumSize()) {
            w->setFixedSize(size);
        } else {
            w->setMinimumSize(w->minimumSize().boundedTo(size));
            w->resize(size);
        }
        return;
    }
    if (NeedsMoreThan(w, room) && !SizesItself(w) && ContentsHolder(w)) {
        const QSize whole = w->size().expandedTo(w->minimumSize());
        ScrollContents(w);
        if (QScrollArea* area = WindowScrollArea(w)) {
            const QSize size = ScrolledWindowSize(whole, room, ScrollBarExtent(area));
            if (w->property("corvanta_was_fixed").toBool()) w->setFixedSize(size);
            else w->resize(size);
            return;
        }
    }
    // As small as the area where the window's own limits allow.
    const QSize wanted = w->size().boundedTo(room).expandedTo(w->minimumSize());
    if (wanted != w->size()) w->resize(wanted);
}

// A window whose contents grew: as large as its contents now ask for, where the screen has room.
void GrowForContents(QWidget* w) {
    QScrollArea* area = WindowScrollArea(w);
    const QSize room = RoomFor(w);
    if (!area || !area->widget() || room.isEmpty()) return;
    const QSize whole = area->widget()->sizeHint() + (w->size() - area->size());
    const QSize size = w->size().expandedTo(ScrolledWindowSize(whole, room, ScrollBarExtent(area)));
    if (size == w->size()) return;
    if (w->property("corvanta_was_fixed").toBool()) w->setFixedSize(size);
    else w->resize(size);
}

// The window manager's frame can come after the window's last move and resize (a busy machine): its
// borders then widen the window past the screen's edge with no event that says so. While the window
// is being placed it is looked at again now and then; a window that fits is left as it is.
void LookAgainWhilePlacing(QWidget* w) {
    QPointer<QWidget> guard(w);
    for (const int after : {100, 300, 700, 1500, static_cast<int>(kPlacingMs)}) {
        QTimer::singleShot(after, w, [guard]() {
            if (guard && guard->isVisible() && Now() <= guard->property(kPlacingUntil).toLongLong() + 50)
                FitWindowOnScreen(guard);
        });
    }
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
            // Before the window is mapped: a window too large for the screen gets its size now
            // (its contents scroll where it cannot be made small enough), so the window manager
            // places a window that fits.
            if (const QSize room = RoomFor(w); !room.isEmpty()) SizeForRoom(w, room);
            // A place the program chose (or the window had before) is put right now, so the window
            // never shows beyond the screen's edges. A window nobody placed is placed by the window
            // manager and looked at once it is.
            if (w->testAttribute(Qt::WA_Moved) || w->property(kShownOnce).toBool()) FitWindowOnScreen(w);
            w->setProperty(kShownOnce, true);
            w->setProperty(kPlacingUntil, Now() + kPlacingMs);
            QueueFit(w);
            LookAgainWhilePlacing(w);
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

QRect FirstGeometryInArea(const QSize& size, const QRect& area, const QMargins& margins) {
    const QSize room(area.width() - margins.left() - margins.right(), area.height() - margins.top() - margins.bottom());
    if (size.width() <= room.width() && size.height() <= room.height()) return QRect(QPoint(0, 0), size);
    return QRect(area.topLeft() + QPoint(margins.left(), margins.top()), size.boundedTo(room).expandedTo(QSize(1, 1)));
}

void SetFirstSize(QWidget* window, const QSize& size) {
    const QRect area = AvailableArea(window);
    const QMargins margins = ExpectedFrameMargins(window);
    const QRect first = FirstGeometryInArea(size, area, margins);
    if (area.isEmpty() || first.size() == size)
        window->resize(size);
    else
        window->setGeometry(first);
}

QSize ScrolledWindowSize(const QSize& whole, const QSize& room, int bar) {
    bool across = whole.width() > room.width();
    bool down = whole.height() > room.height();
    if (across && !down) down = whole.height() + bar > room.height();
    if (down && !across) across = whole.width() + bar > room.width();
    return {std::min(whole.width() + (down ? bar : 0), room.width()),
            std::min(whole.height() + (across ? bar : 0), room.height())};
}

bool PlausibleFrameMargins(const QMargins& m) { return m.left() >= 0 && m.top() >= 0 && m.right() >= 0 && m.bottom() >= 0; }

QMargins KnownFrameMargins(const QWidget* w) {
    const QWindow* handle = w ? w->windowHandle() : nullptr;
    if (!handle || !w->isVisible()) return {};
    const QMargins m = handle->frameMargins();
    return PlausibleFrameMargins(m) ? m : QMargins();
}

QMargins ExpectedFrameMargins(const QWidget* w) {
    if (w->windowFlags() & Qt::FramelessWindowHint) return {};
    if (const QMargins m = KnownFrameMargins(w); !m.isNull()) {
        g_last_margins = m;
        g_margins_seen = true;
        return m;
    }
    return g_margins_seen ? g_last_margins : kFirstGuess;
}

bool WindowContentsScroll(const QWidget* window) { return WindowScrollArea(window) != nullptr; }

QScrollArea* WindowScrollArea(const QWidget* window) {
    if (!window) return nullptr;
    const QWidget* holder = window;
    if (auto* main = qobject_cast<const QMainWindow*>(window)) holder = main->centralWidget();
    if (!holder) return nullptr;
    return holder->findChild<QScrollArea*>(kScrollName, Qt::FindDirectChildrenOnly);
}

QPixmap GrabWholeWindow(QWidget* window) {
    QScrollArea* area = WindowScrollArea(window);
    if (!area || !area->widget()) return window->grab();
    QWidget* contents = area->widget();
    const QRect place(area->mapTo(window, QPoint(0, 0)), area->size());
    const QSize whole = window->size() - area->size() + contents->size();
    QPixmap picture(whole * window->devicePixelRatioF());
    picture.setDevicePixelRatio(window->devicePixelRatioF());
    picture.fill(window->palette().color(QPalette::Window));
    QPainter painter(&picture);
    // A strip of the window across the whole width: its right end (a menu bar's background and
    // edge) drawn on as far as the contents reach.
    auto strip = [&](int from, int height, int to) {
        if (height <= 0) return;
        const QPixmap part = window->grab(QRect(0, from, window->width(), height));
        painter.drawPixmap(QPoint(0, to), part);
        if (whole.width() > window->width())
            painter.drawPixmap(QRect(window->width(), to, whole.width() - window->width(), height),
                               window->grab(QRect(window->width() - 1, from, 1, height)));
    };
    // What lies above the scroll area (a menu bar), the contents whole, then what lies below it.
    strip(0, place.top(), 0);
    painter.drawPixmap(place.topLeft(), contents->grab());
    strip(place.bottom() + 1, window->height() - place.bottom() - 1, place.top() + contents->height());
    return picture;
}

void FitWindowOnScreen(QWidget* w) {
    if (!IsKeptOnScreen(w)) return;
    const QRect area = AvailableArea(w);
    if (area.isEmpty()) return;
    const QMargins m = ExpectedFrameMargins(w);
    const QSize outer(m.left() + m.right(), m.top() + m.bottom());
    if (area.contains(QRect(w->pos(), w->size() + outer))) return;
    SizeForRoom(w, area.size() - outer);
    const QRect placed = FitFrameInArea(QRect(w->pos(), w->size() + outer), area);
    if (placed.topLeft() != w->pos()) w->move(placed.topLeft());
}

void KeepWindowsOnScreen() {
    static PlacementFilter* filter = nullptr;
    if (filter || !qApp) return;
    filter = new PlacementFilter(qApp);
    qApp->installEventFilter(filter);
}

}  // namespace corvanta
