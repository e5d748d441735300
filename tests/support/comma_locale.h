#pragma once
// A process locale whose decimal point is a comma, for tests that prove the
// program's numbers ignore it. When no such locale is installed, one is
// compiled with localedef into a temporary folder. The previous locale comes
// back when the guard ends.

#include <clocale>
#include <cstdlib>
#include <string>

#include "support/test_files.h"

namespace vt::test {

class CommaLocale {
public:
    CommaLocale() : saved_(std::setlocale(LC_ALL, nullptr)) {
        active_ = tryComma();
        if (!active_) {
            const std::string cmd =
                "localedef -i de_DE -f UTF-8 '" + (compiled_ / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
            if (std::system(cmd.c_str()) == 0) {
                ::setenv("LOCPATH", compiled_.path().c_str(), 1);
                active_ = tryComma();
            }
        }
    }
    ~CommaLocale() {
        std::setlocale(LC_ALL, saved_.c_str());
        ::unsetenv("LOCPATH");
    }
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;
    // False when no comma locale could be set (the test should then skip).
    bool active() const { return active_; }
    // The folder to put in LOCPATH for a child process ("" when installed).
    std::string locPath() const { return std::getenv("LOCPATH") ? std::getenv("LOCPATH") : ""; }

private:
    static bool tryComma() {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_CA.UTF-8"})
            if (std::setlocale(LC_ALL, name) && std::string(std::localeconv()->decimal_point) == ",")
                return true;
        return false;
    }
    std::string saved_;
    TempDir compiled_;
    bool active_ = false;
};

} // namespace vt::test
