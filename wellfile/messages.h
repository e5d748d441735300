#pragma once
// How the store speaks to the user. The window shows message boxes, the
// command-line tool prints to stderr and takes its answers from options, and
// tests record what was said and answer from a script.

#include <string>
#include <string_view>
#include <vector>

namespace vt {

class MessageSink {
public:
    virtual ~MessageSink() = default;
    virtual void message(std::string_view text) = 0;
    virtual bool askYesNo(std::string_view question) = 0;
};

// Records every message; answers questions from a list (then `fallback`).
class RecordingSink : public MessageSink {
public:
    std::vector<std::string> messages;
    std::vector<std::string> questions;
    std::vector<bool> answers;
    bool fallback = false;

    void message(std::string_view text) override { messages.emplace_back(text); }
    bool askYesNo(std::string_view q) override {
        questions.emplace_back(q);
        if (answers.empty()) return fallback;
        bool a = answers.front();
        answers.erase(answers.begin());
        return a;
    }
};

} // namespace vt
