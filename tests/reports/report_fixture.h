#pragma once
// Shared pieces of the report tests: an opener that records instead of
// starting an office program, a wellfile folder with the blanks, and package
// and schema helpers.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "reports/blank_documents.h"
#include "reports/document_opener.h"
#include "reports/report_well.h"
#include "reports/zip_parts.h"
#include "support/test_files.h"

namespace vt::test {

class RecordingOpener : public DocumentOpener {
public:
    std::vector<fs::path> opened;
    bool works = true;
    bool open(const fs::path& document) override {
        opened.push_back(document);
        return works;
    }
};

// A wellfile folder W/A-12 and a program folder with our blanks.
struct ReportFixture {
    TempDir tmp;
    ReportWell well;
    ReportFixture() {
        well.directory = tmp / "W" / "A-12";
        fs::create_directories(well.directory);
        well.wellName = "KESTREL 6-12";
        well.location = "100/06-12-048-08 W5";
        well.company = "Kestrel Ridge Energy Ltd.";
        well.uwi = "100/06-12-048-08W5/00";
        well.depthUnits = "meter";
        well.programFolder = tmp / "program";
        writeBlankDocuments(well.programFolder / "blanks");
    }
    fs::path records() const { return well.directory / "records"; }
};

inline Package packageOf(const fs::path& p) {
    return Package::fromFile(p);
}

// The program on the PATH, or "" (the checks that need it are skipped).
inline std::string onPath(const std::string& program) {
    const std::string cmd = "command -v " + program + " >/dev/null 2>&1";
    return std::system(cmd.c_str()) == 0 ? program : std::string();
}

// Validates one XML part against a schema of tests/reports/schemas; returns
// xmllint's complaint, or "" when the part is valid.
inline std::string schemaComplaint(const std::string& part, const std::string& schema) {
    TempDir t;
    writeText(t / "part.xml", part);
    const std::string out = (t / "out.txt").string();
    const std::string cmd = "xmllint --noout --schema '" + std::string(VT_REPORT_SCHEMAS) + "/" + schema +
                            "' '" + (t / "part.xml").string() + "' >'" + out + "' 2>&1";
    if (std::system(cmd.c_str()) == 0) return "";
    return fileText(out);
}

} // namespace vt::test
