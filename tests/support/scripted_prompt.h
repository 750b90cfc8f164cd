// A Prompt for tests: every box the code shows must match the next scripted expectation
// (exact text, title and buttons); the scripted answer is returned.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "model/services.h"

namespace corvanta::testing {

struct ExpectedBox {
    bool is_input = false;
    std::string text;   // the message or the input prompt
    std::string title;  // "" = any title is accepted when match_title is false
    bool match_title = true;
    Buttons buttons = Buttons::OK;
    Answer answer = Answer::OK;
    std::optional<std::string> input_answer;  // for input boxes; nullopt = cancelled
};

struct ShownBox {
    bool is_input = false;
    std::string text;
    std::string title;
    Buttons buttons = Buttons::OK;
    Icon icon = Icon::None;
    std::string default_text;
};

class ScriptedPrompt : public Prompt {
public:
    // A message box with this exact text and title; returns answer.
    ScriptedPrompt& ExpectMessage(std::string text, std::string title, Buttons buttons, Answer answer);
    // A message box whose text is checked but whose title is not.
    ScriptedPrompt& ExpectMessageAnyTitle(std::string text, Buttons buttons, Answer answer);
    // An input box with this prompt and title; answer nullopt = Cancel.
    ScriptedPrompt& ExpectInput(std::string prompt, std::string title, std::optional<std::string> answer);

    Answer Message(const std::string& text, const std::string& title, Buttons buttons, Icon icon,
                   int default_button) override;
    std::optional<std::string> Input(const std::string& prompt, const std::string& title,
                                     const std::string& default_text) override;

    // Every box shown so far, in order.
    const std::vector<ShownBox>& Shown() const { return shown_; }
    // True when every scripted box was shown.
    bool AllShown() const { return script_.empty(); }
    size_t Remaining() const { return script_.size(); }

    ~ScriptedPrompt() override;

private:
    std::deque<ExpectedBox> script_;
    std::vector<ShownBox> shown_;
};

// The texts of the program use CR as line break; this helper makes expectations readable:
// every "\n" becomes "\r".
std::string CR(std::string text);

}  // namespace corvanta::testing
