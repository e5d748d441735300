#include "header/header_store.h"

#include "wellfile/atomic_file.h"
#include "wellfile/change.h"
#include "wellfile/file_io.h"
#include "wellfile/well_lock.h"

namespace vt::header {

HeaderRecords headerRecordsOf(const WellModel& m) {
    return {m.header, m.v2, m.v3};
}

namespace {

// Lays the changed bytes over what the file holds now; the write, when that
// changes the file, goes into `c`.
template <class Record>
void patchFile(Change& c, const fs::path& file, const Record& shown, const Record& edited) {
    bool changed = false;
    for (std::size_t i = 0; i < Record::kSize; ++i)
        if (shown.raw[i] != edited.raw[i]) {
            changed = true;
            break;
        }
    if (!changed) return;

    const std::vector<std::uint8_t> before = fileExists(file) ? readAll(file) : std::vector<std::uint8_t>{};
    std::vector<std::uint8_t> bytes = before;
    if (bytes.size() < Record::kSize) bytes.resize(Record::kSize, 0);
    for (std::size_t i = 0; i < Record::kSize; ++i)
        if (shown.raw[i] != edited.raw[i]) bytes[i] = edited.raw[i];
    std::vector<std::uint8_t> old = before;
    old.resize(bytes.size(), 0);
    if (auto w = blockWrite(Target::WholeFile, 0, file, 0, std::move(old), std::move(bytes)))
        c.writes.push_back(std::move(*w));
}

template <class Record> void follow(const Record& shown, const Record& edited, Record& inModel) {
    for (std::size_t i = 0; i < Record::kSize; ++i)
        if (shown.raw[i] != edited.raw[i]) inModel.raw[i] = edited.raw[i];
}

} // namespace

int writeHeaderEdits(WellModel& model, const HeaderRecords& shown, const HeaderRecords& edited) {
    // One writer at a time: the edits are laid over what the files hold now,
    // and the three files are one change.
    const WellLock lock(model.paths.header.parent_path());
    Change c;
    patchFile(c, model.paths.header, shown.header, edited.header);
    patchFile(c, model.paths.headerFile("V2"), shown.v2, edited.v2);
    patchFile(c, model.paths.headerFile("V3"), shown.v3, edited.v3);
    applyChange(c);
    // The model follows the files only once they hold the edit.
    follow(shown.header, edited.header, model.header);
    follow(shown.v2, edited.v2, model.v2);
    follow(shown.v3, edited.v3, model.v3);
    return int(c.writes.size());
}

} // namespace vt::header
