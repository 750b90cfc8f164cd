#include "platform/screen_stack.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QWindow>
#include <algorithm>

namespace corvanta {

namespace {

template <typename List>
void Forget(List& list, const QWidget* screen) {
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const QPointer<QWidget>& w) { return w.isNull() || w == screen; }),
               list.end());
}

bool Listed(const std::vector<QPointer<QWidget>>& list, const QWidget* screen) {
    return std::any_of(list.begin(), list.end(), [&](const QPointer<QWidget>& w) { return w == screen; });
}

}  // namespace

ScreenStack::ScreenStack(QObject* parent) : QObject(parent) {
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        NoteFocus(now);
        PostSettle();
    });
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow*) { PostSettle(); });
}

ScreenStack::Entry* ScreenStack::Find(const QWidget* screen) {
    for (auto& e : entries_)
        if (e.screen == screen) return &e;
    return nullptr;
}

const ScreenStack::Entry* ScreenStack::Find(const QWidget* screen) const {
    for (const auto& e : entries_)
        if (e.screen == screen) return &e;
    return nullptr;
}

QWidget* ScreenStack::LastFocus(const QWidget* screen) const {
    const Entry* e = Find(screen);
    return e ? e->last_focus.data() : nullptr;
}

namespace {

// A menu bar holds the focus while the user walks it with the keys; once that walk is over (or
// was ended by a command opening another window) the focus left on it reaches nothing.
bool IdleMenuBar(const QWidget* w) {
    const auto* bar = qobject_cast<const QMenuBar*>(w);
    return bar && !bar->activeAction();
}

}  // namespace

void ScreenStack::NoteFocus(QWidget* now) {
    if (!now || qobject_cast<QMenuBar*>(now) || qobject_cast<QMenu*>(now)) return;
    if (Entry* e = Find(now->window())) e->last_focus = now;
}

void ScreenStack::GiveFocusBack(QWidget* screen) {
    Entry* e = Find(screen);
    if (!e || !e->last_focus || QApplication::activeWindow() != screen) return;
    QWidget* focus = QApplication::focusWidget();
    const bool has_own = focus && focus->window() == screen && focus->isVisible() && focus->isEnabled() &&
                         !IdleMenuBar(focus);
    if (has_own) return;
    QWidget* back = e->last_focus;
    if (back->window() != screen || !back->isVisible() || !back->isEnabled() || back->focusPolicy() == Qt::NoFocus)
        return;
    // As if the user had clicked it again: its screen's steps for a control entered run.
    back->setFocus(Qt::OtherFocusReason);
}

bool ScreenStack::IsRegistered(const QWidget* screen) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.screen == screen; });
}

bool ScreenStack::Settling(const QWidget* window) const {
    if (!window || !IsRegistered(window)) return false;
    if (active_ == window) return switching_;
    return settle_posted_ && hold_ == 0;
}

void ScreenStack::Register(QWidget* screen, std::function<void()> on_activate, std::function<void()> on_deactivate) {
    if (!screen) return;
    if (Entry* e = Find(screen)) {
        e->on_activate = std::move(on_activate);
        e->on_deactivate = std::move(on_deactivate);
        return;
    }
    entries_.push_back(Entry{screen, std::move(on_activate), std::move(on_deactivate), nullptr});
    connect(screen, &QObject::destroyed, this, [this, screen]() { Unregister(screen); });
}

void ScreenStack::Unregister(QWidget* screen) {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [&](const Entry& e) { return e.screen.isNull() || e.screen == screen; }),
                   entries_.end());
    Forget(history_, screen);
    Forget(closed_, screen);
    if (active_ == screen) active_ = nullptr;
    if (opening_ == screen) opening_ = nullptr;
}

void ScreenStack::Activate(QWidget* screen) {
    if (!screen || !Find(screen)) return;
    Forget(closed_, screen);
    // The window system has not given this screen the activation yet: until it does, the opener
    // taking it back (its menu closing, its message box going) is not the user leaving the screen.
    if (QApplication::activeWindow() != screen->window()) {
        opening_ = screen;
        opening_since_.start();
    }
    Switch(screen);
}

void ScreenStack::Switch(QWidget* screen) {
    if (switching_ || !screen || screen == active_) return;
    if (!Find(screen)) return;
    switching_ = true;
    // Handlers may show boxes that run nested event loops; guard against re-entry meanwhile.
    QPointer<QWidget> previous = active_;
    active_ = screen;
    if (previous) {
        // A copy runs: a handler that opens or deletes a screen changes the list it is kept in.
        if (Entry* old = Find(previous); old && old->on_deactivate) std::function<void()>(old->on_deactivate)();
    }
    Forget(history_, screen);
    history_.push_back(screen);
    switching_ = false;
    // The handler of a deactivated screen may have closed or replaced it; look the target up again.
    if (Entry* e = Find(screen); e && e->on_activate && active_ == screen) {
        switching_ = true;
        const std::function<void()> handler = e->on_activate;
        handler();
        switching_ = false;
    }
    if (settle_again_) {
        settle_again_ = false;
        PostSettle();
    }
}

void ScreenStack::Closed(QWidget* screen) {
    Forget(history_, screen);
    if (!Listed(closed_, screen)) closed_.push_back(screen);
    if (opening_ == screen) opening_ = nullptr;
    if (active_ != screen) return;
    if (Entry* e = Find(screen); e && e->on_deactivate && !switching_) {
        switching_ = true;
        const std::function<void()> handler = e->on_deactivate;
        handler();
        switching_ = false;
    }
    active_ = nullptr;
    for (auto it = history_.rbegin(); it != history_.rend(); ++it) {
        if (*it && (*it)->isVisible()) {
            QWidget* back = *it;
            Switch(back);
            // Ask the window system for it too, so that the focus follows what the program shows.
            if (QApplication::activeModalWidget() == nullptr) back->activateWindow();
            return;
        }
    }
}

void ScreenStack::PostSettle() {
    if (settle_posted_) return;
    settle_posted_ = true;
    QTimer::singleShot(0, this, [this]() {
        settle_posted_ = false;
        Settle();
    });
}

void ScreenStack::Hold() { ++hold_; }

void ScreenStack::Release() {
    if (hold_ == 0) return;
    if (--hold_ == 0 && settle_after_hold_) {
        settle_after_hold_ = false;
        PostSettle();
    }
}

void ScreenStack::Settle() {
    if (hold_ > 0) {
        settle_after_hold_ = true;
        return;
    }
    if (switching_) {
        // A handler is still running (a box of its own is up): look again when it has finished.
        settle_again_ = true;
        return;
    }
    QWidget* window = QApplication::activeWindow();
    // Another application, a menu or pop-up, or a modal box or dialog: no change of activation.
    if (!window || QApplication::activePopupWidget()) return;
    Entry* entry = nullptr;
    for (auto& e : entries_)
        if (e.screen && e.screen->isWindow() && e.screen == window) entry = &e;
    if (!entry) {
        // A box or dialog over the screen being opened: its grace starts again when it goes.
        if (opening_) box_over_opening_ = true;
        return;
    }
    QWidget* screen = entry->screen;
    // A late report for a screen already hidden or closed must not bring it back.
    if (!screen->isVisible() || Listed(closed_, screen)) return;
    if (opening_) {
        if (box_over_opening_) opening_since_.start();
        box_over_opening_ = false;
        if (screen == opening_) {
            // Kept for the rest of its grace: a late report of the opener can still follow.
        } else if (opening_->isVisible() && opening_since_.elapsed() < kOpeningGraceMs) {
            // The screen just opened has not had the activation yet: the one handing it back keeps
            // nothing; the new screen is asked for it again.
            QWidget* wanted = opening_;
            wanted->raise();
            wanted->activateWindow();
            return;
        } else {
            opening_ = nullptr;
        }
    }
    Switch(screen);
    if (active_ == screen) GiveFocusBack(screen);
}

}  // namespace corvanta
