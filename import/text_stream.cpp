/*
 * Delivers the text of a file or a memory block in chunks. detect reads the first 512 bytes into
 * pending_ and picks the encoding from a byte-order mark or from the pattern of zero bytes. next
 * hands out pending_ first, then further reads of chunk_ bytes, passing plain and UTF-8 bytes
 * through and converting UTF-16 to UTF-8; an odd byte or a high surrogate is carried into the next
 * chunk, and a ^Z ends the text. LineReader splits those chunks into lines on CR, LF or CRLF
 * across chunk borders, counting lines as it goes.
 */
#include "import/text_stream.h"

#include <cerrno>
#include <cstring>

#include "wellfile/cp1252.h"
#include "wellfile/file_io.h"

namespace vt::import {
namespace {

constexpr char kEndOfFile = 0x1A; // ^Z, the DOS end-of-file mark

} // namespace

// A chunk size of 0 becomes 1, so every read can make progress.
TextStream::TextStream(const std::filesystem::path& file, std::size_t chunk) : chunk_(chunk ? chunk : 1) {
    file_ = std::fopen(file.c_str(), "rb");
    if (!file_) throw IoError("Cannot open " + file.string() + ": " + std::strerror(errno));
    std::error_code ec;
    auto n = std::filesystem::file_size(file, ec);
    // A size that cannot be queried is 0.
    size_ = ec ? 0 : n;
    detect();
}

TextStream::TextStream(Memory, std::string_view bytes, std::size_t chunk)
    : memory_(bytes), chunk_(chunk ? chunk : 1) {
    size_ = bytes.size();
    detect();
}

TextStream::~TextStream() {
    if (file_) std::fclose(file_);
}

std::size_t TextStream::readRaw(char* dst, std::size_t n) {
    std::size_t got = 0;
    if (file_) {
        got = std::fread(dst, 1, n, file_);
    } else {
        got = std::min(n, memory_.size());
        std::memcpy(dst, memory_.data(), got);
        memory_.remove_prefix(got);
    }
    // consumed_ counts raw bytes, including the byte-order mark and the bytes detect reads ahead,
    // so it can be compared with the file size for progress.
    consumed_ += got;
    return got;
}

void TextStream::detect() {
    // The first bytes decide the encoding: a byte-order mark, or the zero
    // bytes that ASCII text in UTF-16 is full of.
    pending_.resize(512);
    std::size_t got = 0;
    // fread may return fewer bytes than asked for, so reading repeats until 512 bytes arrive or
    // none do.
    while (got < pending_.size()) {
        std::size_t n = readRaw(pending_.data() + got, pending_.size() - got);
        if (n == 0) break;
        got += n;
    }
    pending_.resize(got);
    auto starts = [&](std::string_view bom) { return pending_.compare(0, bom.size(), bom) == 0; };
    if (starts("\xEF\xBB\xBF")) {
        encoding_ = TextEncoding::Utf8Bom;
        pending_.erase(0, 3);
    } else if (starts("\xFF\xFE")) {
        encoding_ = TextEncoding::Utf16LE;
        pending_.erase(0, 2);
    } else if (starts("\xFE\xFF")) {
        encoding_ = TextEncoding::Utf16BE;
        pending_.erase(0, 2);
    } else if (pending_.size() >= 4) {
        std::size_t zeroEven = 0, zeroOdd = 0, pairs = pending_.size() / 2;
        for (std::size_t i = 0; i + 1 < pending_.size(); i += 2) {
            zeroEven += pending_[i] == 0;
            zeroOdd += pending_[i + 1] == 0;
        }
        if (zeroOdd * 4 >= pairs && zeroEven * 8 < pairs)
            encoding_ = TextEncoding::Utf16LE;
        else if (zeroEven * 4 >= pairs && zeroOdd * 8 < pairs)
            encoding_ = TextEncoding::Utf16BE;
    }
}

std::string_view TextStream::next() {
    while (!ended_) {
        if (!pending_.empty()) {
            // The bytes detect already read, minus any mark, come out before anything new is read.
            raw_.swap(pending_);
            pending_.clear();
        } else {
            raw_.resize(chunk_);
            raw_.resize(readRaw(raw_.data(), chunk_));
            if (raw_.empty()) {
                ended_ = true;
                break;
            }
        }
        if (encoding_ == TextEncoding::Bytes || encoding_ == TextEncoding::Utf8Bom) {
            std::string_view v(raw_);
            // Bytes after a ^Z are dropped and ended_ stops further reads.
            if (auto z = v.find(kEndOfFile); z != std::string_view::npos) {
                ended_ = true;
                v = v.substr(0, z);
            }
            if (!v.empty()) return v;
            // An empty piece is never returned while text remains, because callers take an empty
            // view as the end.
            continue;
        }
        // UTF-16: an odd byte or a high surrogate may wait for the next read.
        std::string_view in(raw_);
        std::string joined;
        // The byte left over from the previous chunk is joined in front, so byte pairs stay
        // aligned.
        if (!carry_.empty()) {
            joined = carry_;
            joined += raw_;
            in = joined;
            carry_.clear();
        }
        out_.clear();
        std::size_t i = 0;
        const bool le = encoding_ == TextEncoding::Utf16LE;
        for (; i + 1 < in.size(); i += 2) {
            const auto b0 = static_cast<unsigned char>(in[i]), b1 = static_cast<unsigned char>(in[i + 1]);
            const char32_t u = le ? char32_t(b0 | (b1 << 8)) : char32_t((b0 << 8) | b1);
            // A high surrogate waits for its low half; a second high surrogate first emits U+FFFD
            // for the one before it.
            if (u >= 0xD800 && u < 0xDC00) {
                if (highSurrogate_) appendUtf8(out_, 0xFFFD);
                highSurrogate_ = u;
                continue;
            }
            if (u >= 0xDC00 && u < 0xE000) {
                // D83D followed by DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. A low half
                // with no high half before it becomes U+FFFD.
                appendUtf8(out_, highSurrogate_ ? 0x10000 + ((highSurrogate_ - 0xD800) << 10) + (u - 0xDC00)
                                                : 0xFFFD);
                highSurrogate_ = 0;
                continue;
            }
            if (highSurrogate_) {
                appendUtf8(out_, 0xFFFD);
                highSurrogate_ = 0;
            }
            if (u == char32_t(kEndOfFile)) {
                ended_ = true;
                break;
            }
            appendUtf8(out_, u);
        }
        // An odd trailing byte waits for the next read.
        if (!ended_ && i < in.size()) carry_.assign(in.substr(i));
        // The view points into out_ and holds until the next call; a chunk that produced no text,
        // such as a lone surrogate, reads again.
        if (!out_.empty()) return out_;
    }
    return {};
}

// Returns false only when no character is left. Text beyond keep_ characters is consumed but not
// kept, and line_ counts finished lines.
bool LineReader::next(std::string& line) {
    line.clear();
    bool any = false;
    for (;;) {
        if (pos_ >= chunk_.size()) {
            if (ended_) return any;
            chunk_ = in_.next();
            pos_ = 0;
            if (chunk_.empty()) {
                ended_ = true;
                // A last line without a line end still counts once.
                if (any) ++line_;
                return any;
            }
        }
        if (afterCR_) {
            afterCR_ = false;
            // The LF of a CRLF is skipped even when the CR ended the previous chunk.
            if (chunk_[pos_] == '\n') {
                ++pos_;
                continue;
            }
        }
        const char* b = chunk_.data() + pos_;
        const char* e = chunk_.data() + chunk_.size();
        const char* p = b;
        while (p < e && *p != '\n' && *p != '\r')
            ++p;
        if (line.size() < keep_)
            line.append(b, std::min<std::size_t>(std::size_t(p - b), keep_ - line.size()));
        any = true;
        pos_ = std::size_t(p - chunk_.data());
        if (p < e) {
            afterCR_ = *p == '\r';
            ++pos_;
            ++line_;
            return true;
        }
    }
}

std::string importedTextToUtf8(std::string_view s) {
    // Text that isUtf8 rejects is converted by cp1252ToUtf8.
    return isUtf8(s) ? std::string(s) : cp1252ToUtf8(s);
}

} // namespace vt::import
