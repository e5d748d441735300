// The gas ratios and the fluid zone of one sample, and of a log's stored C1 to
// C5 curves.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "curve_fixture.h"
#include "curves/gas_ratios.h"
#include "wellfile/curve_file.h"
#include "wellfile/numbers.h"

namespace vt {
namespace {

// A ratio to four decimals, "null" when empty: the way the worked cases read.
std::string four(const std::optional<double>& v) {
    return v ? fixedNumber(*v, 4) : "null";
}

struct WorkedCase {
    GasComponents in;
    const char *wh, *bh, *ch, *p2, *p3, *p4, *p5;
    std::optional<GasZone> zone;
    bool slopeFalls;
};

// The published worked cases (ppm). Catches a wrong formula, a floor value in
// place of a null, a zone tried out of order and the unbounded balance.
const WorkedCase kCases[] = {
    {{{12000, 1500, 800, 400, 100}},
     "18.9189",
     "10.3846",
     "0.6250",
     "8.0000",
     "15.0000",
     "30.0000",
     "120.0000",
     GasZone::Oil,
     false},
    {{{50000, 3000, 1000, 300, 60}},
     "8.0206",
     "38.9706",
     "0.3600",
     "16.6667",
     "50.0000",
     "166.6667",
     "833.3333",
     GasZone::Gas,
     false},
    {{{100000, 200, 50, 0, 0}},
     "0.2494",
     "2004.0000",
     "0.0000",
     "500.0000",
     "2000.0000",
     "null",
     "null",
     GasZone::VeryDryGas,
     false},
    {{{1000, 400, 500, 300, 200}},
     "58.3333",
     "1.4000",
     "1.0000",
     "2.5000",
     "2.0000",
     "3.3333",
     "5.0000",
     GasZone::ResidualOil,
     true},
    {{{10000, 1200, 600, 100, 50}},
     "16.3180",
     "14.9333",
     "0.2500",
     "8.3333",
     "16.6667",
     "100.0000",
     "200.0000",
     GasZone::WetGasOrCondensate,
     false},
    {{{1000, 10, 0, 0, 0}},
     "0.9901",
     "null",
     "null",
     "100.0000",
     "null",
     "null",
     "null",
     GasZone::Gas,
     false},
    {{{0, 0, 0, 0, 0}}, "null", "null", "null", "null", "null", "null", "null", std::nullopt, false},
};

void expectCase(const WorkedCase& w, const GasRatios& r, const std::string& what) {
    SCOPED_TRACE(what);
    EXPECT_EQ(four(r.wh), w.wh);
    EXPECT_EQ(four(r.bh), w.bh);
    EXPECT_EQ(four(r.ch), w.ch);
    EXPECT_EQ(four(r.pixler[0]), w.p2);
    EXPECT_EQ(four(r.pixler[1]), w.p3);
    EXPECT_EQ(four(r.pixler[2]), w.p4);
    EXPECT_EQ(four(r.pixler[3]), w.p5);
    EXPECT_EQ(r.zone, w.zone);
    EXPECT_EQ(r.pixlerSlopeFalls, w.slopeFalls);
    EXPECT_EQ(r.flagsText(), w.slopeFalls ? "Pixler slope falls" : "");
}

TEST(GasRatios, WorkedCasesToFourDecimals) {
    for (const auto& w : kCases) {
        const auto& c = w.in.c;
        expectCase(w, computeGasRatios(w.in),
                   fixedNumber(c[0], 0) + "," + fixedNumber(c[1], 0) + "," + fixedNumber(c[2], 0));
    }
}

// The ratios have no unit: the same gases entered in percent (1 % = 10000 ppm)
// give the same numbers, also through single precision as a curve file holds them.
TEST(GasRatios, PercentGivesTheSameRatiosAsPpm) {
    for (const auto& w : kCases) {
        GasComponents percent;
        for (std::size_t i = 0; i < 5; ++i)
            percent.c[i] = double(float(w.in.c[i] / 10000.0));
        expectCase(w, computeGasRatios(percent), "percent " + fixedNumber(percent.c[0], 4));
    }
}

// Nulls: a component without data or with a negative reading empties exactly
// the ratios that use it; the zone goes with Wh.
TEST(GasRatios, NullAndNegativeComponentsEmptyTheRatiosUsingThem) {
    struct Case {
        GasComponents in;
        bool wh, bh, ch, p2, p3, p4, p5, negative;
    };
    const float null = kNullSample;
    const Case cases[] = {
        {{{12000, 1500, 800, null, 100}}, false, false, false, true, true, false, true, false},
        {{{12000, 1500, 800, -5, 100}}, false, false, false, true, true, false, true, true},
        {{{null, 1500, 800, 400, 100}}, false, false, true, false, false, false, false, false},
        {{{-1, 1500, 800, 400, 100}}, false, false, true, false, false, false, false, true},
        {{{12000, 1500, -20, 400, 100}}, false, false, false, true, false, true, true, true},
    };
    for (const auto& c : cases) {
        const GasRatios r = computeGasRatios(c.in);
        SCOPED_TRACE(fixedNumber(c.in.c[0], 2) + " " + fixedNumber(c.in.c[2], 2) + " " +
                     fixedNumber(c.in.c[3], 2));
        EXPECT_EQ(r.wh.has_value(), c.wh);
        EXPECT_EQ(r.bh.has_value(), c.bh);
        EXPECT_EQ(r.ch.has_value(), c.ch);
        EXPECT_EQ(r.pixler[0].has_value(), c.p2);
        EXPECT_EQ(r.pixler[1].has_value(), c.p3);
        EXPECT_EQ(r.pixler[2].has_value(), c.p4);
        EXPECT_EQ(r.pixler[3].has_value(), c.p5);
        EXPECT_FALSE(r.zone.has_value());
        EXPECT_EQ(r.negativeReading, c.negative);
        EXPECT_EQ(r.flagsText().find("negative reading") != std::string::npos, c.negative);
    }
    // All null, or zero and null: no gas, nothing to show.
    const GasRatios none = computeGasRatios({{null, 0, null, 0, 0}});
    EXPECT_TRUE(none.noGas);
    EXPECT_FALSE(none.wh || none.bh || none.ch || none.pixler[0] || none.zone);
}

// The zone table in its order, at its edges; the unbounded balance counts as
// larger than any Wh, an empty Ch where it decides gives no zone.
TEST(GasRatios, ZoneTableEdges) {
    struct Case {
        std::optional<double> wh, bh;
        bool unbounded;
        std::optional<double> ch;
        std::optional<GasZone> zone;
    };
    const Case cases[] = {
        {0.49, 100.5, false, 0, GasZone::VeryDryGas},
        {0.49, 100, false, 0, GasZone::DryGas},
        {0.49, std::nullopt, true, std::nullopt, GasZone::VeryDryGas},
        {0.5, 0.6, false, 0, GasZone::Gas},
        {0.5, 0.5, false, 0.49, GasZone::WetGasOrCondensate},
        {17.5, 17.5, false, 0.5, GasZone::LightOil},
        {17.5, 10, false, std::nullopt, std::nullopt},
        {17.6, 17.6, false, std::nullopt, GasZone::Oil},
        {40, 40.1, false, std::nullopt, GasZone::Unclassified},
        {30, std::nullopt, true, std::nullopt, GasZone::Unclassified},
        {40.1, 0.1, false, std::nullopt, GasZone::ResidualOil},
        {10, std::nullopt, false, 1, std::nullopt},
        {std::nullopt, 5, false, 1, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(four(c.wh) + " " + four(c.bh));
        EXPECT_EQ(haworthZone(c.wh, c.bh, c.unbounded, c.ch), c.zone);
    }
    const char* names[] = {"very dry gas", "dry gas", "gas",          "wet gas or condensate",
                           "light oil",    "oil",     "unclassified", "residual oil"};
    for (int z = 0; z < kGasZoneCount; ++z) {
        EXPECT_EQ(gasZoneName(GasZone(z)), names[z]);
        EXPECT_EQ(gasZoneCode(GasZone(z)), z + 1);
    }
}

// A log's curves: samples read from curve files written byte by byte, the
// depth of each sample, samples without gas left out, a missing .C5 as no data.
TEST(GasRatios, RangeOfStoredCurves) {
    test::TestLog log(1000, 1010, 1);
    // Sample 3 (1000.3 m) holds worked case 1, sample 15 (1001.5 m) case 4, sample 20 a negative C2.
    auto value = [](int curve) {
        return [curve](std::size_t s) -> float {
            if (s == 3) return float(kCases[0].in.c[std::size_t(curve)]);
            if (s == 15) return float(kCases[3].in.c[std::size_t(curve)]);
            if (s == 20) return curve == 1 ? -3.0f : 10.0f;
            return s % 2 ? 0.0f : kNullSample;
        };
    };
    for (int c = 0; c < 4; ++c)
        test::writeCurve(log, kGasComponentCurves[std::size_t(c)], value(c));
    // .C5 is written only for the first 16 samples: beyond them it holds no data.
    test::ByteList c5;
    for (std::size_t s = 0; s < 16; ++s) {
        const auto b = test::le32(value(4)(s));
        c5.insert(c5.end(), b.begin(), b.end());
    }
    test::writeBytes(log.file(".C5"), c5);

    const auto rows = readGasSamples(log.m, 1000, 1010);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].index, 3);
    EXPECT_EQ(fixedNumber(rows[0].depth, 2), "1000.30");
    EXPECT_EQ(rows[0].ratios.zone, GasZone::Oil);
    EXPECT_EQ(fixedNumber(rows[1].depth, 2), "1001.50");
    EXPECT_TRUE(rows[1].ratios.pixlerSlopeFalls);
    EXPECT_EQ(rows[2].index, 20);
    EXPECT_TRUE(rows[2].ratios.negativeReading);
    EXPECT_EQ(rows[2].components.c[4], double(kNullSample)); // past the end of .C5
    EXPECT_FALSE(rows[2].ratios.wh);

    // A range inside the log, and every sample when asked.
    EXPECT_EQ(readGasSamples(log.m, 1001, 1001.9).size(), 1u);
    EXPECT_EQ(readGasSamples(log.m, 1000, 1000.9, true).size(), 10u);
    EXPECT_TRUE(readGasSamples(log.m, 1003, 1002).empty());
}

} // namespace
} // namespace vt
