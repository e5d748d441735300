// Arbitrary bytes as a journal left in a wellfile by a killed change, then the
// well opened the way every command and the window open it (which takes the
// journal back). An input whose first byte is odd is read as a list of entries
// and stored with valid checksums, so the fuzzer reaches the rollback itself;
// an even one is stored as it is. Nothing outside the wellfile folder may be
// written, removed or made, also through a link inside it that leads out.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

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
        vt::createWellfile(m, r, sink);
        return q;
    }();
    return p;
}

// Entries as the fuzzer writes them: kind, name length, name, offset (two
// bytes), data length, data; as many as the bytes hold.
std::vector<vt::JournalEntry> entriesOf(const std::uint8_t* p, std::size_t n) {
    std::vector<vt::JournalEntry> out;
    std::size_t at = 0;
    while (at + 2 <= n && out.size() < 64) {
        vt::JournalEntry e;
        e.kind = vt::JournalEntry::Kind(1 + p[at] % 4);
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
