#include "export/export_text.h"

#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <stdlib.h>
#include <unistd.h>

#include "wellfile/file_io.h"

namespace vt::exporttext {

void nextZone(std::string& line) {
    const std::size_t target = (line.size() / 14 + 1) * 14;
    line.append(target - line.size(), ' ');
}

void toColumn(std::string& line, std::size_t col) {
    if (line.size() < col - 1) line.append(col - 1 - line.size(), ' ');
    else if (line.size() > col - 1) line.push_back(' ');
}

std::string padRight(std::string_view text, std::size_t width) {
    std::string s(text);
    if (s.size() < width) s.append(width - s.size(), ' ');
    return s;
}

OutputFile::OutputFile(const fs::path& target) : target_(target) {
    std::string name(1, '.');
    name.append(target.filename().string()).append(".XXXXXX");
    std::string tmpl = (target.parent_path() / name).string();
    const int fd = ::mkstemp(tmpl.data());
    if (fd < 0) throw IoError("cannot create a file in " + target.parent_path().string() + ": " + std::strerror(errno));
    temp_ = tmpl;
    ::fchmod(fd, 0644);
    file_ = ::fdopen(fd, "wb");
    if (!file_) {
        ::close(fd);
        std::error_code ec;
        fs::remove(temp_, ec);
        throw IoError("cannot write " + temp_.string());
    }
    buf_.reserve(kFlushAt + 4096);
}

OutputFile::~OutputFile() {
    if (file_) {
        std::fclose(file_);
        std::error_code ec;
        fs::remove(temp_, ec);
    }
}

void OutputFile::flush() {
    if (buf_.empty()) return;
    if (std::fwrite(buf_.data(), 1, buf_.size(), file_) != buf_.size())
        throw IoError("cannot write " + target_.string() + ": " + std::strerror(errno));
    written_ += buf_.size();
    buf_.clear();
}

void OutputFile::commit() {
    flush();
    const bool ok = std::fflush(file_) == 0 && ::fsync(::fileno(file_)) == 0;
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    std::error_code ec;
    if (!ok || !closed) {
        fs::remove(temp_, ec);
        throw IoError("cannot write " + target_.string());
    }
    fs::rename(temp_, target_, ec);
    if (ec) {
        fs::remove(temp_, ec);
        throw IoError("cannot write " + target_.string() + ": " + ec.message());
    }
}

} // namespace vt::exporttext
