// The location text printed and exported for a well, from header bytes laid
// out by hand.

#include <gtest/gtest.h>

#include "support/test_files.h"
#include "wellfile/well_location.h"

using namespace vt;
using vt::test::pokeText;

namespace {

// Survey form 1 elements are 4 bytes from offset 120, form 2 and latitude /
// longitude 5 bytes from 148 and 183; element 0 of each is reserved.
struct LocationCase {
    const char* name;
    std::vector<std::pair<std::size_t, std::string>> fields; // offset, bytes as stored
    std::string expected;
};

HeaderRecord headerFrom(const std::vector<std::pair<std::size_t, std::string>>& fields) {
    std::vector<std::uint8_t> raw(HeaderRecord::kSize, 0);
    for (const auto& [off, text] : fields)
        pokeText(raw, off, text);
    HeaderRecord h;
    h.assign(raw);
    return h;
}

} // namespace

// Catches parts taken from the wrong element, a missing "/" rule and the
// order of precedence between the four forms.
TEST(wellLocationText, FromEachForm) {
    const std::vector<LocationCase> cases = {
        {"first form",
         {{120, "XXXX"},
          {124, "100 "},
          {128, "06  "},
          {132, "12  "},
          {136, "045 "},
          {140, "23  "},
          {144, "4   "},
          {148, "grid1"},
          {218, "free text"}},
         "100/06-12-045-23 W4"},
        {"first form without part a",
         {{128, "06\0\0"}, {132, "12  "}, {136, "045 "}, {140, "23  "}, {144, "4"}},
         "06-12-045-23 W4"},
        {"part a alone still uses the first form", {{124, "102\0"}}, "102/--- W"},
        {"second form",
         {{153, "d    "},
          {158, "096  "},
          {163, "H    "},
          {168, "094  "},
          {173, "A    "},
          {178, "16   "},
          {188, "54   "}},
         "d-096-H/094-A-16"},
        {"latitude and longitude",
         {{188, "54   "},
          {193, "12   "},
          {198, "30.5 "},
          {203, "118  "},
          {208, "7    "},
          {213, "2    "},
          {218, "free"}},
         "54\xC2\xB0 12' 30.5\" - 118\xC2\xB0 7' 2\""},
        {"free text", {{218, "  Offshore block 7  "}}, "Offshore block 7"},
        {"longitude alone is not a location", {{203, "118  "}}, ""},
        {"nothing", {}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wellLocationText(headerFrom(c.fields)), c.expected) << c.name;
}
