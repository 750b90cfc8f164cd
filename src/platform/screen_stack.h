// Activation of the program's screens.
//
// A screen is "activated" when it takes the user's focus from another screen of this program and
// "deactivated" when another screen of this program takes it. Message boxes, input boxes, child
// windows inside the main window and other applications do not count. Every screen registers
// here instead of watching raw window-focus events.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

namespace corvanta {

class ScreenStack : public QObject {
    Q_OBJECT
public:
    explicit ScreenStack(QObject* parent = nullptr);

    // Registers a top-level screen with its activation and deactivation handlers. The screen is
    // forgotten when it is destroyed.
    void Register(QWidget* screen, std::function<void()> on_activate, std::function<void()> on_deactivate);
    void Unregister(QWidget* screen);

    // Makes a screen the active one (as when the user clicks it or it is shown): the active screen
    // is deactivated first, then this one is activated. Nothing happens when it is already active.
    void Activate(QWidget* screen);

    // Called when a registered screen closes: it loses the activation, and the screen that was
    // active before it is activated again.
    void Closed(QWidget* screen);

    QWidget* Active() const { return active_; }
    bool IsRegistered(const QWidget* screen) const;

private:
    void OnFocusWindowChanged();

    struct Entry {
        QPointer<QWidget> screen;
        std::function<void()> on_activate;
        std::function<void()> on_deactivate;
    };
    Entry* Find(const QWidget* screen);

    std::vector<Entry> entries_;
    std::vector<QPointer<QWidget>> history_;  // screens in order of activation, newest last
    QPointer<QWidget> active_;
    bool switching_ = false;
};

}  // namespace corvanta
