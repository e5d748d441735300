// veltrum export on the small hand-built well of the export tests: the
// options choose the files written, and bad options are usage errors.

#include "cli/cli_args.h"
#include "cli/commands.h"
#include "export/export_fixture.h"
#include "wellfile/atomic_file.h"
#include "wellfile/file_io.h"

namespace vt::test {

// veltrum export: a whole run (LAS 3.0, XML, synopsis) from options.
TEST_F(ExportFixture, CommandLineExportsIntoTheFolder) {
    ASSERT_TRUE(fs::exists(model.paths.header));
    writeWholeFile(model.paths.header, model.header.raw);
    const std::string dir = (tmp / "W").string(), out = (tmp / "out").string();
    EXPECT_EQ(cli::runExport({dir, "--to", out, "--las", "3.0", "--name", "a", "--curves", ".ROP,.gamma",
                              "--xml", "--synopsis", "--low-porosity"}),
              0);
    for (const char* f : {"a.las", "Well.XML", "Synopsis.rtf"})
        EXPECT_TRUE(fs::exists(tmp / "out" / f)) << f;
    const std::string las = fileText(tmp / "out" / "a.las");
    EXPECT_NE(las.find("ROP           .MIN/M"), std::string::npos);
    EXPECT_EQ(las.find("SP_MV"), std::string::npos);
    EXPECT_THROW(cli::runExport({dir, "--to", out, "--las", "4.0"}), cli::UsageError);
    EXPECT_THROW(cli::runExport({dir, "--to", out, "--las", "2.0", "--curves", ".NOPE"}), cli::UsageError);
    EXPECT_THROW(cli::runExport({dir, "--to", out}), cli::UsageError);
}

// veltrum export --sql --ppdm --geolog-ascii --geolog-dat --client-litho writes each of them.
TEST_F(ExportFixture, CommandLineWritesSqlAndPpdm) {
    writeWholeFile(model.paths.header, model.header.raw);
    const std::string dir = (tmp / "W").string(), out = (tmp / "out").string();
    EXPECT_EQ(cli::runExport({dir, "--to", out, "--sql", "--ppdm", "--geolog-ascii", "--geolog-dat",
                              "--client-litho", "--curves", "all"}),
              0);
    for (const char* f : {"sql.ddl", "interval.txt", "major_ro.txt", "sub_inte.txt", "grain_si.txt",
                          "rock_com.txt", "fossil.txt", "rock_com_convert.txt"})
        EXPECT_TRUE(fs::exists(tmp / "out" / f)) << f;
    EXPECT_NE(fileText(tmp / "out" / "sql.ddl").find("INSERT INTO WELL_DB VALUES( 11,1010.00,"),
              std::string::npos);
    EXPECT_TRUE(fs::exists(tmp / "out" / (model.paths.depthRecord.filename().string() + ".GASC")));
    EXPECT_TRUE(fs::exists(tmp / "out" / "Brisco.txt"));
    EXPECT_TRUE(fs::exists(tmp / "out" / "WELL.DAT"));
}

} // namespace vt::test
