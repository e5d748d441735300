// Arbitrary bytes as a journal left in a wellfile by a killed change, then the
// well opened the way every command and the window open it (which takes the
// journal back). An input whose first byte is odd is read as a list of entries
// and stored with valid checksums, so the fuzzer reaches the rollback itself;
// an even one is stored as it is. Nothing outside the wellfile folder may be
// written, removed or made, also through a link inside it that leads out.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "fuzz_folder.h"
#include "wellfile/journal.h"
#include "wellfile/wellfile.h"

namespace fs = std::filesystem;

namespace {

struct Place {
    fs::path root, well, pristine, outside;
};

const Place& place() {
    static const Place p = [] {
        Place q;
        q.root = vt::fuzz::makeFuzzFolder("fuzz-journal");
        q.pristine = q.root / "pristine" / "FZ";
        q.well = q.root / "work" / "FZ";
        q.outside = q.root / "outside";
        fs::create_directories(q.pristine);
        fs::create_directories(q.outside);
        vt::fuzz::putInput(q.outside / "victim", "precious");
        vt::WellModel m;
        vt::RecordingSink sink;
        vt::CreateRequest r;
        r.directory = q.pristine;
        r.fromText = "1000";
        r.toText = "1010";
        r.scale = 240;
        r.curves[0] = r.curves[1] = true; // a log is made with at least one curve
        if (vt::createWellfile(m, r, sink) != vt::CreateOutcome::Created) __builtin_trap();
        return q;
    }();
    return p;
}

// Data of the right length for a moved block at `offset`: the move (-128 to
// 127 bytes, never 0) and the size (up to 16383 bytes) from the first three
// bytes, the fallen bytes, the seams (written at once, moving later) and the
// checks filled with the given bytes, repeated.
std::vector<std::uint8_t> movedData(std::uint64_t offset, const std::vector<std::uint8_t>& given,
                                    bool atOnce) {
    if (given.size() < 3) return given;
    std::int64_t by = std::int8_t(given[0]);
    if (by == 0) by = 1;
    const std::uint64_t size = (std::uint64_t(given[1]) | std::uint64_t(given[2] & 0x3F) << 8) + 129;
    const std::uint64_t fallen = std::uint64_t(by < 0 ? -by : by);
    const std::uint64_t pages = (offset + size - 1) / 4096 - offset / 4096 + 1;
    std::uint64_t seams = 0;
    if (atOnce && by > 0)
        for (std::uint64_t b = (offset / 4096 + 1) * 4096; b < offset + size; b += 4096)
            seams += std::min(fallen, b - offset);
    std::vector<std::uint8_t> out(16 + fallen + seams + 8 * pages);
    for (int i = 0; i < 8; ++i) {
        out[std::size_t(i)] = std::uint8_t(std::uint64_t(by) >> (8 * i));
        out[std::size_t(8 + i)] = std::uint8_t(size >> (8 * i));
    }
    if (given.size() > 3)
        for (std::size_t i = 16; i < out.size(); ++i)
            out[i] = given[3 + (i - 16) % (given.size() - 3)];
    return out;
}

// Entries as the fuzzer writes them: kind, name length, name, offset (two
// bytes), data length, data; as many as the bytes hold. A moved block's data
// is given the length its move and size call for (move and size taken from
// its first bytes, the rest repeated), so its rollback is reached too.
std::vector<vt::JournalEntry> entriesOf(const std::uint8_t* p, std::size_t n) {
    std::vector<vt::JournalEntry> out;
    std::size_t at = 0;
    while (at + 2 <= n && out.size() < 64) {
        vt::JournalEntry e;
        e.kind = vt::JournalEntry::Kind(1 + p[at] % 7);
        const std::size_t nameLength = p[at + 1] % 32;
        at += 2;
        if (at + nameLength + 3 > n) break;
        e.name.assign(reinterpret_cast<const char*>(p + at), nameLength);
        at += nameLength;
        e.offset = std::uint64_t(p[at]) | (std::uint64_t(p[at + 1]) << 8);
        const std::size_t dataLength = std::min<std::size_t>(p[at + 2], n - at - 3);
        at += 3;
        e.data.assign(p + at, p + at + dataLength);
        at += dataLength;
        if (e.kind == vt::JournalEntry::Kind::Moved || e.kind == vt::JournalEntry::Kind::MovedAtOnce)
            e.data = movedData(e.offset, e.data, e.kind == vt::JournalEntry::Kind::MovedAtOnce);
        out.push_back(std::move(e));
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Place& p = place();
    std::error_code ec;
    fs::remove_all(p.well.parent_path(), ec);
    fs::create_directories(p.well.parent_path(), ec);
    fs::copy(p.pristine, p.well, fs::copy_options::recursive, ec);
    fs::create_directory_symlink(p.outside, p.well / "linked", ec);

    std::vector<std::uint8_t> journal;
    if (size > 0 && (data[0] & 1))
        journal = vt::encodeJournal(entriesOf(data + 1, size - 1));
    else
        journal.assign(data, data + size);
    vt::fuzz::putInput(p.well / vt::kJournalName,
                       std::string_view(reinterpret_cast<const char*>(journal.data()), journal.size()));

    vt::WellModel m;
    vt::RecordingSink sink;
    (void)vt::openWellfile(m, {p.well, vt::LogKind::Well, 1}, sink);

    // The folder beside the wellfile holds the victim alone, unchanged.
    std::size_t seen = 0;
    for (const auto& e : fs::directory_iterator(p.outside, ec)) {
        (void)e;
        ++seen;
    }
    std::string text;
    std::getline(std::ifstream(p.outside / "victim"), text);
    if (seen != 1 || text != "precious") __builtin_trap();
    for (const auto& e : fs::directory_iterator(p.well.parent_path(), ec))
        if (e.path() != p.well) __builtin_trap();
    for (const auto& e : fs::directory_iterator(p.root, ec))
        if (e.path().filename() != "pristine" && e.path().filename() != "work" &&
            e.path().filename() != "outside")
            __builtin_trap();
    return 0;
}
