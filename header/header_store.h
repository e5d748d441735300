#pragma once
// Storing edited header fields: the header record and its two supplements are
// written whole, each through a temporary file and a rename, and only the
// bytes of fields the user changed differ from what the files held.

#include "wellfile/header_record.h"
#include "wellfile/wellfile.h"

namespace vt::header {

struct HeaderRecords {
    HeaderRecord header;
    HeaderV2Record v2;
    HeaderV3Record v3;
    bool operator==(const HeaderRecords&) const = default;
};

HeaderRecords headerRecordsOf(const WellModel& m);

// Takes the bytes that differ between `shown` (the records the editor started
// from) and `edited`, lays them over the files as they are on disk, and writes
// each file whose bytes change. The model's records take the same bytes. A
// file that is missing is written only when something of it changed. Bytes
// past the record in a longer file are kept. The files are written as one
// change through the well's journal. Returns the number of files written.
// Throws IoError; then no file and nothing of the model changed.
int writeHeaderEdits(WellModel& model, const HeaderRecords& shown, const HeaderRecords& edited);

} // namespace vt::header

namespace vt {
using namespace vt::header;
} // namespace vt
