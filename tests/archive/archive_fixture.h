#pragma once
// Fixtures of the archive tests: wells written through the store, archives
// built member by member (hostile names included) with libzip itself, and
// the outside zip programs run on the files we make.

#include <zip.h>

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "demo/demo_well.h"
#include "support/make_well.h"
#include "support/test_files.h"
#include "support/tree_snapshot.h"
#include "wellfile/program_folder.h"
#include "wellfile/wellfile.h"

namespace vt::test {

// A program folder seeded as on first start and the demo well A-12 beside
// it, open in the model.
struct DemoWellFixture {
    TempDir tmp;
    ScopedHome home{tmp / "program"};
    fs::path program = ensureProgramFolder();
    fs::path well = tmp / "wells" / "A-12";
    WellModel model;
    RecordingSink sink;

    DemoWellFixture() {
        demo::writeDemoWell(well, sink);
        if (!openWellfile(model, OpenRequest{well, LogKind::Well, 1}, sink))
            throw std::runtime_error("no demo well");
    }
};

struct Member {
    std::string name;
    std::string data;
    bool symlink = false;
    bool folder = false;
};

// An archive of exactly these members (names taken as given, unchecked).
inline void buildZip(const fs::path& file, const std::vector<Member>& members,
                     const char* password = nullptr) {
    int err = 0;
    zip_t* z = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!z) throw std::runtime_error("zip_open");
    for (const auto& m : members) {
        zip_int64_t i;
        if (m.folder) {
            i = zip_dir_add(z, m.name.c_str(), ZIP_FL_ENC_RAW);
        } else {
            zip_source_t* s = zip_source_buffer(z, m.data.data(), m.data.size(), 0);
            i = zip_file_add(z, m.name.c_str(), s, ZIP_FL_ENC_RAW);
            if (password) zip_file_set_encryption(z, zip_uint64_t(i), ZIP_EM_TRAD_PKWARE, password);
        }
        if (i < 0) throw std::runtime_error("zip_file_add " + m.name);
        if (m.symlink)
            zip_file_set_external_attributes(z, zip_uint64_t(i), 0, ZIP_OPSYS_UNIX, (S_IFLNK | 0777u) << 16);
    }
    if (zip_close(z) != 0) throw std::runtime_error("zip_close");
}

// Every file of a folder as members, under names relative to it.
inline std::vector<Member> membersOf(const fs::path& dir) {
    std::vector<Member> out;
    for (const auto& [rel, bytes] : snapshot(dir))
        if (rel.back() != '/') out.push_back({rel, std::string(bytes.begin(), bytes.end())});
    return out;
}

inline int run(const std::string& cmd) {
    return std::system((cmd + " >/dev/null 2>&1").c_str());
}
inline bool have(const char* program) {
    return run(std::string("command -v ") + program) == 0;
}
inline std::string quote(const fs::path& p) {
    return "'" + p.string() + "'";
}

// The 7-Zip program under the names Debian's packages give it.
inline std::string sevenZip() {
    for (const char* p : {"7zz", "7z", "7za"})
        if (have(p)) return p;
    return {};
}

} // namespace vt::test
