#pragma once
// How the program speaks to the user. The window shows message boxes, the
// command-line tool prints to stderr and takes its answers from options, and
// tests record what was said and answer from a script.

#include <string>
#include <string_view>
#include <vector>

namespace vt::wellfile {

enum class Answer { Yes, No, Cancel };

class MessageSink {
public:
    virtual ~MessageSink() = default;
    virtual void message(std::string_view text) = 0;
    virtual bool askYesNo(std::string_view question) = 0;
    // A question that may also be cancelled. A sink that cannot offer Cancel
    // answers it as a Yes/No question.
    virtual Answer askYesNoCancel(std::string_view question) {
        return askYesNo(question) ? Answer::Yes : Answer::No;
    }
};

// Records every message; answers questions from scripts (then the fallbacks).
// Yes/No questions take `answers`, three-way questions take `choices`; both
// are recorded in `questions` in the order asked.
class RecordingSink : public MessageSink {
public:
    std::vector<std::string> messages;
    std::vector<std::string> questions;
    std::vector<bool> answers;
    std::vector<Answer> choices;
    bool fallback = false;
    Answer choiceFallback = Answer::Cancel;

    void message(std::string_view text) override { messages.emplace_back(text); }
    bool askYesNo(std::string_view q) override {
        questions.emplace_back(q);
        if (answers.empty()) return fallback;
        bool a = answers.front();
        answers.erase(answers.begin());
        return a;
    }
    Answer askYesNoCancel(std::string_view q) override {
        questions.emplace_back(q);
        if (choices.empty()) return choiceFallback;
        Answer a = choices.front();
        choices.erase(choices.begin());
        return a;
    }
};

} // namespace vt::wellfile

namespace vt {
using namespace vt::wellfile;
} // namespace vt
