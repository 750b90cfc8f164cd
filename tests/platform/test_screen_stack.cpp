#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/screen_stack.h"

namespace corvanta {
namespace {

struct Log {
    std::vector<std::string> events;
    std::function<void()> Act(const char* name) {
        return [this, name]() { events.push_back(std::string(name) + "+"); };
    }
    std::function<void()> Deact(const char* name) {
        return [this, name]() { events.push_back(std::string(name) + "-"); };
    }
};

TEST(ScreenStackActivation, SwitchingScreensDeactivatesThenActivates) {
    ScreenStack stack;
    Log log;
    QWidget main_window, bench_screen;
    stack.Register(&main_window, log.Act("main"), log.Deact("main"));
    stack.Register(&bench_screen, log.Act("bench"), log.Deact("bench"));

    stack.Activate(&main_window);
    stack.Activate(&main_window);  // already active: nothing
    stack.Activate(&bench_screen);
    EXPECT_EQ((std::vector<std::string>{"main+", "main-", "bench+"}), log.events);
    EXPECT_EQ(&bench_screen, stack.Active());
}

TEST(ScreenStackActivation, ClosingAScreenReturnsToThePreviousVisibleOne) {
    ScreenStack stack;
    Log log;
    QWidget main_window, head_screen, details;
    main_window.show();
    head_screen.show();
    stack.Register(&main_window, log.Act("main"), log.Deact("main"));
    stack.Register(&head_screen, log.Act("head"), log.Deact("head"));
    stack.Register(&details, log.Act("details"), log.Deact("details"));

    stack.Activate(&main_window);
    stack.Activate(&head_screen);
    stack.Activate(&details);
    log.events.clear();
    details.hide();
    stack.Closed(&details);
    EXPECT_EQ((std::vector<std::string>{"details-", "head+"}), log.events);
    EXPECT_EQ(&head_screen, stack.Active());
}

TEST(ScreenStackActivation, UnregisteredWindowsAndDestroyedScreensAreIgnored) {
    ScreenStack stack;
    Log log;
    QWidget main_window;
    QWidget stranger;
    stack.Register(&main_window, log.Act("main"), log.Deact("main"));
    stack.Activate(&main_window);
    stack.Activate(&stranger);
    EXPECT_EQ(&main_window, stack.Active());
    {
        QWidget temporary;
        stack.Register(&temporary, log.Act("temp"), log.Deact("temp"));
        stack.Activate(&temporary);
        EXPECT_TRUE(stack.IsRegistered(&temporary));
    }
    EXPECT_EQ(nullptr, stack.Active());
    stack.Activate(&main_window);
    EXPECT_EQ((std::vector<std::string>{"main+", "main-", "temp+", "main+"}), log.events);
}

// A handler that opens screens (each registers itself) or lets one be deleted changes the list the
// handlers are kept in while it runs; the handler goes on with what it captured. (Run on the
// address-sanitizer build, the old way of calling the handler from its place in the list reads
// freed memory here.)
TEST(ScreenStackActivation, AHandlerThatOpensOrDeletesScreensGoesOnWithWhatItCaptured) {
    struct Day {
        ScreenStack stack;
        std::vector<std::unique_ptr<QWidget>> opened;
        std::unique_ptr<QWidget> gone = std::make_unique<QWidget>();
        std::vector<std::string> seen;
        bool deletes = false;
    };
    for (const bool deletes : {false, true}) {
        SCOPED_TRACE(deletes ? "a screen deleted" : "screens opened");
        Day day;
        day.deletes = deletes;
        QWidget main_window, opener;
        day.stack.Register(day.gone.get(), nullptr, nullptr);
        day.stack.Register(&main_window, nullptr, nullptr);
        // One pointer captured: the handler is kept inside its place in the list.
        Day* d = &day;
        auto handler = [d]() {
            d->seen.push_back("before");
            if (d->deletes) {
                d->gone.reset();
            } else {
                for (int i = 0; i < 64; ++i) {
                    d->opened.push_back(std::make_unique<QWidget>());
                    d->stack.Register(d->opened.back().get(), nullptr, nullptr);
                }
            }
            // Memory given back meanwhile is taken again.
            std::vector<std::string> filler(64, std::string(40, 'x'));
            d->seen.push_back("after");
        };
        day.stack.Register(&opener, handler, handler);
        day.stack.Activate(&opener);
        day.stack.Activate(&main_window);
        EXPECT_EQ((std::vector<std::string>{"before", "after", "before", "after"}), day.seen);
        EXPECT_EQ(&main_window, day.stack.Active());
    }
}

TEST(ScreenStackActivation, AHandlerThatClosesItsScreenDoesNotRecurse) {
    ScreenStack stack;
    Log log;
    QWidget main_window, popup;
    main_window.show();
    stack.Register(&main_window, log.Act("main"), log.Deact("main"));
    // A popup that closes itself when it loses the activation (as the small editors do).
    stack.Register(&popup, log.Act("popup"), [&]() {
        log.events.push_back("popup-");
        popup.hide();
        stack.Closed(&popup);
    });
    stack.Activate(&main_window);
    stack.Activate(&popup);
    stack.Activate(&main_window);
    EXPECT_EQ((std::vector<std::string>{"main+", "main-", "popup+", "popup-", "main+"}), log.events);
    EXPECT_EQ(&main_window, stack.Active());
}

// The desktop walk sends a key to a window only once its activation is over: not while the window
// system's change is still to be looked at, nor while the handlers of the switch to it run (a tip or
// a question of theirs may yet come up and take the key).
TEST(ScreenStackActivation, AnActivationSettlesOnceTheSwitchAndItsHandlersAreOver) {
    ScreenStack stack;
    QWidget main_window, details, stranger;
    auto* field = new QLineEdit(&details);
    auto* main_field = new QLineEdit(&main_window);
    bool details_settling_in_handler = false;
    bool main_settling_in_handler = true;
    int details_activations = 0;
    stack.Register(&main_window, []() {}, []() {});
    stack.Register(&details, [&]() {
        ++details_activations;
        details_settling_in_handler = stack.Settling(&details);
        main_settling_in_handler = stack.Settling(&main_window);
    }, []() {});
    main_window.show();
    details.show();
    QApplication::setActiveWindow(&main_window);
    main_field->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(&main_window, stack.Active());
    EXPECT_FALSE(stack.Settling(&main_window));
    EXPECT_FALSE(stack.Settling(nullptr));

    // The window system gives the details the activation; the stack looks at it from the event loop.
    QApplication::setActiveWindow(&details);
    field->setFocus();
    EXPECT_TRUE(stack.Settling(&details));
    EXPECT_FALSE(stack.Settling(&stranger)) << "a window the stack does not know never settles";
    EXPECT_EQ(0, details_activations);
    QApplication::processEvents();
    EXPECT_EQ(1, details_activations);
    EXPECT_TRUE(details_settling_in_handler);
    EXPECT_FALSE(main_settling_in_handler);
    EXPECT_FALSE(stack.Settling(&details));
    EXPECT_EQ(&details, stack.Active());

    // While held (the exit's questions), no change is taken, and none is waited for.
    stack.Hold();
    QApplication::setActiveWindow(&main_window);
    main_field->setFocus();
    EXPECT_FALSE(stack.Settling(&main_window));
    QApplication::processEvents();
    EXPECT_EQ(&details, stack.Active());
    stack.Release();
}

}  // namespace
}  // namespace corvanta
