// The number module: reads and writes that must not change with the locale,
// and the one rounding of hundredths.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/comma_locale.h"
#include "wellfile/numbers.h"

namespace vt {
namespace {

struct ReadCase {
    const char* text;
    double lenient;              // readLeadingNumber
    std::optional<double> whole; // parseNumber
};
// Leading numbers as header boxes hold them: blanks ignored, trailing words
// dropped, D exponents of old files, nothing at all read as 0.
const ReadCase kReads[] = {
    {"1250.5", 1250.5, 1250.5},
    {" 1 250.5 m", 1250.5, std::nullopt},
    {"-.25", -0.25, -0.25},
    {"+7", 7, 7},
    {"5.", 5, 5},
    {"1.5E3", 1500, 1500},
    {"1.5D3", 1500, std::nullopt},
    {"2e", 2, std::nullopt},
    {"abc", 0, std::nullopt},
    {"", 0, std::nullopt},
    {"1,5", 1, std::nullopt},
    {"1e999", 0, std::nullopt},
    {"+1.5e3", 1500, 1500},
    {"nan", 0, std::nullopt},
    {"0x1p3", 0, std::nullopt},
};

// Imported values: the leading number, and its hundredths rounded on the
// digits as written (1.005 up, though its binary neighbour is 1.00499...).
struct ScanCase {
    const char* text;
    bool exponent;
    double value, rounded;
    std::size_t length;
};
const ScanCase kScans[] = {
    {"1.005", false, 1.005, 1.01, 5},
    {"-1.005", false, -1.005, -1.01, 6},
    {"2.675", false, 2.675, 2.68, 5},
    {"-0.004", false, -0.004, 0, 6},
    {"+02", false, 2, 2, 3},
    {"12-5", false, 12, 12, 2},
    {"1.2.3", false, 1.2, 1.2, 3},
    {"-", false, 0, 0, 0},
    {".5", false, 0.5, 0.5, 2},
    {"1.5E+02", true, 150, 150, 7},
    {"1.5E+02", false, 1.5, 1.5, 3},
    {"abc", true, 0, 0, 0},
    {"1.5d-1x", true, 0.15, 0.15, 6},
    {"12345678901234567890123", false, 1.2345678901234568e22, 1.2345678901234568e22, 23},
    {"1e-400", true, 0, 0, 6},
};

struct WriteCase {
    double v;
    const char* free7;
    const char* fixed2;
    const char* fixed2NoZero;
    const char* signed2;
    const char* general6;
};
// The free number form keeps its leading blank and drops the zero before the
// point; fixed decimals round halves away from zero on the value as written.
const WriteCase kWrites[] = {
    {1250, " 1250", "1250.00", "1250.00", " 1250", "1250"},
    {0.5, " .5", "0.50", ".50", " 0.5", "0.5"},
    {-0.25, "-.25", "-0.25", "-.25", "-0.25", "-0.25"},
    {2.675, " 2.675", "2.68", "2.68", " 2.68", "2.675"},
    {-2.675, "-2.675", "-2.68", "-2.68", "-2.68", "-2.675"},
    {-0.004, "-.004", "0.00", ".00", " 0", "-0.004"},
    {1e30, " 1E+30", "1000000000000000019884624838656.00", "1000000000000000019884624838656.00",
     " 1000000000000000019884624838656", "1e+30"},
    {-999.25, "-999.25", "-999.25", "-999.25", "-999.25", "-999.25"},
    {1234567.255, " 1234567", "1234567.26", "1234567.26", " 1234567.26", "1.23457e+06"},
};

void checkAll() {
    for (const auto& c : kReads) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(readLeadingNumber(c.text), c.lenient);
        EXPECT_EQ(parseNumber(c.text), c.whole);
    }
    for (const auto& c : kScans) {
        SCOPED_TRACE(c.text);
        const LeadingNumber n = scanLeadingNumber(c.text, c.exponent);
        EXPECT_DOUBLE_EQ(n.value, c.value);
        EXPECT_DOUBLE_EQ(n.rounded, c.rounded);
        EXPECT_EQ(n.length, c.length);
    }
    EXPECT_FALSE(std::signbit(scanLeadingNumber("-0.00", false).rounded))
        << "no negative zero in a curve file";
    for (const auto& c : kWrites) {
        SCOPED_TRACE(c.v);
        EXPECT_EQ(freeNumber(c.v), c.free7);
        EXPECT_EQ(fixedNumber(c.v, 2), c.fixed2);
        EXPECT_EQ(fixedNumber(c.v, 2, false), c.fixed2NoZero);
        EXPECT_EQ(signedHundredths(c.v, true), c.signed2);
        EXPECT_EQ(generalNumber(c.v, 6), c.general6);
    }
    EXPECT_EQ(signedHundredths(0.5, false), " .5");
    EXPECT_EQ(signedInteger(3), " 3");
    EXPECT_EQ(signedInteger(-1), "-1");
    EXPECT_EQ(shortestNumber(1000.5), "1000.5");
    EXPECT_EQ(shortestSingle(1000.2f), "1000.2");
    EXPECT_EQ(zeroPadded(7, 2), "07");
    EXPECT_EQ(parseInteger(" 42 "), 42);
    EXPECT_EQ(parseInteger("4.2"), std::nullopt);
}

TEST(Numbers, ReadAndWriteInTheCLocale) {
    checkAll();
}

// The same table under a locale whose decimal point is a comma.
TEST(Numbers, ReadAndWriteIgnoreADecimalCommaLocale) {
    test::CommaLocale comma;
    if (!comma.active()) GTEST_SKIP() << "no locale with a decimal comma could be made (localedef)";
    checkAll();
}

// Halves go away from zero on both sides; the decimal value as written counts,
// not its binary neighbour (1.005 is stored as 1.00499999...).
TEST(Numbers, HundredthsRoundHalvesAwayFromZero) {
    const struct {
        double in, out;
    } cases[] = {{1.005, 1.01}, {-1.005, -1.01}, {0.125, 0.13}, {-0.125, -0.13},
                 {2.344, 2.34}, {-0.004, 0},     {99.995, 100}, {-999.25, -999.25}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(roundHundredths(c.in), c.out);
        EXPECT_FALSE(std::signbit(roundHundredths(c.in)) && c.out == 0);
    }
    EXPECT_EQ(hundredthsOf(1.005), 101);
    EXPECT_EQ(hundredthsOf(-1.005), -101);
    EXPECT_EQ(roundHalfAway(1234.5, 0), 1235);
    EXPECT_EQ(roundHalfAway(-0.05, 1), -0.1);
}

// The single of a value in hundredths, as an import stores it: hand-written
// singles (a value that is exact, one that is not, the null value, zero with
// either sign, the largest of the quick path and the first past it), then a
// sweep that holds it to the division it stands for.
TEST(Numbers, SinglesOfHundredthsMatchTheDivision) {
    const struct {
        unsigned long long hundredths;
        bool negative;
        float single;
    } cases[] = {{1235, false, 12.35f},
                 {25, true, -0.25f},
                 {99925, true, -999.25f},
                 {1, false, 0.01f},
                 {0, true, 0.0f},
                 {2147483647, false, 21474836.47f},
                 {2147483648, true, -21474836.48f},
                 {123456789012345, false, 1234567890123.45f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hundredths);
        EXPECT_EQ(singleOfHundredths(c.hundredths, c.negative), c.single);
        EXPECT_FALSE(std::signbit(singleOfHundredths(c.hundredths, c.negative)) && c.single == 0);
    }
    for (unsigned long long h = 0; h < kSingleHundredthsLimit; h += h < (1u << 22) ? 1 : 9973)
        ASSERT_EQ(singleOfHundredths(h, false), float(double(h) / 100.0)) << h;
}

// The signed hundredths of a single, settled on its bits: hand-written texts
// (the null value, zero of either sign, a subnormal, values on or within a
// millionth of a half hundredth, which take the decimal text, the largest
// direct value and the first past it, not finite ones), then sweeps over
// hundredths, their neighbours and powers held to the double form.
TEST(Numbers, SignedHundredthsOfSingles) {
    const struct {
        float value;
        bool leadingZero;
        const char* text;
    } cases[] = {{-999.25f, false, "-999.25"},
                 {0.0f, false, " 0"},
                 {-0.0f, true, " 0"},
                 {1e-40f, false, " 0"},
                 {0.5f, false, " .5"},
                 {0.5f, true, " 0.5"},
                 {-0.05f, false, "-.05"},
                 {12.3f, false, " 12.3"},
                 {1000.0f, false, " 1000"},
                 {0.125f, false, " .13"},
                 {-0.125f, false, "-.13"},
                 {1.005f, false, " 1"},
                 {0.004f, false, " 0"},
                 {-0.006f, false, "-.01"},
                 {123456.78f, false, " 123456.78"},
                 {9999999.0f, false, " 9999999"},
                 {1e7f, false, " 10000000"},
                 {-3.4e38f, false, "-339999995214436424907732413799364296704"},
                 {INFINITY, false, " inf"},
                 {NAN, false, " nan"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        char text[kHundredthsRoom];
        EXPECT_EQ(std::string(text, writeSignedHundredthsOfSingle(text, c.value, c.leadingZero)), c.text);
    }
    std::vector<float> values;
    for (int i = -3000000; i <= 3000000; i += 7) {
        const float f = float(i) / 100.0f;
        values.insert(values.end(),
                      {f, std::nextafter(f, 1e9f), std::nextafter(f, -1e9f), float(i) / 1000.0f});
    }
    for (int i = -150; i <= 150; ++i)
        values.push_back(std::ldexp(1.37f, i));
    for (const float f : values) {
        for (const bool zero : {true, false}) {
            char a[kHundredthsRoom], b[kHundredthsRoom];
            ASSERT_EQ(std::string(a, writeSignedHundredthsOfSingle(a, f, zero)),
                      std::string(b, writeSignedHundredths(b, double(f), zero)))
                << f;
        }
    }
}

// Digit runs read eight bytes at a time: runs of every length, ended by the
// characters a data line holds (point, blank, minus, line end), by bytes
// whose low seven bits are a digit's ('\xB0' + '1') and by the characters
// on either side of the digits; then every run of one to seven digits held
// to its value.
TEST(Numbers, DigitRunsOfEightBytes) {
    const struct {
        const char* bytes; // eight of them
        int count;
        std::uint32_t value;
    } cases[] = {{"12345678", 8, 12345678},
                 {"1234567.", 7, 1234567},
                 {"123.4567", 3, 123},
                 {"0.000000", 1, 0},
                 {".5000000", 0, 0},
                 {"-48.3006", 0, 0},
                 {"99 -1.25", 2, 99},
                 {"7\r\n12345", 1, 7},
                 {"00012\t99", 5, 12},
                 {"4\xB1"
                  "000000",
                  1, 4},
                 {"/:123456", 0, 0},
                 {"56:/1234", 2, 56},
                 {"09999999", 8, 9999999}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        const DigitRun r = digitRunOfEight(c.bytes);
        EXPECT_EQ(r.count, c.count);
        EXPECT_EQ(r.value, c.value);
    }
    for (std::uint32_t v = 0; v < 10000000; v += v < 100000 ? 1 : 997) {
        std::string text = std::to_string(v);
        const int count = int(text.size());
        for (const char* tail : {" 1234567", ".9999999", "\n0000000", "-1111111"}) {
            const std::string bytes = text + tail;
            const DigitRun r = digitRunOfEight(bytes.data());
            ASSERT_EQ(r.count, count) << bytes;
            ASSERT_EQ(r.value, v) << bytes;
        }
    }
}

// The appending writers of the data lines give the text of fixedNumber and
// signedHundredths for every value: hand-picked ones (the null value, zeros,
// halves, values that carry into the next whole, large ones past the quick
// path, not finite ones) and a sweep over single-precision samples.
TEST(Numbers, AppendedHundredthsMatchTheStringForms) {
    std::vector<double> values = {
        0.0,         -0.0,     0.004,     -0.004, 0.005,         -0.005,  0.05,        -0.05,
        0.5,         -0.5,     1.005,     -1.005, 0.125,         -0.125,  2.344,       99.995,
        -99.995,     9.999,    -9.999,    100,    -100,          -999.25, 999.25,      12.5,
        1250,        3,        -3,        0.1,    0.2,           0.3,     1e6 + 0.005, 9999999.994,
        9999999.995, 1e7,      -1e7,      1.5e7,  123456789.125, 1e15,    -3.4e38,     3.4e38,
        1e300,       INFINITY, -INFINITY, NAN,    1e-300,        -1e-300};
    for (int i = -200000; i <= 200000; i += 7)
        values.push_back(double(float(i) / 100.0f));
    for (int i = 0; i < 2000; ++i)
        values.push_back(double(float(std::pow(1.013, i) - 1.0)));
    for (int i = 0; i < 2000; ++i)
        values.push_back(-double(float(std::pow(1.011, i) / 3.0)));
    for (const double v : values) {
        SCOPED_TRACE(v);
        for (const bool zero : {true, false}) {
            std::string a = "x", b = "x";
            appendFixedHundredths(a, v, zero);
            appendSignedHundredths(b, v, zero);
            ASSERT_EQ(a, "x" + fixedNumber(v, 2, zero));
            ASSERT_EQ(b, "x" + signedHundredths(v, zero));
        }
    }
}

// The shortest forms written in place: hand-written texts for the cases the
// direct path takes or must leave (hundredths, millionths, -0, past 2^17 for
// singles, where a coarser decimal reads back, not finite), then a sweep that
// holds them to the string forms.
TEST(Numbers, ShortestFormsWrittenInPlace) {
    auto number = [](double v) {
        std::string s = "x";
        appendShortestNumber(s, v);
        return s.substr(1);
    };
    auto single = [](float v) {
        std::string s = "x";
        appendShortestSingle(s, v);
        return s.substr(1);
    };
    const std::pair<double, const char*> doubles[] = {{0.0, "0"},
                                                      {-0.0, "0"},
                                                      {1000, "1000"},
                                                      {1000.5, "1000.5"},
                                                      {-0.2, "-0.2"},
                                                      {0.05, "0.05"},
                                                      {-0.004, "-0.004"},
                                                      {10.1524, "10.1524"},
                                                      {0.000001, "0.000001"},
                                                      {123456.789012, "123456.789012"},
                                                      {0.1 + 0.2, "0.30000000000000004"},
                                                      {1e9, "1000000000"},
                                                      {1e20, "100000000000000000000"},
                                                      {2.5e-7, "0.00000025"},
                                                      {NAN, "0"},
                                                      {INFINITY, "0"}};
    for (const auto& [v, text] : doubles)
        EXPECT_EQ(number(v), text) << v;
    const std::pair<float, const char*> singles[] = {{0.0f, "0"},
                                                     {-0.0f, "0"},
                                                     {1.5f, "1.5"},
                                                     {-999.25f, "-999.25"},
                                                     {1000.01f, "1000.01"},
                                                     {0.1f, "0.1"},
                                                     {1.23f, "1.23"},
                                                     {131071.99f, "131071.99"},
                                                     {123456792.0f, "123456792"},
                                                     {1e-3f, "0.001"},
                                                     {1.0f / 3.0f, "0.33333334"},
                                                     {NAN, "0"}};
    for (const auto& [v, text] : singles)
        EXPECT_EQ(single(v), text) << v;
    for (int i = -2000000; i <= 2000000; i += 13) {
        const float f = float(i) / 100.0f;
        ASSERT_EQ(single(f), shortestSingle(f)) << i;
        ASSERT_EQ(single(std::nextafter(f, 1e9f)), shortestSingle(std::nextafter(f, 1e9f))) << i;
        ASSERT_EQ(number(double(i) / 100), shortestNumber(double(i) / 100)) << i;
        ASSERT_EQ(number(10 + double(i) * 0.1524), shortestNumber(10 + double(i) * 0.1524)) << i;
        ASSERT_EQ(number(double(f)), shortestNumber(double(f))) << i;
    }
    for (int i = 0; i < 3000; ++i) {
        const double v = std::pow(1.013, i) - 1.0;
        ASSERT_EQ(number(v), shortestNumber(v)) << v;
        ASSERT_EQ(single(float(v)), shortestSingle(float(v))) << v;
        ASSERT_EQ(single(float(-v / 3)), shortestSingle(float(-v / 3))) << v;
    }
    std::string s = "x";
    appendInteger(s, -9223372036854775807LL - 1);
    appendInteger(s, 1250);
    EXPECT_EQ(s, "x-92233720368547758081250");
}

// Drawing operands: cut towards zero, never rounded, so a coordinate a hair
// below a pixel's edge stays below it (2774.9999999 is not 2775); nine
// significant digits, whole part included, of the double as stored
// (3334.2 is 3334.19999...), or hundredths of the value times 100.
TEST(Numbers, DrawingOperandsAreCutNotRounded) {
    const auto write = [](char* (*writer)(char*, double), double v) {
        char text[40];
        return std::string(text, writer(text, v));
    };
    const struct {
        double value;
        const char* nine;
        const char* hundredths;
    } cases[] = {{0, "0", "0"},
                 {3, "3", "3"},
                 {0.12, "0.12", "0.12"},
                 {3334.2, "3334.19999", "3334.2"},
                 {2774.9999999, "2774.99999", "2774.99"},
                 {-1088.97239, "-1088.97238", "-1088.97"},
                 {800.5 + 0.001, "800.500999", "800.5"},
                 {0.0001, "0.0001", "0"},
                 {-0.004, "-0.004", "0"},
                 {123456789.5, "123456789", "123456789.5"},
                 {NAN, "0", "0"},
                 {INFINITY, "0", "0"}};
    for (const auto& c : cases) {
        EXPECT_EQ(write(wellfile::writeNineDigits, c.value), c.nine) << c.value;
        EXPECT_EQ(write(wellfile::writeCutHundredths, c.value), c.hundredths) << c.value;
    }
}

} // namespace
} // namespace vt
