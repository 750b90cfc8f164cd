// Helpers shared by the tests of the spec screens (Flow Bench, Head and Engine Specs).
#pragma once

#include <QPlainTextEdit>
#include <QPointer>
#include <QString>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "model/app_state.h"
#include "model/services.h"
#include "platform/screen_stack.h"
#include "support/qt_settle.h"
#include "support/scripted_prompt.h"

namespace corvanta::testing {

// A box runs an event loop, and what the user does meanwhile runs in it (a box of an activation, and
// the main window's refresh, wait in one too, with the windows answering): the next box shown first
// runs `meanwhile_` once, then is answered from the script.
class PromptWithUserMeanwhile : public Prompt {
public:
    explicit PromptWithUserMeanwhile(ScriptedPrompt& inner) : inner_(inner) {}
    Answer Message(const std::string& text, const std::string& title, Buttons buttons, Icon icon,
                   int default_button) override {
        if (auto meanwhile = std::exchange(meanwhile_, nullptr)) meanwhile();
        return inner_.Message(text, title, buttons, icon, default_button);
    }
    std::optional<std::string> Input(const std::string& text, const std::string& title,
                                     const std::string& default_text) override {
        return inner_.Input(text, title, default_text);
    }
    std::function<void()> meanwhile_;

private:
    ScriptedPrompt& inner_;
};

// In the screen's comments box: types `before` at the end of the first line, lets a window of the
// screen's own (Head Details, a help window) come and go, then types `after` where the cursor is.
// The caller checks what the test keeps; wrap the call in ASSERT_NO_FATAL_FAILURE.
template <class Screen>
void TypeInTheCommentsAcrossAChildWindow(AppState& state, ScreenStack& stack, const QPointer<Screen>& screen,
                                         const QString& before, const QString& after) {
    ASSERT_FALSE(screen.isNull());
    QPlainTextEdit* box = screen->Text1();
    box->setFocus();
    QTextCursor cursor(box->document()->findBlockByNumber(0));
    cursor.movePosition(QTextCursor::EndOfBlock);
    box->setTextCursor(cursor);
    QTest::keyClicks(box, before);
    QWidget child;
    stack.Register(&child, []() {}, []() {});
    state.ChildFormUp = 1;
    stack.Activate(&child);
    stack.Activate(screen);
    Settle();
    ASSERT_FALSE(screen.isNull());
    QTest::keyClicks(box, after);
}

}  // namespace corvanta::testing
