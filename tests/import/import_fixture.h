#pragma once
// A small metric well log (1000 to 1100 m, one metre a step, samples 0.1 m
// apart) to import into, and helpers to write an input file and read back
// samples.

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "import/las_import.h"
#include "support/test_files.h"
#include "wellfile/curve_catalogue.h"
#include "wellfile/curve_file.h"
#include "wellfile/wellfile.h"

namespace vt::test {

class ImportFixture : public ::testing::Test {
protected:
    void SetUp() override { openLog("1000", "1100"); }

    void openLog(const char* from, const char* to) {
        fs::create_directories(tmp / "W");
        CreateRequest r;
        r.directory = tmp / "W";
        r.scale = 240;
        r.fromText = from;
        r.toText = to;
        for (const char* e : {".ROP", ".GAS", ".GAS2", ".GAMMA", ".TVD", ".SONIC", ".SP", ".CAL", ".DILD"})
            r.curves[std::size_t(catalogueIndex(e))] = true;
        RecordingSink sink;
        ASSERT_EQ(createWellfile(model, r, sink), CreateOutcome::Created);
    }

    fs::path write(const std::string& name, const std::string& text) {
        fs::path p = tmp / name;
        writeText(p, text);
        return p;
    }

    // Imports LAS text, pairing mnemonics with log curves ("Depth", ".GAMMA").
    ImportResult importLasText(const std::string& text, const std::map<std::string, std::string>& pairs,
                               const std::string& name = "in.las") {
        const fs::path p = write(name, text);
        las::Header h = readLasHeader(p);
        LasPairing pairing;
        pairing.setLogCurves(model.curves.logList);
        pairing.setLasCurves(h);
        for (std::size_t k = 0; k < h.curves.size(); ++k) {
            auto it = pairs.find(h.curves[k].mnemonic);
            if (it != pairs.end()) pairing.pair(int(k), pairing.entryOf(it->second));
        }
        return importLas(model, p, pairing);
    }

    float at(const char* ext, double depth) const {
        return readSamples(model.file(ext), sampleIndexOf(depth, model.start(), model.step), 1)[0];
    }

    TempDir tmp;
    WellModel model;
};

// A LAS 2.0 text with the given curve lines and data lines.
inline std::string las20(const std::string& curves, const std::string& data,
                         const std::string& extraHeader = "", const std::string& wrap = "NO") {
    return "~Version information\n VERS.   2.0 : CWLS LOG ASCII STANDARD - VERSION 2.0\n WRAP.   " + wrap +
           " : ONE LINE PER DEPTH STEP\n~Well\n" + extraHeader + "~Curve information\n" + curves + "~A\n" +
           data;
}

// The bytes of one sample as the curve file holds them.
inline std::vector<std::uint8_t> sampleBytes(const fs::path& file, std::int64_t sample) {
    auto all = fileBytes(file);
    return std::vector<std::uint8_t>(all.begin() + sample * 4, all.begin() + sample * 4 + 4);
}

} // namespace vt::test
