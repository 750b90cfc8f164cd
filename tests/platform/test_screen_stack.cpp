#include <QApplication>
#include <QMessageBox>
#include <QWidget>
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace corvanta
