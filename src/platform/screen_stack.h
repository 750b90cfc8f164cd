// Activation of the program's screens.
//
// A screen is "activated" when it takes the user's focus from another screen of this program and
// "deactivated" when another screen of this program takes it. Every screen registers here instead
// of watching raw window-focus events, because under a window manager those arrive in many orders:
// a menu closing hands the activation back to the main window, a message box or a dialog takes the
// focus from its screen, a new window is mapped and activated after its opener's handler has
// returned, and a late focus report can follow a close. So the stack decides on the settled state:
// every change of the active window is looked at once the event loop is idle, and then:
// - only a registered, shown screen taking the activation counts; message boxes, modal dialogs,
//   menus and pop-ups, unregistered windows and "no active window" (another application) change
//   nothing;
// - a screen the program has just opened (Activate called before the window system activated it)
//   keeps the activation for a short grace (counted again after each box over it): an activation
//   of another screen meanwhile (the opener, as its menu closes or a message box over it goes, or
//   a late focus report) is not taken, and the new screen is asked for the activation again;
// - a screen that has closed ignores every later activation until it is shown again.
// A screen that gets the activation back also gets its keyboard focus back: the control of the
// screen that last had the focus takes it again when the screen comes back with no control of its
// own focused (a window opened by a keyboard-chosen menu command leaves the focus on its opener's
// menu bar, where no key does anything).
#pragma once

#include <QElapsedTimer>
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

    // Makes a screen the active one (as when it is shown by a command): the active screen is
    // deactivated first, then this one is activated. Nothing happens when it is already active.
    void Activate(QWidget* screen);

    // Called when a registered screen closes: it loses the activation, and the screen that was
    // active before it is activated again.
    void Closed(QWidget* screen);

    // While held (Hold, then Release as often), no activation switches a screen in or out: the
    // exit's questions are asked with the screens as they were, whatever window the click that
    // closed the main window activated. On the last Release the settled state is looked at again.
    void Hold();
    void Release();
    bool Held() const { return hold_ > 0; }

    QWidget* Active() const { return active_; }
    // True while the activation of the registered WINDOW is not over: the window system has given
    // it the activation and the stack has still to look at that, or the handlers of the switch to
    // it still run. What they show (a tip, a question) may yet come up and take the keyboard.
    bool Settling(const QWidget* window) const;
    bool IsRegistered(const QWidget* screen) const;
    // The control of SCREEN that last had the keyboard focus (null when none is known).
    QWidget* LastFocus(const QWidget* screen) const;

    // How long a newly opened screen keeps the activation against other screens' activations
    // (counted from its opening, and again from the closing of each box shown over it).
    static constexpr int kOpeningGraceMs = 1000;

private:
    void PostSettle();
    void Settle();
    void Switch(QWidget* screen);
    void NoteFocus(QWidget* now);
    // The active SCREEN without a focused control of its own: its last one takes the focus again.
    void GiveFocusBack(QWidget* screen);

    struct Entry {
        QPointer<QWidget> screen;
        std::function<void()> on_activate;
        std::function<void()> on_deactivate;
        QPointer<QWidget> last_focus;
    };
    Entry* Find(const QWidget* screen);
    const Entry* Find(const QWidget* screen) const;

    std::vector<Entry> entries_;
    std::vector<QPointer<QWidget>> history_;  // screens in order of activation, newest last
    std::vector<QPointer<QWidget>> closed_;   // closed screens: their late activations do not count
    QPointer<QWidget> active_;
    QPointer<QWidget> opening_;               // opened by the program, within its grace
    QElapsedTimer opening_since_;
    bool box_over_opening_ = false;
    bool switching_ = false;
    bool settle_posted_ = false;
    bool settle_again_ = false;
    int hold_ = 0;
    bool settle_after_hold_ = false;
};

}  // namespace corvanta
