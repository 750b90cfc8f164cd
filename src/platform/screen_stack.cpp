#include "platform/screen_stack.h"

#include <QGuiApplication>
#include <QWindow>
#include <algorithm>

namespace corvanta {

ScreenStack::ScreenStack(QObject* parent) : QObject(parent) {
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow*) { OnFocusWindowChanged(); });
}

ScreenStack::Entry* ScreenStack::Find(const QWidget* screen) {
    for (auto& e : entries_)
        if (e.screen == screen) return &e;
    return nullptr;
}

bool ScreenStack::IsRegistered(const QWidget* screen) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.screen == screen; });
}

void ScreenStack::Register(QWidget* screen, std::function<void()> on_activate, std::function<void()> on_deactivate) {
    if (!screen) return;
    if (Entry* e = Find(screen)) {
        e->on_activate = std::move(on_activate);
        e->on_deactivate = std::move(on_deactivate);
        return;
    }
    entries_.push_back(Entry{screen, std::move(on_activate), std::move(on_deactivate)});
    connect(screen, &QObject::destroyed, this, [this, screen]() { Unregister(screen); });
}

void ScreenStack::Unregister(QWidget* screen) {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [&](const Entry& e) { return e.screen.isNull() || e.screen == screen; }),
                   entries_.end());
    history_.erase(std::remove_if(history_.begin(), history_.end(),
                                  [&](const QPointer<QWidget>& w) { return w.isNull() || w == screen; }),
                   history_.end());
    if (active_ == screen) active_ = nullptr;
}

void ScreenStack::Activate(QWidget* screen) {
    if (switching_ || !screen || screen == active_) return;
    Entry* target = Find(screen);
    if (!target) return;
    switching_ = true;
    // Handlers may show boxes that run nested event loops; guard against re-entry meanwhile.
    QPointer<QWidget> previous = active_;
    active_ = screen;
    if (previous) {
        if (Entry* old = Find(previous); old && old->on_deactivate) old->on_deactivate();
    }
    history_.erase(std::remove(history_.begin(), history_.end(), QPointer<QWidget>(screen)), history_.end());
    history_.push_back(screen);
    switching_ = false;
    // The handler of a deactivated screen may have closed or replaced it; look the target up again.
    if (Entry* e = Find(screen); e && e->on_activate && active_ == screen) e->on_activate();
}

void ScreenStack::Closed(QWidget* screen) {
    history_.erase(std::remove_if(history_.begin(), history_.end(),
                                  [&](const QPointer<QWidget>& w) { return w.isNull() || w == screen; }),
                   history_.end());
    if (active_ != screen) return;
    if (Entry* e = Find(screen); e && e->on_deactivate && !switching_) {
        switching_ = true;
        e->on_deactivate();
        switching_ = false;
    }
    active_ = nullptr;
    for (auto it = history_.rbegin(); it != history_.rend(); ++it) {
        if (*it && (*it)->isVisible()) {
            Activate(*it);
            return;
        }
    }
}

void ScreenStack::OnFocusWindowChanged() {
    QWindow* focus = QGuiApplication::focusWindow();
    if (!focus) return;  // another application took the focus
    for (auto& e : entries_) {
        // A late focus message for a screen already hidden must not bring it back.
        if (e.screen && e.screen->isVisible() && e.screen->window()->windowHandle() == focus) {
            Activate(e.screen);
            return;
        }
    }
    // A message box, an input box or an unregistered window: no change of activation.
}

}  // namespace corvanta
