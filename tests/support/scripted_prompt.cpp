/*
 * Plays back a queue of expected boxes in place of a real user. The Expect methods append entries
 * and return the object for chaining; Message and Input record the call in shown_, take the front
 * entry, compare it and return its answer. A mismatch is a non-fatal test failure, so the code
 * under test runs on. Entries left in the queue are reported on destruction.
 */
#include "support/scripted_prompt.h"

#include <gtest/gtest.h>

namespace corvanta::testing {

ScriptedPrompt& ScriptedPrompt::ExpectMessage(std::string text, std::string title, Buttons buttons,
                                              Answer answer) {
    ExpectedBox box;
    box.text = std::move(text);
    box.title = std::move(title);
    box.buttons = buttons;
    box.answer = answer;
    script_.push_back(std::move(box));
    return *this;
}

ScriptedPrompt& ScriptedPrompt::ExpectMessageAnyTitle(std::string text, Buttons buttons, Answer answer) {
    // ExpectMessage leaves match_title true, so the flag is cleared on the entry just appended;
    // otherwise only a box with an empty title would match.
    ExpectMessage(std::move(text), "", buttons, answer);
    script_.back().match_title = false;
    return *this;
}

ScriptedPrompt& ScriptedPrompt::ExpectInput(std::string prompt, std::string title,
                                            std::optional<std::string> answer) {
    ExpectedBox box;
    box.is_input = true;
    box.text = std::move(prompt);
    box.title = std::move(title);
    box.input_answer = std::move(answer);
    script_.push_back(std::move(box));
    return *this;
}

Answer ScriptedPrompt::Message(const std::string& text, const std::string& title, Buttons buttons,
                               Icon icon, int /*default_button*/) {
    shown_.push_back(ShownBox{false, text, title, buttons, icon, {}});
    if (script_.empty()) {
        ADD_FAILURE() << "Unexpected message box: title [" << title << "] text [" << text << "]";
        return Answer::Cancel;
    }
    // Copied before the pop destroys it. The entry is used up even when the checks below fail, so
    // the next box is compared with the next entry.
    ExpectedBox expected = script_.front();
    script_.pop_front();
    EXPECT_FALSE(expected.is_input) << "Expected an input box, got message [" << text << "]";
    EXPECT_EQ(expected.text, text);
    if (expected.match_title) {
        EXPECT_EQ(expected.title, title) << "for message [" << text << "]";
    }
    EXPECT_EQ(static_cast<int>(expected.buttons), static_cast<int>(buttons)) << "buttons of [" << text << "]";
    return expected.answer;
}

std::optional<std::string> ScriptedPrompt::Input(const std::string& prompt, const std::string& title,
                                                 const std::string& default_text) {
    shown_.push_back(ShownBox{true, prompt, title, Buttons::OKCancel, Icon::None, default_text});
    if (script_.empty()) {
        ADD_FAILURE() << "Unexpected input box: title [" << title << "] prompt [" << prompt << "]";
        return std::nullopt;
    }
    ExpectedBox expected = script_.front();
    script_.pop_front();
    // If a message was scripted here, input_answer was never set and the caller sees a cancelled
    // input.
    EXPECT_TRUE(expected.is_input) << "Expected a message box, got input [" << prompt << "]";
    EXPECT_EQ(expected.text, prompt);
    if (expected.match_title) {
        EXPECT_EQ(expected.title, title);
    }
    return expected.input_answer;
}

ScriptedPrompt::~ScriptedPrompt() {
    EXPECT_TRUE(script_.empty()) << script_.size() << " scripted box(es) never shown; first: ["
                                 << (script_.empty() ? std::string() : script_.front().text) << "]";
}

std::string CR(std::string text) {
    // Replaces one for one: "a\nb" becomes "a\rb", but "\r\n" would become "\r\r".
    for (auto& c : text)
        if (c == '\n') c = '\r';
    return text;
}

}  // namespace corvanta::testing
