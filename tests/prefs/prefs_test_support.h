// A prompt for the preferences tests: it answers from a list (OK when the list is used up) and
// keeps every box it was shown.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "model/services.h"

namespace corvanta::testing {

class AnsweringPrompt : public Prompt {
public:
    struct Box {
        std::string text, title;
        Buttons buttons;
        Icon icon;
        int default_button;
    };
    explicit AnsweringPrompt(std::deque<Answer> answers = {}) : answers_(std::move(answers)) {}
    Answer Message(const std::string& text, const std::string& title, Buttons buttons, Icon icon,
                   int default_button) override {
        boxes.push_back({text, title, buttons, icon, default_button});
        if (answers_.empty()) return buttons == Buttons::YesNo ? Answer::Yes : Answer::OK;
        const Answer a = answers_.front();
        answers_.pop_front();
        return a;
    }
    std::optional<std::string> Input(const std::string&, const std::string&, const std::string&) override {
        return std::nullopt;
    }
    std::vector<std::string> Titles() const {
        std::vector<std::string> t;
        for (const Box& b : boxes) t.push_back(b.title);
        return t;
    }
    std::vector<Box> boxes;

private:
    std::deque<Answer> answers_;
};

}  // namespace corvanta::testing
