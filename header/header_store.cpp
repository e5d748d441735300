#include "header/header_store.h"

#include "wellfile/file_io.h"
#include "wellfile/atomic_file.h"
#include "wellfile/well_lock.h"

namespace vt {

HeaderRecords headerRecordsOf(const WellModel& m) { return {m.header, m.v2, m.v3}; }

namespace {

// Lays the changed bytes over the file and replaces it when that changes it.
template <class Record>
bool patchFile(const fs::path& file, const Record& shown, const Record& edited, Record& inModel) {
    bool changed = false;
    for (std::size_t i = 0; i < Record::kSize; ++i)
        if (shown.raw[i] != edited.raw[i]) {
            changed = true;
            break;
        }
    if (!changed) return false;

    std::vector<std::uint8_t> bytes = fileExists(file) ? readAll(file) : std::vector<std::uint8_t>{};
    const std::vector<std::uint8_t> before = bytes;
    if (bytes.size() < Record::kSize) bytes.resize(Record::kSize, 0);
    for (std::size_t i = 0; i < Record::kSize; ++i)
        if (shown.raw[i] != edited.raw[i]) bytes[i] = edited.raw[i];
    const bool write = bytes != before;
    if (write) writeWholeFile(file, bytes);
    // The model follows the file only once the file holds the edit.
    for (std::size_t i = 0; i < Record::kSize; ++i)
        if (shown.raw[i] != edited.raw[i]) inModel.raw[i] = edited.raw[i];
    return write;
}

} // namespace

int WriteHeaderEdits(WellModel& model, const HeaderRecords& shown, const HeaderRecords& edited) {
    // One writer at a time: the edits are laid over what the files hold now.
    const WellLock lock(model.paths.header.parent_path());
    int written = 0;
    written += patchFile(model.paths.header, shown.header, edited.header, model.header);
    written += patchFile(model.paths.headerFile("V2"), shown.v2, edited.v2, model.v2);
    written += patchFile(model.paths.headerFile("V3"), shown.v3, edited.v3, model.v3);
    return written;
}

} // namespace vt
