/*
 * Before each test, builds a temporary folder holding a core log and a well log, then fills the
 * well log's header, curve labels, curve samples, two depth records and its three text files. Both
 * logs are created into the same model, so the core log comes first and its paths are copied into
 * core; the well log, created second, is the one the model is left on. Tests then read model,
 * core, tmp and curves.
 */
#pragma once
// A small hand-built metric well log, 1000 to 1010 m at one metre a step,
// with three curves, symbols in two depth steps (one of them damaged), the
// three kinds of text and one core log of two steps at 1002 m.

#include <gtest/gtest.h>

#include <string>

#include "export/export_settings.h"
#include "support/test_files.h"
#include "wellfile/curve_catalogue.h"
#include "wellfile/curve_file.h"
#include "wellfile/text_records.h"
#include "wellfile/wellfile.h"

namespace vt::test {

class ExportFixture : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(tmp / "W");
        fs::create_directories(tmp / "out");
        // The core log goes first: the second createLog call leaves the model on the well log,
        // which every later step writes to.
        createLog(LogKind::Core, "1002", "1002.2");
        createLog(LogKind::Well, "1000", "1010");
        // A failed ASSERT inside createLog only returns from that helper, so this check stops
        // SetUp when the model did not open.
        ASSERT_TRUE(model.isOpen());

        auto& h = model.header;
        h.setText(hdr::Company, "Kestrel Ridge Energy Ltd.");
        h.setText(hdr::WellName, "KESTREL 6-12");
        h.setText(hdr::FieldName, "Kestrel Lake");
        h.setText(hdr::Location, "Lsd 6 Sec 12");
        h.setText(hdr::Province, "Alberta");
        h.setText(hdr::ConsultingFirm, "Aspen Wellsite Ltd.");
        h.setText(hdr::SpudDate, "14/01/2024");
        h.setText(hdr::Uwi, "100/06-12-048-08W5/00");
        h.setText(hdr::Licence, "0512345");
        // Core entry 1 matches r.core = 1 in createLog and the core log's range of 1002 to 1002.2.
        const auto entry = hdr::core(1);
        h.setText(entry.type, "Conventional");
        h.setText(entry.formation, "Cardium");
        h.setText(entry.from, "1002");
        h.setText(entry.to, "1002.2");
        h.setText(entry.recovered, "0.2");

        setLabel(".ROP", "ROP", "min/m");
        // GAMMA is given an empty label and empty units.
        setLabel(".GAMMA", "", "");
        setLabel(".SP", "SP mv", "mV");

        // ROP rises by a tenth a sample; GAMMA is null in the first step and
        // has one high sample (index 3) in every other; SP stays null.
        std::vector<float> rop, gamma;
        // 11 steps of 10 samples each give 110 samples for 1000 to 1010 m. For example, step 2
        // sample 3 gives ROP 12.3 and GAMMA 50 + 4 + 5 + 0.125 = 59.125, while its other samples
        // are 54.125.
        for (int k = 0; k < 11; ++k)
            for (int s = 0; s < 10; ++s) {
                rop.push_back(10.0f + float(k) + float(s) / 10.0f);
                gamma.push_back(k == 0 ? kNullSample : float(50 + 2 * k + (s == 3 ? 5 : 0)) + 0.125f);
            }
        writeSamples(model.file(".ROP"), 0, rop);
        writeSamples(model.file(".GAMMA"), 0, gamma);
        // The core log's 20 samples (two steps) are all 777, far from any value the well log
        // holds.
        writeSamples(core.file(".ROP"), 0, std::vector<float>(20, 777.0f));

        // Step 0 (1000 m) gets an in-range code in every field, plus pointers to description
        // record 1, engineering records 1 and 2, and extra record 1.
        DepthRecord r0;
        r0.setLithology(Half::Upper, 3);
        r0.setLithology(Half::Lower, 5);
        r0.setSymbol(Half::Upper, 1, 34);
        r0.setSymbol(Half::Upper, 2, 51);
        r0.setSymbol(Half::Lower, 1, 101);
        r0.setOilStain(2);
        r0.setPorosity(Half::Upper, 3);
        r0.setPorosity(Half::Lower, 16);
        r0.setPorosityType(3);
        r0.setGrainSize(Half::Upper, 4);
        r0.setGrainSize(Half::Lower, 40);
        r0.setSorting(2);
        r0.setRounding(3);
        r0.setRockIndex(7);
        r0.setLithoText(1);
        r0.setEngText(1, 1);
        r0.setEngText(2, 2);
        r0.setExtraText(1);
        writeDepthRecord(model.paths.depthRecord, 0, r0);
        // A damaged record: every code out of range, a pointer to a missing text.
        DepthRecord r2;
        r2.setLithology(Half::Upper, 200);
        r2.setSymbol(Half::Upper, 1, 99);
        r2.setRockIndex(12);
        r2.setPorosityType(77);
        r2.setOilStain(9);
        r2.setGrainSize(Half::Lower, 255);
        r2.setEngText(1, 9);
        // It goes to step 2, leaving step 1 empty. Its engineering slot 1 names record 9, while
        // .etxt only holds records 1 and 2.
        writeDepthRecord(model.paths.depthRecord, 2, r2);

        TextRecord litho(TextKind::Lithology);
        // The description holds a double quote and a CR LF line break, and its bracket agrees with
        // the interval set next.
        litho.storeText("[1000 - 1002] SS: \"clean\"\r\nSH below");
        litho.setInterval(1000, 1002);
        writeTextRecord(model.file(".ltxt"), 1, litho);
        TextRecord eng(TextKind::Engineering);
        eng.storeText(".RBit 2 in");
        writeTextRecord(model.file(".etxt"), 1, eng);
        // The same record object is reused, and storeText replaces its text before record 2 is
        // written.
        eng.storeText(".LMW 1120");
        writeTextRecord(model.file(".etxt"), 2, eng);
        TextRecord extra(TextKind::Extra);
        extra.storeText(".Lcored 10°");
        writeTextRecord(model.file(".extxt"), 1, extra);

        // GAS exists in both logs but is left unselected; SP is selected although all its samples
        // are null.
        curves = {{".ROP", true}, {".GAMMA", true}, {".SP", true}, {".GAS", false}};
    }

    void createLog(LogKind kind, const char* from, const char* to) {
        CreateRequest r;
        r.directory = tmp / "W";
        r.kind = kind;
        r.core = 1;
        r.scale = 240;
        r.fromText = from;
        r.toText = to;
        for (const char* e : {".ROP", ".GAS", ".GAMMA", ".SP"})
            r.curves[std::size_t(catalogueIndex(e))] = true;
        RecordingSink sink;
        ASSERT_EQ(createWellfile(model, r, sink), CreateOutcome::Created);
        if (kind == LogKind::Core) core = model.paths;
    }

    // The property is looked up by the catalogue index of the curve's extension.
    void setLabel(const char* ext, const char* label, const char* units) {
        auto& p = model.curves.property(catalogueIndex(ext));
        p.setLabel(label);
        p.setUnits(units);
    }

    TempDir tmp;
    WellModel model;
    LogPaths core;
    ExportCurveList curves;
};

} // namespace vt::test
