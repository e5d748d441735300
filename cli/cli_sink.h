#pragma once
// Messages of the store printed on stderr; yes/no questions answered by a
// fixed answer the command chose from its options, the question and answer
// printed so the user sees what was decided.

#include <iostream>

#include "wellfile/messages.h"

namespace vt::cli {

class CliSink : public MessageSink {
public:
    explicit CliSink(bool answer = false) : answer_(answer) {}
    void message(std::string_view text) override {
        std::string one(text);
        for (char& c : one)
            if (c == '\n') c = ' ';
        std::cerr << one << "\n";
        ++count_;
    }
    bool askYesNo(std::string_view q) override {
        std::cerr << q << " " << (answer_ ? "Yes" : "No") << "\n";
        return answer_;
    }
    int messageCount() const { return count_; }

private:
    bool answer_;
    int count_ = 0;
};

} // namespace vt::cli
