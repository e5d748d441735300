/*
 * Builds a whole demonstration well on disk from a fixed stratigraphic table, so that every run
 * gives the same log. One seeded generator first lays weighted beds into half-metre rows
 * (layBeds). Those rows drive everything after them: the lithology symbols and pore codes of the
 * depth records, the simulated drilling, gas, chromatograph and wireline curves, and the sample
 * descriptions. Cores, the DST, the slide, the casing point and point items are merged into the
 * depth records as packed tenth states. writeDemoWell creates the empty log and runs the steps in
 * a fixed order, then writes the record, text, picture, curve, header and curve-set files. If any
 * step throws, it logs the step number and removes the files it made.
 */
#include "demo/demo_well.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "wellfile/atomic_file.h"
#include "wellfile/curve_catalogue.h"
#include "wellfile/curve_file.h"
#include "wellfile/depth_lookups.h"
#include "wellfile/error_log.h"
#include "wellfile/file_io.h"
#include "wellfile/file_names.h"
#include "wellfile/numbers.h"
#include "wellfile/text_records.h"
#include "wellfile/wellfile.h"

namespace vt::demo {
namespace {

// splitmix64: tiny, fast and the same everywhere, unlike std::rand or the
// standard distributions, whose output may change with the library.
class DemoRandom {
public:
    // The whole state is this one 64-bit counter. Two generators built with the same seed give
    // identical sequences. The demo feeds one generator through its steps in a fixed order, so
    // adding or moving any call changes every value drawn after it.
    explicit DemoRandom(std::uint64_t seed) : state_(seed) {}
    // Each call adds a fixed odd increment to the state. It then mixes the result with two
    // xor-shift-multiply rounds and a final xor-shift, and returns all 64 bits.
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // [0, 1)
    double uniform() { return double(next() >> 11) * 0x1.0p-53; }
    // -1..1, bunched around 0 (sum of three uniforms): a cheap bell curve.
    double wobble() { return (uniform() + uniform() + uniform()) / 1.5 - 1.0; }
    // Inclusive at both ends and needs hi >= lo. For example, between(2, 12) returns 2 + next() %
    // 11, a value from 2 to 12. When lo == hi it always returns lo but still uses up one draw.
    int between(int lo, int hi) { return lo + int(next() % std::uint64_t(hi - lo + 1)); }
    // A p of 0 never succeeds and a p of 1 or more always succeeds. Either way one uniform draw is
    // used, so the generator advances the same amount.
    bool chance(double p) { return uniform() < p; }

private:
    // Advanced only by next(), which uniform, wobble, between and chance all go through.
    std::uint64_t state_;
};

// The one seed for bed layout, symbols and curves. Changing it gives a different but still
// repeatable well.
constexpr std::uint64_t kSeed = 0x56454C5452554D31ull;

// Symbol codes of the depth record.
namespace lith {
// These values are written as they are into the lithology byte of each half of a depth record.
// Only fillDepthColumn uses Unconformity, and it draws it over a bed that is already placed.
constexpr std::uint8_t Conglomerate = 2, Sandstone = 3, Siltstone = 4, ShaleGray = 5, ShaleBlack = 6,
                       ShaleDark = 8, Bentonite = 12, ChertLight = 13, ChertDark = 14, MarlCalc = 15,
                       LimestoneMud = 17, LimestoneGrain = 18, Dolomite = 19, DolomiteSec = 20, Siderite = 21,
                       Anhydrite = 22, Coal = 26, Unconformity = 38, ShaleColored = 39, ClaystoneColored = 41;
}
namespace acc {
// Accessory codes, placed in symbol slots 1 to 3 of a half row by fillSymbolColumns.
constexpr std::uint8_t Anhydritic = 1, Argillaceous = 3, Bentonitic = 4, Calcareous = 7, Carbonaceous = 8,
                       ChertDark = 9, ChertLight = 10, Dolomitic = 12, Feldspar = 13, Glauconite = 16,
                       Kaolin = 19, Phosphatic = 22, Pyrite = 23, Sandy = 26, Siliceous = 28, Silty = 29,
                       Sideritic = 33, Micaceous = 34;
// stringers and textures
constexpr std::uint8_t AnhydriteStringers = 51, LimestoneStringers = 54, SiltstoneStringers = 57,
                       SideriteStringers = 59, Lithographic = 63;
// fossils
constexpr std::uint8_t Belemnites = 102, Bioclastic = 103, Brachiopod = 104, Bryozoa = 105, Crinoidal = 107,
                       FishRemains = 109, Foraminifera = 110, Ostracod = 116, Pelecypod = 117,
                       PlantRemains = 120;
} // namespace acc
namespace stain {
// Written by setOilStain once per depth record; a zero in Pores means no stain code.
constexpr std::uint8_t Dead = 1, Spotty = 3, Live = 4;
}
namespace rnd {
// Rounding codes, copied from Pores to setRounding for the first porous half of a record.
constexpr std::uint8_t SubAngular = 2, Rounded = 3, SubRounded = 4;
}
namespace srt {
// Sorting codes, copied from Pores to setSorting for the first porous half of a record.
constexpr std::uint8_t Well = 1, Moderate = 2, Poor = 3;
}
namespace por {
// Porosity type codes; Pores.type is the usual one and otherType sometimes replaces it.
constexpr std::uint8_t Inter = 1, Vuggy = 3, Moldic = 5;
}
namespace rock {
// Rock index codes, copied from Pores to setRockIndex.
constexpr std::uint8_t IB = 3, IC = 4, ID = 5, II = 6, III = 9;
}
// Grain size classes, one bit each.
namespace grain {
// Each class is one bit, so a component can OR several classes together, as Fine | Medium = 12
// does.
constexpr std::uint8_t VeryFine = 2, Fine = 4, Medium = 8, Coarse = 16, VeryCoarse = 32;
}

// One accessory a component may show, with its own independent roll per half row.
struct Symbol {
    std::uint8_t code;
    // Checked with rng.chance for each half row. Because only three slots exist, symbols listed
    // earlier win when many succeed.
    double chance; // per half row
};

// The reservoir qualities a geologist marks for a porous rock; zero: none.
struct Pores {
    // May hold several grain bits; zero for the carbonates, which write grain size 0.
    std::uint8_t grain = 0;
    std::uint8_t sorting = 0;
    std::uint8_t rounding = 0;
    // Along with porosityHigh, the bounds of the whole-percent estimate drawn with between(). A
    // porosityHigh of 0 marks the rock as not porous, and fillSymbolColumns then writes no grain,
    // porosity or reservoir codes for it.
    int porosityLow = 0; // percent
    int porosityHigh = 0;
    std::uint8_t type = 0;
    // Chosen instead of type with a 30% chance, and only when it is non-zero.
    std::uint8_t otherType = 0; // seen now and then instead of `type`
    std::uint8_t stain = 0;
    std::uint8_t rockIndex = 0;
};

// One rock of a unit and what the sensors read in it.
struct Component {
    // One of the lith codes, written for every half row the component holds.
    std::uint8_t litho;
    // Relative weight within the unit's mix. Weights need not add up to 100, because layBeds sums
    // them before drawing.
    int weight;
    // Base readings before noise. makeCurves varies each one per sample, and bit wear scales rop
    // as well.
    double gamma;       // API
    double rop;         // min/m
    double resistivity; // ohm-m
    double gas;         // units
    // Rocks in one unit that share this text are merged into one entry of the sample description.
    const char* abbreviation;
    const char* text; // description; alternatives separated by '|'
    std::vector<Symbol> symbols;
    Pores pores;
    // Caps the bed thickness below the unit's bedMax. For example, a coal with 2 always lays beds
    // of exactly bedMin..2 half rows.
    int thickestBed = 0; // half rows; 0: as the unit's beds
};

// The order matters: int(Fluid) selects the row of kGasComposition, so reordering the values
// changes the chromatograph split.
enum class Fluid { Dry, Gas, Oil, SourGas };

// Units must follow one another without gaps, from kStart down to kTotalDepth. layBeds only fills
// the half rows that some unit covers, and later code reads every row.
struct Unit {
    double top, base;
    const char* topCode; // formation top written at `top`, or nullptr
    // Thickness range in half rows, so 2..12 means beds of 1 to 6 m.
    int bedMin, bedMax;  // bed thickness in half rows
    Fluid fluid;
    // The first entry also lays the first bed of the unit, so it should be the rock that marks the
    // unit's top.
    std::vector<Component> mix;
};

// The section: Upper Cretaceous to Upper Devonian of a foreland basin, with oil
// in the Cardium and Glauconitic sands, gas in the Viking and a sour Wabamun.
// A data table: one unit a line group, one rock a line, so that it reads like
// a well plan.
namespace section {
using namespace acc;
// clang-format off
const std::vector<Unit> kUnits = {
    {1000, 1084, nullptr, 2, 12, Fluid::Dry,
     {{lith::Sandstone, 35, 55, 1.8, 6, 14, "SS",
       "lt gy, salt & pepper, vf-f gr, sbang, mod srt, calc cmt, mica, carb flks, fr por|"
       "lt gy-gn gy, vf gr, sbang, arg, sl calc, mica, tite-fr por",
       {{Micaceous, .3}, {Carbonaceous, .2}, {ChertLight, .15}},
       {grain::VeryFine | grain::Fine, srt::Moderate, rnd::SubAngular, 6, 12, por::Inter, 0, 0, rock::III}},
      {lith::Siltstone, 20, 80, 2.6, 4.5, 9, "SLTST", "gy-gn gy, arg, sl calc, carb plant rem",
       {{Argillaceous, .2}, {PlantRemains, .15}}, {}},
      {lith::ShaleGray, 35, 100, 3.0, 3.5, 8, "SH", "med gy-gn gy, sft-frm, sbblky, slty, non calc",
       {{Silty, .3}, {Carbonaceous, .15}}, {}},
      {lith::Coal, 5, 25, 0.9, 150, 45, "COAL", "blk, vitr, brit, conch frac", {}, {}, 2},
      {lith::Bentonite, 5, 125, 2.4, 1.8, 6, "BENT", "wh-lt gn gy, sft, waxy, swelling", {}, {}, 2}}},
    {1084, 1091, nullptr, 6, 14, Fluid::Gas,
     {{lith::Sandstone, 85, 48, 1.5, 18, 70, "SS",
       "lt gy, f gr, sbang-sbrnd, mod-wl srt, sl calc, fr-gd intgran por, no stn, no flu, gas",
       {{ChertLight, .2}, {Micaceous, .2}},
       {grain::Fine, srt::Moderate, rnd::SubAngular, 12, 18, por::Inter, 0, 0, rock::II}},
      {lith::ShaleGray, 15, 100, 3.0, 3.5, 10, "SH", "med gy, sbblky, slty", {{Silty, .3}}, {}}}},
    {1091, 1178, nullptr, 2, 12, Fluid::Dry,
     {{lith::Sandstone, 30, 58, 1.9, 6, 12, "SS",
       "lt gy, salt & pepper, vf-f gr, sbang, mod srt, calc cmt, mica, fr por|"
       "wh-lt gy, vf gr, arg, mica, carb flks, tite",
       {{Micaceous, .3}, {Carbonaceous, .2}, {ChertDark, .15}},
       {grain::VeryFine | grain::Fine, srt::Moderate, rnd::SubAngular, 6, 12, por::Inter, 0, 0, rock::III}},
      {lith::Siltstone, 25, 82, 2.7, 4.5, 9, "SLTST", "gy, arg, carb, mica",
       {{Argillaceous, .2}, {PlantRemains, .15}}, {}},
      {lith::ShaleGray, 35, 102, 3.1, 3.4, 8, "SH", "med gy, frm, sbblky, slty, carb flks",
       {{Silty, .3}, {Carbonaceous, .2}}, {}},
      {lith::Coal, 5, 22, 0.9, 160, 50, "COAL", "blk, dull-vitr, brit", {}, {}, 3},
      {lith::Bentonite, 5, 128, 2.4, 1.7, 6, "BENT", "wh, sft, waxy", {}, {}, 2}}},
    {1178, 1362, "LEAPK", 2, 16, Fluid::Dry,
     {{lith::ShaleDark, 55, 110, 3.4, 2.6, 10, "SH",
       "dk gy, frm, sbfis, slty ip, non calc, tr pyr|med-dk gy, frm, blky-sbfis, sl slty, tr glauc",
       {{Silty, .25}, {Pyrite, .12}, {Glauconite, .08}}, {}},
      {lith::ShaleGray, 30, 100, 3.2, 2.8, 9, "SH", "med gy, frm, blky, sl slty", {{Silty, .25}}, {}},
      {lith::Siltstone, 10, 85, 3.0, 3.6, 10, "SLTST", "lt-med gy, arg, sid cmt ip",
       {{Argillaceous, .2}, {Sideritic, .1}}, {}},
      {lith::Bentonite, 5, 130, 2.6, 1.6, 7, "BENT", "lt gy-wh, sft, waxy", {}, {}, 2}}},
    {1362, 1398, "1WS", 2, 10, Fluid::Dry,
     {{lith::MarlCalc, 40, 70, 3.2, 4.5, 16, "MRLST", "med gy-brn gy, calc, wh specks (coccoliths), frm",
       {{Calcareous, .5}, {Foraminifera, .3}}, {}},
      {lith::ShaleDark, 50, 105, 3.5, 3.2, 14, "SH", "dk gy, calc, speckled, frm, sbfis",
       {{Calcareous, .5}, {Foraminifera, .2}, {Pyrite, .1}}, {}},
      {lith::Bentonite, 10, 140, 2.8, 1.8, 8, "BENT", "wh-lt gy, sft, waxy", {}, {}, 2}}},
    {1398, 1598, "WAPBI", 2, 16, Fluid::Dry,
     {{lith::ShaleDark, 60, 112, 3.8, 2.8, 12, "SH",
       "dk gy, frm, sbfis-blky, slty, non calc, tr pyr|dk gy-blk, frm, fis, slty lams, sid nods",
       {{Silty, .2}, {Pyrite, .1}, {SideriteStringers, .08}, {FishRemains, .04}}, {}},
      {lith::ShaleGray, 20, 100, 3.6, 3.0, 11, "SH", "med-dk gy, blky, slty lams", {{Silty, .3}}, {}},
      {lith::Siltstone, 15, 88, 3.3, 4.0, 13, "SLTST", "med gy, arg, sl calc, sid streaks",
       {{Argillaceous, .2}, {Sideritic, .15}}, {}},
      {lith::Siderite, 5, 60, 5.0, 25, 8, "SID", "lt brn-tan, dns, microxln", {}, {}, 2}}},
    {1598, 1604, "CARD", 4, 12, Fluid::Oil,
     {{lith::Conglomerate, 100, 30, 1.6, 45, 300, "CGL",
       "blk, wh & gy chert pebbles 2-25 mm, rnd, pr srt, sdy mtx, fr-gd por, lt brn oil stn, even yel flu, "
       "fast strmg cut",
       {{ChertDark, .4}, {ChertLight, .3}, {Sandy, .2}},
       {grain::Coarse | grain::VeryCoarse, srt::Poor, rnd::Rounded, 10, 16, por::Inter, 0, stain::Live,
        rock::IC}}}},
    {1604, 1620, nullptr, 6, 16, Fluid::Oil,
     {{lith::Sandstone, 90, 42, 1.5, 38, 320, "SS",
       "lt brn, f-m gr, sbrnd, wl srt, qtz-chert, sil cmt, gd intgran por, even lt brn oil stn, bright yel "
       "flu, strmg cut",
       {{ChertLight, .2}, {Siliceous, .15}},
       {grain::Fine | grain::Medium, srt::Well, rnd::SubRounded, 14, 20, por::Inter, 0, stain::Live, rock::IB}},
      {lith::Siltstone, 10, 85, 2.8, 6, 40, "SLTST", "dk gy, arg, bioturb", {{Argillaceous, .3}}, {}}}},
    {1620, 1636, nullptr, 1, 4, Fluid::Oil,
     {{lith::Siltstone, 45, 88, 2.9, 5, 30, "SLTST", "dk gy, arg, lam w/ sh, bioturb",
       {{Argillaceous, .3}, {Pyrite, .1}}, {}},
      {lith::ShaleDark, 45, 110, 3.4, 3.2, 22, "SH", "dk gy, slty, frm", {{Silty, .3}}, {}},
      {lith::Sandstone, 10, 60, 2.2, 12, 60, "SS", "lt gy, vf gr, slty, tr spotty stn", {},
       {grain::VeryFine, srt::Moderate, rnd::SubAngular, 4, 8, por::Inter, 0, stain::Spotty, rock::III}}}},
    {1636, 1780, "BLKST", 2, 14, Fluid::Dry,
     {{lith::ShaleBlack, 70, 135, 4.2, 3.2, 18, "SH",
       "blk-dk gy, frm, fis, non calc, pyr, fish scales ip|blk, frm-hd, fis, carb, pyr, bent lams",
       {{Pyrite, .15}, {Bentonitic, .1}, {FishRemains, .08}, {Foraminifera, .05}}, {}},
      {lith::ShaleDark, 20, 118, 3.9, 3.0, 16, "SH", "dk gy, sbblky, slty", {{Silty, .25}}, {}},
      {lith::Bentonite, 10, 150, 3.5, 1.5, 10, "BENT", "wh-lt gy, sft, waxy, swelling", {}, {}, 2}}},
    {1780, 1800, "2WS", 2, 8, Fluid::Dry,
     {{lith::MarlCalc, 35, 80, 4.0, 6, 25, "MRLST", "med-dk gy brn, calc, wh specks, Inoceramus prisms",
       {{Calcareous, .5}, {Foraminifera, .4}, {Pelecypod, .15}}, {}},
      {lith::ShaleDark, 55, 120, 4.2, 4, 22, "SH", "dk gy brn, calc, speckled, fis",
       {{Calcareous, .4}, {Foraminifera, .2}}, {}},
      {lith::LimestoneMud, 10, 35, 5.5, 30, 15, "LS", "lt brn, microxln, argil, dns", {}, {}}}},
    {1800, 1928, nullptr, 2, 14, Fluid::Dry,
     {{lith::ShaleDark, 60, 115, 4.3, 3.0, 18, "SH",
       "dk gy, frm, sbblky, slty, non calc|dk gy, frm, sbfis, sl slty, tr pyr", {{Silty, .2}, {Pyrite, .1}},
       {}},
      {lith::ShaleBlack, 25, 132, 4.5, 3.4, 20, "SH", "blk, fis, carb, pyr", {{Pyrite, .2}}, {}},
      {lith::Siltstone, 10, 90, 3.8, 4.2, 18, "SLTST", "med gy, arg, sl calc", {{Argillaceous, .2}}, {}},
      {lith::Bentonite, 5, 145, 3.6, 1.6, 10, "BENT", "wh, sft, waxy", {}, {}, 2}}},
    {1928, 1950, "FSHSC", 2, 8, Fluid::Dry,
     {{lith::ShaleBlack, 60, 140, 4.4, 3.6, 24, "SH", "blk, fis, fish scales & bone frags, pyr",
       {{FishRemains, .4}, {Pyrite, .2}}, {}},
      {lith::Siltstone, 30, 95, 3.6, 5, 22, "SLTST", "dk gy, lam, fish debris",
       {{FishRemains, .2}, {SiltstoneStringers, .1}}, {}},
      {lith::Sandstone, 10, 65, 3.0, 8, 20, "SS", "lt gy, vf gr, slty, tite", {},
       {grain::VeryFine, srt::Moderate, rnd::SubAngular, 3, 6, por::Inter, 0, 0, rock::III}}}},
    {1950, 1954, "VIK", 2, 6, Fluid::Gas,
     {{lith::Siltstone, 60, 90, 3.0, 6, 60, "SLTST", "med gy, sdy, arg, glauc",
       {{Glauconite, .3}, {Argillaceous, .2}}, {}},
      {lith::ShaleDark, 40, 112, 3.8, 3.5, 30, "SH", "dk gy, slty", {{Silty, .3}}, {}}}},
    {1954, 1967, nullptr, 8, 20, Fluid::Gas,
     {{lith::Sandstone, 90, 40, 1.6, 65, 600, "SS",
       "lt gy-wh, vf-f gr, sbrnd, wl srt, glauc, chert grs, fr-gd intgran por, no stn, no flu, gas",
       {{Glauconite, .35}, {ChertLight, .2}, {Pyrite, .05}},
       {grain::VeryFine | grain::Fine, srt::Well, rnd::SubRounded, 12, 18, por::Inter, 0, 0, rock::ID}},
      {lith::ShaleDark, 10, 110, 3.6, 4, 80, "SH", "dk gy, slty", {{Silty, .3}}, {}}}},
    {1967, 1972, nullptr, 2, 6, Fluid::Gas,
     {{lith::Siltstone, 50, 92, 3.1, 8, 50, "SLTST", "med gy, arg, glauc", {{Glauconite, .2}}, {}},
      {lith::ShaleDark, 40, 115, 3.8, 4, 30, "SH", "dk gy, slty", {{Silty, .3}}, {}},
      {lith::Sandstone, 10, 55, 2.2, 15, 120, "SS", "lt gy, vf gr, slty, glauc", {{Glauconite, .3}},
       {grain::VeryFine, srt::Moderate, rnd::SubRounded, 6, 10, por::Inter, 0, 0, rock::III}}}},
    {1972, 1990, "JOLI", 2, 10, Fluid::Dry,
     {{lith::ShaleBlack, 70, 135, 4.4, 3.0, 20, "SH", "blk, frm, fis, non calc, pyr, glauc specks",
       {{Pyrite, .2}, {Glauconite, .1}}, {}},
      {lith::ShaleDark, 20, 118, 4.2, 3.2, 18, "SH", "dk gy, sbblky", {}, {}},
      {lith::Siltstone, 10, 92, 3.6, 4.5, 18, "SLTST", "dk gy, arg", {{Argillaceous, .2}}, {}}}},
    {1990, 2160, "MANN", 2, 12, Fluid::Dry,
     {{lith::Sandstone, 30, 60, 2.4, 8, 40, "SS",
       "lt gy-wh, salt & pepper, vf-f gr, sbang, mod srt, arkosic, kaol mtx, fr por, no show|"
       "lt gy, f gr, sbang, mod srt, felds, chert, calc cmt, tite-fr por",
       {{Feldspar, .25}, {ChertDark, .2}, {Micaceous, .15}, {Carbonaceous, .15}},
       {grain::VeryFine | grain::Fine, srt::Moderate, rnd::SubAngular, 8, 14, por::Inter, 0, 0, rock::III}},
      {lith::Siltstone, 20, 85, 3.4, 5, 30, "SLTST", "lt gy-gn gy, arg, carb", {{Carbonaceous, .2}}, {}},
      {lith::ShaleColored, 15, 95, 3.6, 3.5, 25, "SH", "gn gy-maroon, waxy, sft, non calc", {}, {}},
      {lith::ShaleGray, 20, 105, 3.8, 3.2, 28, "SH", "med gy, carb, plant rem, sbblky",
       {{Carbonaceous, .3}, {PlantRemains, .1}}, {}},
      {lith::Coal, 8, 20, 1.2, 200, 160, "COAL", "blk, vitr-dull, brit, gd gas", {}, {}, 4},
      {lith::ClaystoneColored, 7, 100, 3.0, 3.0, 20, "CLYST", "red brn-gn, sft, waxy", {}, {}}}},
    {2160, 2163, "GLAUC", 2, 6, Fluid::Oil,
     {{lith::ShaleGray, 70, 105, 3.8, 3.5, 30, "SH", "med gy, slty, carb", {{Silty, .3}}, {}},
      {lith::Siltstone, 30, 88, 3.4, 5, 35, "SLTST", "med gy, arg, glauc", {{Glauconite, .3}}, {}}}},
    {2163, 2176, nullptr, 8, 20, Fluid::Oil,
     {{lith::Sandstone, 88, 48, 2.0, 28, 270, "SS",
       "lt brn, f-m gr, sbrnd, wl srt, qtz, glauc, sil cmt, gd intgran por, even brn oil stn, bright yel-wh "
       "flu, strmg cut",
       {{Glauconite, .5}, {ChertLight, .15}},
       {grain::Fine | grain::Medium, srt::Well, rnd::SubRounded, 14, 22, por::Inter, 0, stain::Live, rock::IB}},
      {lith::Siltstone, 12, 85, 3.2, 8, 60, "SLTST", "med gy, arg, glauc", {{Glauconite, .3}}, {}}}},
    {2176, 2182, nullptr, 8, 12, Fluid::Oil,
     {{lith::Sandstone, 100, 50, 2.1, 4.5, 45, "SS",
       "lt gy, f-m gr, sbrnd, wl srt, glauc, gd por, dead oil spots, dull flu, no cut, wet",
       {{Glauconite, .5}},
       {grain::Fine | grain::Medium, srt::Well, rnd::SubRounded, 14, 20, por::Inter, 0, stain::Dead, rock::IB}}}},
    {2182, 2186, nullptr, 2, 6, Fluid::Dry,
     {{lith::Siltstone, 50, 90, 3.4, 5, 30, "SLTST", "med gy, arg, glauc", {{Glauconite, .2}}, {}},
      {lith::ShaleGray, 50, 105, 3.8, 3.5, 25, "SH", "med gy, sbblky", {}, {}}}},
    {2186, 2212, "OSTRA", 2, 8, Fluid::Dry,
     {{lith::LimestoneMud, 35, 40, 4.5, 60, 25, "LS", "brn gy, microxln-crypxln, argil, ostracods, shell frags",
       {{Ostracod, .4}, {Pelecypod, .15}, {Argillaceous, .2}}, {}},
      {lith::ShaleGray, 40, 100, 3.9, 4, 22, "SH", "med gy-gn gy, calc, sft",
       {{Calcareous, .3}, {LimestoneStringers, .15}}, {}},
      {lith::MarlCalc, 25, 75, 4.2, 8, 22, "MRLST", "gy, calc, ostracods", {{Ostracod, .3}}, {}}}},
    {2212, 2238, "ELLRS", 2, 10, Fluid::Dry,
     {{lith::Sandstone, 50, 35, 2.2, 7, 40, "SS",
       "wh-clr, f-m gr, sbrnd, wl srt, qtzose, kaol, sil cmt, fr por, no show, wet",
       {{Siliceous, .2}, {Kaolin, .2}, {Pyrite, .1}},
       {grain::Fine | grain::Medium, srt::Well, rnd::SubRounded, 10, 18, por::Inter, 0, 0, rock::II}},
      {lith::ShaleGray, 25, 105, 3.8, 3.5, 30, "SH", "med gy, carb, sbblky", {{Carbonaceous, .3}}, {}},
      {lith::Coal, 10, 22, 1.3, 220, 180, "COAL", "blk, dull-vitr, brit", {}, {}, 3},
      {lith::Siltstone, 15, 85, 3.2, 5, 30, "SLTST", "lt gy, kaol, carb", {{Kaolin, .2}}, {}}}},
    {2238, 2256, "NORDG", 2, 8, Fluid::Dry,
     {{lith::ChertDark, 30, 60, 6.5, 250, 30, "CHT", "blk-dk brn, hd, phos, sil", {{Phosphatic, .3}}, {}},
      {lith::LimestoneMud, 30, 45, 5.5, 180, 28, "LS", "dk brn-blk, microxln, phos, cherty, argil",
       {{Phosphatic, .3}, {ChertDark, .2}}, {}},
      {lith::ShaleBlack, 40, 145, 4.5, 12, 32, "SH", "blk, calc, phos, pyr, belemnites",
       {{Phosphatic, .3}, {Pyrite, .15}, {Belemnites, .08}}, {}}}},
    {2256, 2300, "SHUND", 2, 10, Fluid::Dry,
     {{lith::LimestoneMud, 40, 25, 6.5, 400, 20, "LS", "lt brn-tan, crypxln-lithogr, dns, argil ip",
       {{Lithographic, .2}, {Argillaceous, .1}}, {}},
      {lith::Dolomite, 25, 30, 7.0, 250, 22, "DOL", "tan-lt gy, vf xln, anhy, tite",
       {{Anhydritic, .3}}, {}},
      {lith::ShaleGray, 20, 85, 5.0, 8, 18, "SH", "gn gy, dol, waxy", {{Dolomitic, .3}}, {}},
      {lith::Anhydrite, 15, 12, 9.0, 2000, 10, "ANHY", "wh, microxln, sft", {{AnhydriteStringers, .1}}, {}}}},
    {2300, 2330, "PEKSK", 4, 16, Fluid::Oil,
     {{lith::LimestoneGrain, 85, 15, 4.0, 120, 130, "LS",
       "wh-cream, crinoidal grainst, bryozoa, brach, vuggy & moldic por, spotty lt brn stn, dull yel flu, "
       "slow cut",
       {{Crinoidal, .6}, {Bryozoa, .15}, {Brachiopod, .15}, {Bioclastic, .1}},
       {0, 0, 0, 6, 14, por::Vuggy, por::Moldic, stain::Spotty, rock::ID}},
      {lith::Dolomite, 15, 20, 5.0, 150, 60, "DOL", "tan, f xln, crin ghosts, intxln por", {{Crinoidal, .2}},
       {0, 0, 0, 4, 8, por::Inter, 0, 0, rock::II}}}},
    {2330, 2444, "BANFF", 2, 12, Fluid::Dry,
     {{lith::LimestoneMud, 35, 45, 6.0, 300, 25, "LS",
       "dk gy-brn, microxln, argil, cherty, crin frags|gy brn, microxln, argil, dns, brach frags",
       {{Argillaceous, .25}, {ChertLight, .15}, {Crinoidal, .1}, {Brachiopod, .1}}, {}},
      {lith::ShaleGray, 30, 100, 5.0, 6, 22, "SH", "med-dk gy, calc, sbblky", {{Calcareous, .3}}, {}},
      {lith::MarlCalc, 20, 75, 5.5, 20, 22, "MRLST", "gy, argil, calc", {}, {}},
      {lith::ChertLight, 10, 20, 9.0, 600, 18, "CHT", "wh-lt gy, transl, hd", {}, {}, 3},
      {lith::Dolomite, 5, 30, 7.0, 300, 20, "DOL", "gy brn, vf xln, argil, tite", {}, {}}}},
    {2444, 2450, "EXSHW", 2, 8, Fluid::Dry,
     {{lith::ShaleBlack, 90, 230, 4.0, 45, 60, "SH", "blk, hd, fis, v carb, pyr, phos",
       {{Pyrite, .3}, {Phosphatic, .2}}, {}},
      {lith::Siltstone, 10, 160, 4.5, 30, 40, "SLTST", "dk gy, dol, pyr", {{Pyrite, .3}}, {}}}},
    {2450, 2487, "WABMN", 2, 12, Fluid::SourGas,
     {{lith::DolomiteSec, 45, 12, 6.5, 90, 150, "DOL",
       "lt brn-tan, f-m xln, sucrosic, intxln & vuggy por, no stn, H2S odour|"
       "tan, m xln, sucrosic, vuggy por, anhy nods, H2S odour",
       {{Anhydritic, .3}},
       {0, 0, 0, 6, 14, por::Inter, por::Vuggy, 0, rock::II}},
      {lith::LimestoneMud, 25, 10, 7.0, 1500, 40, "LS", "lt brn, crypxln, lithogr, dns, tite",
       {{Lithographic, .3}}, {}},
      {lith::Anhydrite, 20, 8, 9.0, 2000, 20, "ANHY", "wh, microxln, nodular", {{AnhydriteStringers, .2}}, {}},
      {lith::Dolomite, 10, 15, 7.5, 400, 40, "DOL", "tan, vf xln, anhy incl, tite", {{Anhydritic, .3}}, {}}}},
};
// clang-format on
} // namespace section

// Gives one place to reach the table, which every later stage reads in the same unit order.
const std::vector<Unit>& demoSection() {
    return section::kUnits;
}

// Depths in metres; recovered is the length brought up, which writeTenths turns into recovered
// tenths.
struct Core {
    double from, to, recovered;
};
// Used three ways: by isCored for drilling rate and gas, by writeTenths for the left item field,
// and by the header core entries.
constexpr Core kCores[] = {{1602, 1620, 17.4}, {2164, 2182, 16.2}};
// The DST interval, written into the right item field by writeTenths.
constexpr double kDstFrom = 1952, kDstTo = 1972;
// Marked with the plain right item code "C" on the record this depth rounds to.
constexpr double kCasingPoint = 2255;
// Written by writeSlide as 35 tenths from 1410.0 to 1413.4.
constexpr double kSlideFrom = 1410, kSlideTo = 1413.5;
struct PointItem {
    double depth;
    const char* code;
};
// Plain codes placed in the left item field of the record each depth rounds to; none of them falls
// inside a cored interval.
constexpr PointItem kLeftItems[] = {{1405, "NF"}, {1416, "SI"}, {1427, "RF"}};
constexpr PointItem kRightItems[] = {{1408, "W"}, {1424, "P"}};
constexpr double kCuttingsPhotoDepth = 1403;
constexpr const char* kCuttingsPhoto = "Cuttings1403.bmp";
// Depths where the bit came back to bottom after a trip, and the gas it brought up.
struct Trip {
    double depth, gas;
};
constexpr Trip kTrips[] = {{1412, 60}, {1620, 90}, {1972, 150}, {2182, 120}, {2255, 25}};
// Bit runs, for the bit getting slower as it wears: each run ends where the next starts.
constexpr double kBitRunTops[] = {1000, 1412, 1620, 2182, 2255};
// Distance between connection gas spikes. The first spike comes 4.3 m below kStart, then one every
// 9.6 m.
constexpr double kConnectionLength = 9.6;

// Half-open intervals, so the depth at a core's base counts as drilled again and not cored.
bool isCored(double depth) {
    for (const auto& c : kCores)
        if (depth >= c.from && depth < c.to) return true;
    return false;
}

// Which unit and component each half row of the drilled section holds.
struct HalfRow {
    // A value of -1 means no unit covered this row. componentOf must not be given such a row.
    int unit = -1;
    int component = -1;
};

// Lays beds unit by unit in table order. For the first unit, 1000-1084 with a start at 1000, rows
// 0..167 are filled. Its weights total 100; a draw of r = 60 passes sandstone (35, leaving 25) and
// siltstone (20, leaving 5) and stops at the shale. The bed's thickness is then drawn, and any bed
// that would pass the unit's base is cut off there.
std::vector<HalfRow> layBeds(DemoRandom& rng) {
    const auto& units = demoSection();
    // Two rows per metre of drilled depth, so a 1487 m section gives 2974 rows.
    const int halves = int(2 * (demo::kTotalDepth - demo::kStart));
    std::vector<HalfRow> rows(static_cast<std::size_t>(halves));
    for (int u = 0; u < int(units.size()); ++u) {
        const Unit& unit = units[std::size_t(u)];
        int total = 0;
        for (const auto& c : unit.mix)
            total += c.weight;
        // Both are truncated. Unit depths here are whole metres, so each unit covers exactly its
        // own rows.
        const int first = int(2 * (unit.top - demo::kStart)), end = int(2 * (unit.base - demo::kStart));
        for (int h = first; h < end;) {
            // A unit starts with the rock that defines it, so its top is a visible change.
            int pick = 0;
            // The first bed of a unit always takes mix[0] and uses no random draw. Each later bed
            // subtracts weights in turn until the draw falls inside one.
            if (h != first) {
                int r = rng.between(0, total - 1);
                while (r >= unit.mix[std::size_t(pick)].weight)
                    r -= unit.mix[std::size_t(pick++)].weight;
            }
            // The coal and bentonite caps keep thin beds thin. With bedMin 2 and thickestBed 2,
            // the draw is between(2, 2), giving a 1 m bed.
            const int thickest = unit.mix[std::size_t(pick)].thickestBed;
            const int thickness =
                rng.between(unit.bedMin, thickest > 0 ? std::min(thickest, unit.bedMax) : unit.bedMax);
            // The check h < end clips the last bed at the unit's base, so no bed spills into the
            // next unit.
            for (int i = 0; i < thickness && h < end; ++i, ++h)
                rows[std::size_t(h)] = {u, pick};
        }
    }
    return rows;
}

// Needs a row that layBeds has filled. A row still at -1 would index outside the table.
const Component& componentOf(const HalfRow& r) {
    return demoSection()[std::size_t(r.unit)].mix[std::size_t(r.component)];
}

// Rounds the distance below kStart to the nearest whole metre, half up: 1403.4 gives record 403
// and 1403.5 gives 404. Each depth record stands for one metre.
std::int64_t recordOfDepth(double depth) {
    return std::int64_t(std::trunc((depth - demo::kStart) + 0.5));
}

// Porosity classes fill from the smallest one up to the class of the estimate
// (classes of about 6, 12, 18, 24 and 30 percent).
std::uint8_t porosityBits(int percent) {
    // Divides by 6 and rounds, with a limit of 5 classes, then sets that many low bits. For
    // example, 14% becomes 2.33, rounds to 2 and gives 0b11; 16% becomes 2.67, rounds to 3 and
    // gives 0b111; 0% gives 0; 40% or more gives 0x1F.
    const int classes = std::clamp(int(std::lround(percent / 6.0)), 0, 5);
    return std::uint8_t((1 << classes) - 1);
}

// Each record takes two consecutive rows, the even row as its upper half and the odd row as its
// lower half. Random numbers are drawn in row order, so this must run right after layBeds and
// before makeCurves for the output to repeat.
void fillSymbolColumns(std::vector<DepthRecord>& recs, const std::vector<HalfRow>& rows, DemoRandom& rng) {
    for (std::size_t h = 0; h < rows.size(); ++h) {
        DepthRecord& rec = recs[h / 2];
        const Half half = h % 2 == 0 ? Half::Upper : Half::Lower;
        const Component& c = componentOf(rows[h]);
        rec.setLithology(half, c.litho);
        // Symbol slots are numbered 1 to 3. After slot 3 is filled, `slot <= 3` fails first, so
        // the remaining symbols of the row draw no random numbers.
        int slot = 1;
        // Symbols are tried in table order, and each one that passes its chance takes the next
        // free slot.
        for (const auto& s : c.symbols)
            if (slot <= 3 && rng.chance(s.chance)) rec.setSymbol(half, slot++, s.code);
        const Pores& p = c.pores;
        // Rocks that are not porous stop here, so none of their halves get grain, porosity or
        // reservoir codes.
        if (p.porosityHigh == 0) continue;
        // When more than one bit is set, a quarter of the halves keep only the lowest bit, using g
        // & -g. For example, Fine | Medium (12) becomes Fine (4). Because the chance is only
        // rolled for multi-bit ranges, how many draws are used depends on the table.
        std::uint8_t g = p.grain;
        // A range of grain sizes is not seen in every sample: now and then only the finer class.
        if ((g & (g - 1)) != 0 && rng.chance(.25)) g = std::uint8_t(g & -g);
        // Grain size and porosity class are written for both porous halves of a record.
        rec.setGrainSize(half, g);
        rec.setPorosity(half, porosityBits(rng.between(p.porosityLow, p.porosityHigh)));
        // One set of codes per row: the first porous half decides.
        if (rec.porosityType() != 0) continue;
        // This point is reached only when no type is stored yet in this record, so a porous lower
        // half changes nothing when the upper half was porous too. Sorting, rounding, stain and
        // rock index follow the same rule.
        rec.setPorosityType(p.otherType != 0 && rng.chance(.3) ? p.otherType : p.type);
        rec.setSorting(p.sorting);
        rec.setRounding(p.rounding);
        rec.setOilStain(p.stain);
        rec.setRockIndex(p.rockIndex);
    }
}

// Reads the first three bytes of the field and needs at least three characters. A field whose
// first byte is not a pattern lead gives 0xF00000, an empty pattern with no states. A pattern
// field gives its three bytes packed into 24 bits, first byte highest.
std::uint32_t patternValue(std::string_view field) {
    const auto c1 = std::uint8_t(field[0]);
    // A field holds a pattern when its first character's code, in hexadecimal, begins with F.
    if (!(c1 >= 0xF0 || c1 == 0x0F)) return 0xF00000;
    return (std::uint32_t(c1) << 16) | (std::uint32_t(std::uint8_t(field[1])) << 8) | std::uint8_t(field[2]);
}

// Core tenths go to the left item field and DST tenths to the right item field.
enum class IntervalItem { Core, Dst };

// Cores and DSTs are kept as ten 2-bit states per depth step. They are walked
// in tenths exactly the way the core and DST entry walks them, so the demo's
// items look like entered ones and merge with them the same way.
void writeTenths(std::vector<DepthRecord>& recs, IntervalItem kind, double from, double to,
                 double recovered) {
    // One depth record per metre: a record holds ten tenths, two bits each, in the low 20 bits.
    constexpr double D = 1;
    // Floors the depth before finding the record, so 1602.95 still belongs to record 602 when
    // kStart is 1000.
    auto recordOf = [](double x) { return std::int64_t(std::trunc((std::floor(x) - demo::kStart) / D)); };
    // ORs the new states into the stored pattern. Slots outside this interval keep their old
    // states through keep, so a second item in the same record is kept. A plain code, which is not
    // a pattern, is replaced.
    auto merge = [&](std::int64_t k, std::uint32_t bits, std::uint32_t keep) {
        DepthRecord& r = recs.at(std::size_t(k));
        const std::string field = kind == IntervalItem::Core ? r.leftItemBytes() : r.rightItemBytes();
        const std::uint32_t v = bits | (patternValue(field) & keep);
        const char out[3] = {char(v >> 16), char((v >> 8) & 0xFF), char(v & 0xFF)};
        if (kind == IntervalItem::Core)
            r.setLeftItemBytes(std::string_view(out, 3));
        else
            r.setRightItemBytes(std::string_view(out, 3));
    };
    // The first tenth goes in the slot given by the fraction of the start depth: a start of 1602
    // gives slot 0 and a start of 1952.5 would give slot 5.
    std::int64_t rec = recordOf(from);
    int t = int(std::lround((from - std::trunc(from / D) * D) * 10 / D));
    std::uint32_t bits = 0, keep = 0xFFFFFF;
    bool pending = false;
    // Counts recovered tenths minus one, so the counter reaches zero on the last recovered tenth.
    // For the first core, 17.4 m gives 173: the first 174 tenths get state 3, the next 5 get 1,
    // and the last tenth (x = 1620.0) gets 2.
    double recoveredLeft = std::trunc(recovered * 10 + 0.5) - D;
    // Counts the DST tenths minus one. For 1952-1972 this is 199, so the first and the 200th tenth
    // get state 2 and the 198 between them get 1.
    double tenthsLeft = std::round((to - from) * 10 - D);
    bool first = true;
    // Steps in tenths from the first tenth below the start down to the base. The bound carries an
    // extra half tenth so that float steps still include the base.
    for (double x = from + D / 10; x <= to + D / 20; x += D / 10) {
        // Snaps x back to a whole tenth on each step, so rounding error does not build up over 180
        // or more steps.
        x = std::round(x * 10) / 10;
        unsigned state = 0;
        if (kind == IntervalItem::Core) {
            // The core states depend only on how many tenths are recovered; this code does not use
            // the rock at that depth.
            state = recoveredLeft >= 0 ? 3 : (x >= to - D / 20 ? 2 : 1);
            recoveredLeft -= D;
        } else if (tenthsLeft >= 0) {
            // A DST marks only its two ends with 2. Once tenthsLeft drops below zero, any further
            // tenths are written as 0.
            state = (first || tenthsLeft == 0) ? 2 : 1;
            tenthsLeft -= D;
        }
        first = false;
        bits |= state << (2 * t);
        // Clears this slot in keep, so the state just computed replaces whatever that slot held.
        keep &= ~(3u << (2 * t));
        pending = true;
        ++t;
        // Crossing to a new metre writes the record that was filling. At x = 1603.0 the tenth is
        // stored in slot 9 of record 602, and only then is 602 written and 603 started.
        if (const std::int64_t r = recordOf(x); r != rec) {
            merge(rec, bits, keep);
            rec = r;
            t = 0;
            bits = 0;
            keep = 0xFFFFFF;
            pending = false;
        }
    }
    // Writes a record left part-filled when the base is not a whole metre. A whole-metre base has
    // already been written at the crossing above.
    if (pending) merge(rec, bits, keep);
}

// A slide is kept as state 3 in each of its tenths, merged into the right
// item field like a DST.
void writeSlide(std::vector<DepthRecord>& recs, double from, double to) {
    // Counts absolute tenths from kStart, half-open at the base. For the slide, 1410-1413.5 gives
    // tenths 4100..4134: records 410 to 412 in full and slots 0 to 4 of record 413.
    for (auto t = std::int64_t(std::lround((from - demo::kStart) * 10));
         t < std::lround((to - demo::kStart) * 10); ++t) {
        DepthRecord& r = recs.at(std::size_t(t / 10));
        // ORs state 3 into the slot with no keep mask, so existing states in other slots remain. A
        // plain code in the field is dropped in favour of an empty pattern.
        const std::uint32_t v = patternValue(r.rightItemBytes()) | (3u << (2 * (t % 10)));
        const char out[3] = {char(v >> 16), char((v >> 8) & 0xFF), char(v & 0xFF)};
        r.setRightItemBytes(std::string_view(out, 3));
    }
}

// The cuttings photograph of the camera picture record: a small picture of
// chips on a tray, drawn here so the demo needs no file from outside.
std::vector<std::uint8_t> cuttingsPicture() {
    // Each BMP row is padded to a multiple of 4 bytes. At 48 pixels, 48 × 3 = 144 bytes needs no
    // padding, so the pixel data is 144 × 36 = 5184 bytes.
    constexpr int W = 48, H = 36, rowBytes = (W * 3 + 3) / 4 * 4;
    std::vector<std::uint8_t> px(std::size_t(rowBytes * H), 0);
    // Pixels outside the picture are ignored, so chips near the edges are simply cut off.
    auto put = [&](int x, int y, std::array<int, 3> rgb) {
        if (x < 0 || y < 0 || x >= W || y >= H) return;
        const std::size_t at = std::size_t((H - 1 - y) * rowBytes + 3 * x); // rows bottom up, BGR
        px[at] = std::uint8_t(rgb[2]), px[at + 1] = std::uint8_t(rgb[1]), px[at + 2] = std::uint8_t(rgb[0]);
    };
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            put(x, y, {214, 206, 190}); // the tray
    // Uses its own generator, so drawing the picture does not move the well's main random
    // sequence.
    DemoRandom rng(kSeed ^ 0x43414D455241ull);
    const std::array<std::array<int, 3>, 4> chips{
        {{88, 92, 96}, {60, 62, 66}, {120, 118, 112}, {176, 160, 130}}};
    // Seventy chips, each with a random centre, a radius of 1 to 3 and one of four colours. Later
    // chips are drawn over earlier ones.
    for (int n = 0; n < 70; ++n) {
        // The test x*x*2/3 + y*y <= r*r uses integer division and makes chips wider than tall.
        // With r = 1 a chip is a 3×3 block; with r = 2 it is 5 wide in its middle rows.
        const int cx = rng.between(0, W - 1), cy = rng.between(0, H - 1), r = rng.between(1, 3);
        const auto c = chips[std::size_t(rng.between(0, 3))];
        for (int y = -r; y <= r; ++y)
            for (int x = -r - 1; x <= r + 1; ++x)
                if (x * x * 2 / 3 + y * y <= r * r) put(cx + x, cy + y, c);
    }
    std::vector<std::uint8_t> b;
    // Little-endian, as the BMP headers need.
    auto u16 = [&](unsigned v) { b.push_back(std::uint8_t(v)), b.push_back(std::uint8_t(v >> 8)); };
    auto u32 = [&](unsigned v) { u16(v & 0xFFFF), u16(v >> 16); };
    // 54 bytes of headers (14 for the file header and 40 for the info header), then the pixel
    // data: 5238 bytes in all.
    const unsigned size = 54 + unsigned(px.size());
    b.push_back('B'), b.push_back('M');
    u32(size), u32(0), u32(54);                       // file header
    // Positive height means rows are stored bottom up, which is why put flips y. The picture has 1
    // plane, 24 bits per pixel and no compression.
    u32(40), u32(W), u32(H), u16(1), u16(24), u32(0); // BITMAPINFOHEADER
    u32(unsigned(px.size())), u32(3780), u32(3780), u32(0), u32(0);
    b.insert(b.end(), px.begin(), px.end());
    return b;
}

// The order of steps matters. Cores and the DST are merged first, then plain codes are set. The
// slide is merged into patterns already there. The unconformity must come after fillSymbolColumns,
// which it overwrites in part. Returns the number of units that carry a formation top code, 19 in
// this table.
int fillDepthColumn(std::vector<DepthRecord>& recs) {
    int tops = 0;
    for (const auto& u : demoSection()) {
        if (!u.topCode) continue;
        recs.at(std::size_t(recordOfDepth(u.top))).setFormationTopBytes(u.topCode);
        ++tops;
    }
    // Each core is merged into the left item field of the records it spans.
    for (const auto& c : kCores)
        writeTenths(recs, IntervalItem::Core, c.from, c.to, c.recovered);
    // Merged into the right item field; none of the other right items falls in 1952-1972, so
    // nothing of theirs is lost.
    writeTenths(recs, IntervalItem::Dst, kDstFrom, kDstTo, 0);
    // A plain code. Any pattern a later writeSlide merged into this record would replace it.
    recs.at(std::size_t(recordOfDepth(kCasingPoint))).setRightItemBytes("C");
    // A slide to hold the hole straight before the trip, and what the wireline
    // crew and the geologist marked on the way down.
    writeSlide(recs, kSlideFrom, kSlideTo);
    // These plain codes replace the whole left item field of their records, so they must not land
    // in a cored metre.
    for (const auto& item : kLeftItems)
        recs.at(std::size_t(recordOfDepth(item.depth))).setLeftItemBytes(item.code);
    for (const auto& item : kRightItems)
        recs.at(std::size_t(recordOfDepth(item.depth))).setRightItemBytes(item.code);
    recs.at(std::size_t(recordOfDepth(kCuttingsPhotoDepth))).setCameraPicture(1);
    // The sub-Mannville unconformity, drawn across the lower half of the row above the Nordegg.
    recs.at(std::size_t(recordOfDepth(2237))).setLithology(Half::Lower, lith::Unconformity);
    return tops;
}

// --- Curves ----------------------------------------------------------------

struct DemoCurves {
    // Each curve holds fileSamples values at ten per metre. Samples with no data stay kNullSample.
    std::vector<float> rop, gas, gamma, dild;
    std::array<std::vector<float>, 5> chromatograph; // C1..C5
};

// The rows follow the order of Fluid and the columns are C1 to C5 as fractions of the total gas.
// For example, total gas of 50 in a dry unit gives C1 = 50 × 100 × 0.93 = 4650 ppm.
constexpr std::array<std::array<double, 5>, 4> kGasComposition = {{
    {0.93, 0.045, 0.015, 0.006, 0.002}, // dry: shales and coals
    {0.88, 0.07, 0.03, 0.012, 0.005},   // gas sands
    {0.68, 0.13, 0.10, 0.055, 0.03},    // oil: wet gas off the stained rock
    {0.80, 0.10, 0.055, 0.025, 0.012},  // sour gas of the Devonian dolomite
}};

double bitWear(double depth) {
    double top = kBitRunTops[0], bottom = demo::kTotalDepth;
    for (std::size_t i = 0; i < std::size(kBitRunTops); ++i) {
        if (depth < kBitRunTops[i]) {
            bottom = kBitRunTops[i];
            break;
        }
        top = kBitRunTops[i];
    }
    return 0.9 + 0.3 * (depth - top) / (bottom - top);
}

// Curves are computed over samples 0..drilled-1, one more than the number of tenths, to include
// the total depth itself. The wireline curves stop at the loggers' depth, which must not be below
// total depth. All noise comes from rng after fillSymbolColumns has used it.
DemoCurves makeCurves(const std::vector<HalfRow>& rows, std::int64_t fileSamples, DemoRandom& rng) {
    const auto drilled = std::int64_t((demo::kTotalDepth - demo::kStart) * 10) + 1;
    const auto logged = std::int64_t((demo::kLoggersDepth - demo::kStart) * 10) + 1;
    const auto& units = demoSection();
    DemoCurves c;
    // Every curve starts as null for the whole file length, so samples past the drilled or logged
    // depth stay null.
    for (auto* v : {&c.rop, &c.gas, &c.gamma, &c.dild})
        v->assign(std::size_t(fileSamples), kNullSample);
    for (auto& v : c.chromatograph)
        v.assign(std::size_t(fileSamples), kNullSample);

    // The sample at the drilled depth itself reads the rock just above it.
    auto rowOf = [&](std::int64_t s) {
        // Five samples per half row, so sample s reads row s / 5. The final sample at total depth
        // would fall one row past the end and is held to the last row.
        return rows[std::size_t(std::min<std::int64_t>(s / 5, std::int64_t(rows.size()) - 1))];
    };

    const auto n = static_cast<std::size_t>(drilled);
    std::vector<double> gasRaw(n), gammaRaw(n), conductivity(n);
    // The first connection spike comes 4.3 m below kStart; each spike then moves the next one 9.6
    // m deeper.
    double nextConnection = demo::kStart + 4.3;
    for (std::int64_t s = 0; s < drilled; ++s) {
        const double depth = demo::kStart + double(s) / 10;
        const Component& comp = componentOf(rowOf(s));
        const bool cored = isCored(depth);
        const double rop =
            cored ? 10.0 + 4.0 * rng.uniform() : comp.rop * bitWear(depth) * (1 + 0.18 * rng.wobble());
        c.rop[std::size_t(s)] = float(roundHundredths(rop));

        double gas = comp.gas * (1 + 0.3 * rng.wobble());
        if (cored) gas *= 0.5; // little rock is ground up while coring
        // A spike adds at least 8 units, or half the rock's background gas if that is more, but
        // none while coring. The next connection still moves on even inside a core.
        if (depth >= nextConnection) {
            // Gas swabbed in while the pipe is off bottom shows up as a small spike.
            if (!cored) gas += std::max(8.0, 0.5 * comp.gas);
            nextConnection += kConnectionLength;
        }
        // Each trip adds its gas to the five samples from its depth to just under half a metre
        // below.
        for (const auto& t : kTrips)
            if (depth >= t.depth && depth < t.depth + 0.5) gas += t.gas;
        gasRaw[std::size_t(s)] = gas;
        gammaRaw[std::size_t(s)] = comp.gamma + 7 * rng.wobble();
        // Stored as conductivity so that the induction average below can be a plain sum.
        conductivity[std::size_t(s)] = 1.0 / (comp.resistivity * (1 + 0.12 * rng.wobble()));
    }

    // The gas trap mixes what comes up the annulus: a lagging, smeared response.
    double trap = gasRaw[0];
    // The trap starts at the first raw value, so the curve does not ramp up from zero at kStart.
    for (std::int64_t s = 0; s < drilled; ++s) {
        // Moves the trap value 30% of the way to the new raw gas each tenth. A step from 10 to 110
        // reads 40, then 61, then 75.7, which gives the lag and smear of a real trap.
        trap += 0.3 * (gasRaw[std::size_t(s)] - trap);
        const double tg = std::round(trap * 10) / 10;
        c.gas[std::size_t(s)] = float(tg);
        const int fluid = int(units[std::size_t(rowOf(s).unit)].fluid);
        for (int k = 0; k < 5; ++k) {
            // 100 ppm per gas unit, split by the unit's fluid, with ±5% noise per component.
            // Values under 10 ppm are stored as zero. For example, total gas of 50 in a dry unit
            // gives C5 = 10 ppm, right at the limit.
            double ppm =
                tg * 100 * kGasComposition[std::size_t(fluid)][std::size_t(k)] * (1 + 0.05 * rng.wobble());
            // Below the chromatograph's detection limit a component reads zero.
            c.chromatograph[std::size_t(k)][std::size_t(s)] = ppm < 10 ? 0.0f : float(std::round(ppm));
        }
    }

    // Wireline tools see a few decimetres (gamma) to over a metre (deep
    // induction, which averages conductivity) of rock at once.
    static constexpr double kGammaWeights[] = {1, 2, 3, 4, 3, 2, 1};
    // Gamma is a 1-2-3-4-3-2-1 weighted mean over 0.7 m. At the ends of the log the edge sample is
    // repeated instead of reading past the data.
    for (std::int64_t s = 0; s < logged; ++s) {
        double g = 0, wsum = 0;
        for (int i = -3; i <= 3; ++i) {
            const std::int64_t j = std::clamp<std::int64_t>(s + i, 0, logged - 1);
            g += kGammaWeights[i + 3] * gammaRaw[std::size_t(j)];
            wsum += kGammaWeights[i + 3];
        }
        c.gamma[std::size_t(s)] = float(std::round(g / wsum * 10) / 10);
        double sigma = 0;
        // Sums 15 conductivities over 1.5 m, so 15 / sigma is the harmonic mean of the
        // resistivities. For example, 15 samples of 10 ohm-m give 15 / 1.5 = 10.
        for (int i = -7; i <= 7; ++i)
            sigma += conductivity[std::size_t(std::clamp<std::int64_t>(s + i, 0, logged - 1))];
        // Kept between 0.2 and 2000 ohm-m, so anhydrite at 2000 cannot read above the limit.
        const double r = std::clamp(15.0 / sigma, 0.2, 2000.0);
        c.dild[std::size_t(s)] = float(roundHundredths(r));
    }
    return c;
}

double maxOver(const std::vector<float>& v, double from, double to) {
    // Covers the half-open tenths [from, to). It starts from 0, so negative samples never count
    // and an empty range returns 0.
    double m = 0;
    for (auto s = std::int64_t((from - demo::kStart) * 10); s < std::int64_t((to - demo::kStart) * 10); ++s)
        m = std::max(m, double(v[std::size_t(s)]));
    return m;
}

// Averages the half-open tenths [from, to) and needs to > from. For example, 1598-1602 averages 40
// samples.
double meanOver(const std::vector<float>& v, double from, double to) {
    double sum = 0;
    const auto a = std::int64_t((from - demo::kStart) * 10), b = std::int64_t((to - demo::kStart) * 10);
    for (auto s = a; s < b; ++s)
        sum += v[std::size_t(s)];
    return sum / double(b - a);
}

// Fixed one decimal, used for drilling rates in the notes.
std::string oneDecimal(double v) {
    return fixedNumber(v, 1);
}

// Rounded to the nearest whole number, used for gas readings in the notes.
std::string whole(double v) {
    return integerText(std::llround(v));
}

// --- Texts -----------------------------------------------------------------

constexpr int kTwipsPerPixel = 15;
// Every text record is written at this font size.
constexpr int kFontSize = 8;
// Used both to size text records and to find how many lines fit in a depth span.
constexpr int kLineTwips = 210;       // one line of 8-point Arial
// Lithology records are sized on the assumption that text wraps every 34 characters.
constexpr int kDescriptionChars = 34; // characters a line of the description column holds

// Ceiling division; zero characters need zero lines. For example, 70 characters at 34 per line
// need 3 lines.
int linesFor(std::size_t chars, std::size_t perLine) {
    return int((chars + perLine - 1) / perLine);
}

// Splits at each '|'. Text with no bar gives one entry and "a|b" gives {"a", "b"}. A trailing bar
// would add an empty last entry.
std::vector<std::string> alternatives(const char* text) {
    std::vector<std::string> out;
    std::string_view t(text);
    for (std::size_t at = 0;;) {
        const std::size_t bar = t.find('|', at);
        out.emplace_back(t.substr(at, bar == std::string_view::npos ? std::string_view::npos : bar - at));
        if (bar == std::string_view::npos) return out;
        at = bar + 1;
    }
}

// Depth span of one description in metres, with its finished text.
struct LithologyText {
    double from, to;
    std::string text;
};

// Sample descriptions: one per unit, long units cut into pieces of at most
// 25 m, each naming its rocks by share and fitting above the next one.
std::vector<LithologyText> describe(const std::vector<HalfRow>& rows) {
    const auto& units = demoSection();
    std::vector<LithologyText> out;
    for (std::size_t u = 0; u < units.size(); ++u) {
        const Unit& unit = units[u];
        // Splits the unit into ceil(length / 25) equal pieces with boundaries rounded to whole
        // metres. For example, 1178-1362 (184 m) gives 8 pieces of 23 m; 1084-1091 stays one
        // piece.
        const int pieces = int(std::ceil((unit.base - unit.top) / 25));
        for (int p = 0; p < pieces; ++p) {
            const double a = unit.top + std::round((unit.base - unit.top) * p / pieces);
            const double b = unit.top + std::round((unit.base - unit.top) * (p + 1) / pieces);
            // Rocks that share an abbreviation (two greys of shale) are described as one.
            std::vector<const Component*> rocks;
            std::vector<int> count;
            for (const auto& c : unit.mix) {
                // Groups components by abbreviation. The first component with a given abbreviation
                // stands for the group and supplies its text.
                auto same = std::find_if(rocks.begin(), rocks.end(), [&](const Component* r) {
                    return std::string_view(r->abbreviation) == c.abbreviation;
                });
                if (same == rocks.end()) {
                    rocks.push_back(&c);
                    count.push_back(0);
                }
            }
            auto rockOf = [&](const Component& c) {
                for (std::size_t i = 0; i < rocks.size(); ++i)
                    if (std::string_view(rocks[i]->abbreviation) == c.abbreviation) return i;
                // Not reached, since every component's abbreviation was added to rocks above.
                return std::size_t(0);
            };
            int total = 0;
            // Counts the half rows of each rock group inside the piece.
            for (auto h = std::int64_t(2 * (a - demo::kStart)); h < std::int64_t(2 * (b - demo::kStart));
                 ++h) {
                ++count[rockOf(componentOf(rows[std::size_t(h)]))];
                ++total;
            }
            // Shares in tens of percent that add up to 100 (largest remainders round up).
            std::vector<int> share(rocks.size());
            // Floors each share to tenths, then hands out the missing tenths by largest remainder.
            // For counts 30, 12 and 8 of 50: floors are 6, 2 and 1; remainders are 0, 20 and 30;
            // so the third rock gains one and the shares are 6, 2, 2.
            std::vector<std::size_t> order(rocks.size());
            int given = 0;
            for (std::size_t i = 0; i < rocks.size(); ++i) {
                share[i] = 10 * count[i] / total;
                given += share[i];
                order[i] = i;
            }
            auto remainder = [&](std::size_t i) { return 10 * count[i] - share[i] * total; };
            // Stable, so equal remainders favour the rock listed first in the unit.
            std::stable_sort(order.begin(), order.end(),
                             [&](std::size_t x, std::size_t y) { return remainder(x) > remainder(y); });
            // Runs 10 - given times, never more than there are rocks, because each floor loses
            // less than one tenth.
            for (std::size_t i = 0; given < 10; ++i, ++given)
                ++share[order[i]];
            // Orders by share for printing; equal shares keep the remainder order from the sort
            // above.
            std::stable_sort(order.begin(), order.end(),
                             [&](std::size_t x, std::size_t y) { return share[x] > share[y]; });

            struct Part {
                int share;
                const Component* rock;
            };
            std::vector<Part> parts;
            for (std::size_t i : order) {
                // At most the three largest rocks are named, and rocks whose share rounded to zero
                // are left out.
                if (share[i] == 0 || parts.size() == 3) break;
                parts.push_back({share[i] * 10, rocks[i]});
            }
            // The lines that fit in the piece's depth span, minus one. For example, 23 m gives
            // int(23 × 300 / 210) - 1 = 31 lines.
            const int room = int((b - a) * 300 / kLineTwips) - 1;
            std::string text = "[" + shortestNumber(a) + " - " + shortestNumber(b) + "] ";
            for (std::size_t i = 0; i < parts.size(); ++i) {
                const auto alts = alternatives(parts[i].rock->text);
                std::string part = parts[i].rock->abbreviation;
                // A percentage is shown only when the piece names more than one rock.
                if (parts.size() > 1) part += " " + std::to_string(parts[i].share) + "%";
                // The piece index chooses the alternative text, so the pieces of a long unit take
                // its alternatives in turn.
                part += ": " + alts[std::size_t(p) % alts.size()];
                const std::string candidate = text + (i ? ". " : "") + part;
                // The first rock is always kept. A later rock is added only if the text still fits
                // in room lines of 34 characters; once one does not fit, all later ones are
                // dropped.
                if (i > 0 && linesFor(candidate.size(), kDescriptionChars) > room) break;
                text = candidate;
            }
            out.push_back({a, b, text + "."});
        }
    }
    return out;
}

struct Note {
    double depth;
    // The two marker characters are not counted when noteRecord sizes the record.
    std::string text; // with its ".L" or ".R" marker
};

// Notes keep off the rows where the curves write their scale labels (every
// 50 m and where a scale changes), so the log reads cleanly on screen.
std::vector<Note> engineeringNotes(const DemoCurves& c) {
    // The drilling break note compares the mean rate over the 10 m above 1598 with the 4 m below
    // it, taken from the curves.
    const double before = meanOver(c.rop, 1588, 1598), after = meanOver(c.rop, 1598, 1602);
    // Gas and rate values are read from the curves, so each note agrees with the plotted data.
    return {
        {1003, ".LGel chemical mud 1090 kg/m3, Vis 48 s, WL 9 cc"},
        {1087, ".RGas sand: TG " + whole(maxOver(c.gas, 1084, 1093)) + " u"},
        {1180, ".LSurvey 0.75 deg @ 1175 m"},
        {1412, ".LTrip for bit #4 @ 1412 m, 311 mm PDC"},
        {1414, ".RTrip gas " + whole(maxOver(c.gas, 1412, 1414)) + " u"},
        {1592, ".LMud 1120 kg/m3, Vis 52 s, WL 7 cc"},
        {1598, ".LDrilling break 1598 m: " + oneDecimal(before) + " to " + oneDecimal(after) + " min/m"},
        {1599, ".RTG " + whole(maxOver(c.gas, 1598, 1602)) + " u, oil on shakers"},
        {1602, ".LPOOH to core; Core #1 1602-1620 m"},
        {1621, ".LCore #1 cut 18.0 m, rec 17.4 m (97%)"},
        {1623, ".LBit #5 311 mm PDC in @ 1620 m"},
        {1755, ".LSurvey 1.25 deg @ 1750 m"},
        {1954, ".LDrilling break 1954 m"},
        {1956, ".RTG " + whole(maxOver(c.gas, 1954, 1967)) + " u"},
        {1973, ".LCirc btms up; DST #1 1952-1972 m"},
        {2095, ".LSurvey 1.5 deg @ 2095 m"},
        {2148, ".RCoal gas to " + whole(maxOver(c.gas, 1990, 2160)) + " u"},
        {2164, ".LCore #2 2164-2182 m: cut 18.0 m, rec 16.2 m"},
        {2183, ".LBit #6 311 mm PDC in @ 2182 m"},
        {2255, ".LInt. csg 244.5 mm landed @ 2255 m"},
        {2257, ".LBit #7 222 mm PDC; KCl polymer 1150 kg/m3"},
        {2304, ".LLost circ. @ 2304 m: 6 m3 lost, LCM pill"},
        {2452, ".LH2S monitors tested; into Wabamun"},
        {2476, ".LTD 2487 m @ 18:45 hrs 02/02/2024"},
    };
}

// The DST note repeats the maximum total gas over 1954-1967 from the curve.
std::vector<Note> extraNotes(const DemoCurves& c) {
    return {
        {1004, ".L1 gas unit = 100 ppm methane equivalent"},
        {1606, ".LCore #1 Cardium: oil bleeding from bedding planes, strong HC odour"},
        {1958, ".LDST #1 Viking 1952-1972 m: GTS in 14 min, 1850 m3/d, max TG " +
                   whole(maxOver(c.gas, 1954, 1967)) + " u while drilling"},
        {2255, ".RIntermediate casing point 2255 m"},
    };
}

// Sized by wrapping the text at 34 characters; each line is 210 twips high, and the width is 207
// pixels at 15 twips per pixel.
TextRecord lithologyRecord(const LithologyText& t) {
    TextRecord r(TextKind::Lithology);
    r.setFontSize(kFontSize);
    r.setHeightTwips(std::int16_t(linesFor(t.text.size(), kDescriptionChars) * kLineTwips));
    r.setWidthTwips(207 * kTwipsPerPixel);
    r.setInterval(float(t.from), float(t.to));
    r.storeText(t.text);
    return r;
}

// Engineering notes sit 4 pixels in with a width of 192; extra notes sit at 716 with a width of
// 240. Wrapping allows about 5 pixels per character: 38 or 48 characters per line. For example, a
// 60-character note with its marker is 58 characters, 2 lines and 420 twips.
TextRecord noteRecord(TextKind kind, const Note& n) {
    const bool extra = kind == TextKind::Extra;
    TextRecord r(kind);
    const int leftPx = extra ? 716 : 4;
    const int widthPx = extra ? 240 : 192;
    r.setFontSize(kFontSize);
    r.setHeightTwips(std::int16_t(linesFor(n.text.size() - 2, std::size_t(widthPx / 5)) * kLineTwips));
    r.setWidthTwips(std::int16_t(widthPx * kTwipsPerPixel));
    r.setLeftTwips(float(leftPx * kTwipsPerPixel));
    r.storeText(n.text);
    return r;
}

// Puts the records end to end in list order, so the nth record in the list is text n in the file,
// the number placeTexts stores.
std::vector<std::uint8_t> concatenate(const std::vector<TextRecord>& records) {
    std::vector<std::uint8_t> out;
    for (const auto& r : records)
        out.insert(out.end(), r.raw.begin(), r.raw.end());
    return out;
}

// --- Header ------------------------------------------------------------------

// Who, where and what: the well's names, location and elevations.
void fillIdentity(HeaderRecord& h) {
    h.setText(hdr::Company, "Kestrel Ridge Energy Ltd.");
    h.setText(hdr::WellName, "KESTREL ET AL KESTREL LK 6-12-48-8");
    h.setText(hdr::RegionCode, "AB");
    const char* survey[] = {"100", "06", "12", "048", "08", "5"};
    // Entries 1 to 6 of SurveyLocation1 are filled; entry 0 keeps what creation put there.
    for (int i = 0; i < 6; ++i)
        h.setText(hdr::SurveyLocation1.at(std::size_t(i + 1)), survey[i]);
    const char* latLong[] = {"53", "08", "12", "115", "03", "41"};
    // Entries 1 to 6 of LatLong are filled, the same way as the survey location.
    for (int i = 0; i < 6; ++i)
        h.setText(hdr::LatLong.at(std::size_t(i + 1)), latLong[i]);
    h.setText(hdr::Location, "Lsd 6 Sec 12 Twp 48 Rge 8 W5M");
    h.setText(hdr::WellType, "Development");
    h.setText(hdr::FieldName, "Kestrel Lake");
    h.setText(hdr::Province, "Alberta");
    h.setText(hdr::Uwi, "100/06-12-048-08W5/00");
    h.setText(hdr::Licence, "0512345");
    h.setText(hdr::Country, "Canada");
    h.setText(hdr::KbElevation, "905.4");
    h.setText(hdr::KbToCasing, "4.8");
    h.setText(hdr::GroundElevation, "900.6");
    // Each of these fields comes as a pair of two depth texts.
    h.setText(hdr::TopOfData.at(0), "1000");
    h.setText(hdr::TopOfData.at(1), "999.7");
    h.setText(hdr::TopOfSamples.at(0), "1000");
    h.setText(hdr::TopOfSamples.at(1), "999.7");
}

// The wellsite geologists on the well.
void fillPersonnel(HeaderRecord& h) {
    h.setText(hdr::ConsultingFirm, "Aspen Hollow Wellsite Geology Ltd.");
    // Rows of name, from depth and to depth; personnel(n) counts from 1.
    const char* staff[][3] = {{"J. Marchetti", "1000", "1800"}, {"R. Okafor", "1800", "2487"}};
    for (int n = 1; n <= 2; ++n) {
        const auto p = hdr::personnel(n);
        h.setText(p.name, staff[n - 1][0]);
        h.setText(p.from, staff[n - 1][1]);
        h.setText(p.to, staff[n - 1][2]);
    }
    h.setText(hdr::PersonnelRemarks, "12 hr tours; samples caught every 5 m");
}

// Dates, samples, mud, hole and casing as drilled.
void fillDrilling(HeaderRecord& h) {
    h.setText(hdr::SpudDate, "14/01/2024  06:30 hrs");
    h.setText(hdr::TdDate, "02/02/2024  18:45 hrs");
    h.setText(hdr::SurfaceCoordinates, "612.3 m N and 598.1 m E of SW corner Sec 12-48-8 W5M");
    h.setText(hdr::BottomHoleCoordinates, "Vertical well; 6.2 m N of surface location at TD");
    // Only entries 0 and 2 are written; the other entries stay as they were.
    h.setText(hdr::ServiceDates.at(0), "20/01/2024"); // period 1 from
    h.setText(hdr::ServiceDates.at(2), "03/02/2024"); // period 1 to
    // Nine values taken as three groups of from, to and sample spacing.
    const char* samples[] = {"1000", "1590", "10", "1590", "2255", "5", "2255", "2487", "5"};
    for (int i = 0; i < 9; ++i)
        h.setText(hdr::SampleIntervals.at(std::size_t(i)), samples[i]);
    const char* mud[][3] = {{"Gel chemical", "252", "1590"},
                            {"Gel chemical, wtd up", "1590", "2255"},
                            {"KCl polymer", "2255", "2487"}};
    // Grid rows count from 1 and columns from 0, matching the three-column table rows.
    for (int r = 1; r <= 3; ++r)
        for (int c = 0; c < 3; ++c)
            h.setText(hdr::grid(hdr::Mud, r, c), mud[r - 1][c]);
    h.setText(hdr::GasIntervals.at(0), "1000");
    h.setText(hdr::GasIntervals.at(1), "2487");
    h.setText(hdr::SampleQuality1.at(0), "1000");
    h.setText(hdr::SampleQuality1.at(1), "2487");
    h.setText(hdr::SampleQuality1.at(2), "Good");
    h.setText(hdr::TdSamples.at(0), "2487");
    h.setText(hdr::TdSamples.at(1), "2486.5");
    h.setText(hdr::TdLogs.at(0), "2485");
    h.setText(hdr::TdLogs.at(1), "2484.5");
    h.setText(hdr::BottomFormation.at(0), "Wabamun");
    h.setText(hdr::BottomFormation.at(1), "Late Devonian");
    const char* producing[] = {"Cardium", "Glauconitic", "Viking", "Cretaceous", "Cretaceous", "Cretaceous"};
    for (int i = 0; i < 6; ++i)
        h.setText(hdr::ProducingFormations.at(std::size_t(i)), producing[i]);
    h.setText(hdr::WellStatus, "Cased Oil");
    const char* holes[][3] = {{"444", "0", "252"}, {"311", "252", "2255"}, {"222", "2255", "2487"}};
    for (int r = 1; r <= 3; ++r)
        for (int c = 0; c < 3; ++c)
            h.setText(hdr::grid(hdr::HoleSizes, r, c), holes[r - 1][c]);
    const char* casing[][3] = {{"339.7", "0", "250"}, {"244.5", "0", "2255"}};
    for (int r = 1; r <= 2; ++r)
        for (int c = 0; c < 3; ++c)
            h.setText(hdr::grid(hdr::Casing, r, c), casing[r - 1][c]);
}

// Cores, sidewall cores, the drill-stem test and the pressure point.
void fillCoresAndTests(HeaderRecord& h, HeaderV2Record& v2, HeaderV3Record& v3) {
    // Each core's six values are written in the order of the six spans taken from core(n).
    const char* cores[][6] = {{"Conventional", "Cardium", "1602", "1620", "18.0", "17.4"},
                              {"Conventional", "Glauconitic", "2164", "2182", "18.0", "16.2"}};
    for (int n = 1; n <= 2; ++n) {
        const auto e = hdr::core(n);
        const TextSpan spans[] = {e.type, e.formation, e.from, e.to, e.cut, e.recovered};
        for (int i = 0; i < 6; ++i)
            h.setText(spans[i], cores[n - 1][i]);
    }
    const char* coreComments[][2] = {
        {"Cgl over ss, f-m gr, oil stained throughout", "Bleeding oil on bedding planes 1606-1614 m"},
        {"Ss f-m gr, glauc; oil stn to 2176 m, wet below", "Oil-water contact picked at 2176 m"}};
    for (int n = 1; n <= 2; ++n) {
        const int block = coreCommentBlock(n), first = n % 2 == 1 ? 0 : 2;
        v2.setText(hdrv2::dstLine(block, first), coreComments[n - 1][0]);
        v2.setText(hdrv2::dstLine(block, first + 1), coreComments[n - 1][1]);
    }
    const char* sidewalls[][2] = {
        {"Belly River", "1087.5"}, {"Viking", "1960.5"}, {"Ellerslie", "2219"}, {"Wapiabi", "1421.5"}};
    // Formation and depth for sidewall cores 1 to 4, taken from sidewall(n).
    for (int n = 1; n <= 4; ++n) {
        h.setText(hdr::sidewall(n).formation, sidewalls[n - 1][0]);
        h.setText(hdr::sidewall(n).depth, sidewalls[n - 1][1]);
    }

    const auto d = hdr::dst(1);
    h.setText(d.company, "Prairie Formation Testers Ltd.");
    h.setText(d.formation, "Viking");
    h.setText(d.flow, "IF 10 min; ISI 60 min; FF 90 min; FSI 180 min");
    h.setText(d.recovery, "Rec 85 m gas-cut mud");
    h.setText(d.type, "Conventional bottom-hole");
    h.setText(d.from, "1952");
    h.setText(d.to, "1972");
    v2.setText(hdrv2::dstLine(1, 0), "Strong blow in 1 min on IF; GTS 14 min into FF");
    v2.setText(hdrv2::dstLine(1, 1), "Gas rate stabilized at 1850 m3/d at end of FF");
    v2.setText(hdrv2::dstLine(1, 5), "Sampler: 0.11 m3 gas at 3.2 MPa, 200 cc mud");
    v2.setText(hdrv2::dstLine(1, 6), "IHP 22.4 MPa; ISIP 16.6; FSIP 16.4; FHP 22.3 MPa");

    // The one pressure point goes in the third header record.
    const auto mdt = hdrv3::pressurePoint(1);
    v3.setText(mdt.formation, "Wapiabi");
    v3.setText(mdt.depth, "1418");
    v3.setText(mdt.pressure, "14900");
    v3.setText(hdrv3::PressureComments.at(0), "MDT 1418 m: tight, pressure not stabilised.");
}

// The wireline logging runs and the closing comments.
void fillLoggingAndComments(HeaderRecord& h, HeaderV2Record& v2) {
    const char* runs[][6] = {{"Northern Plains Wireline Ltd.", "1", "252", "2252", "DIL-SP-GR-CAL",
                              "Logged before intermediate casing"},
                             {"Northern Plains Wireline Ltd.", "2", "2255", "2485", "DIL-GR-CNL-LDT-PE-CAL",
                              "Loggers TD 2485 m; drillers TD 2487 m"}};
    // Two logging runs, each six spans in table order, the same way as the cores.
    for (int n = 1; n <= 2; ++n) {
        const auto e = hdr::loggingRun(n);
        const TextSpan spans[] = {e.company, e.run, e.from, e.to, e.suite, e.remarks};
        for (int i = 0; i < 6; ++i)
            h.setText(spans[i], runs[n - 1][i]);
    }

    v2.setText(hdrv2::AfeNumber, "AFE 24-0117");
    v2.setText(hdrv2::MudCompany, "Prairie Drilling Fluids Ltd.");
    v2.setText(hdrv2::Comments.at(0), "Demonstration well written by veltrum demo.");
    v2.setText(hdrv2::Comments.at(1), "Well, operator and all data are fictitious.");
}

// Fills the three header records in memory only; writeDemoWell writes their raw bytes afterwards.
void fillHeader(HeaderRecord& h, HeaderV2Record& v2, HeaderV3Record& v3) {
    fillIdentity(h);
    fillPersonnel(h);
    fillDrilling(h);
    fillCoresAndTests(h, v2, v3);
    fillLoggingAndComments(h, v2);
}

// --- Curve set -------------------------------------------------------------------

void presentCurves(CurveSet& set) {
    // Looks up each curve's property through its catalogue index. The extensions used here are the
    // nine that demoCreateRequest marks.
    auto prop = [&](const char* ext) -> CurvePropertyRecord& { return set.property(catalogueIndex(ext)); };
    const std::string top = shortestNumber(demo::kStart), bottom = shortestNumber(demo::kStop);
    // Clears all ten scale intervals, then sets interval 1 to one range over the whole log depth.
    auto oneScale = [&](CurvePropertyRecord& p, const char* range) {
        for (int j = 1; j <= 10; ++j)
            p.setScaleInterval(j, "", "", "");
        p.setScaleInterval(1, top, bottom, range);
    };

    // Left track: drill rate, total gas and gamma ray, the usual mud log set.
    auto& rop = prop(".ROP");
    rop.setDisplayed(true);
    rop.setSamplesPerLine(0);
    oneScale(rop, "0-20");

    auto& gas = prop(".GAS");
    gas.setDisplayed(true);
    gas.setSamplesPerLine(3);
    // The logger rescales total gas where the shows are, so they stay on the chart.
    const char* gasScales[][3] = {{"1000", "1590", "0-100"},
                                  {"1590", "1640", "0-500"},
                                  {"1640", "1945", "0-100"},
                                  {"1945", "1980", "0-1000"},
                                  {"1980", "2500", "0-500"}};
    // Gas uses five depth-bounded scales; clearing all ten first leaves intervals 6 to 10 empty.
    for (int j = 1; j <= 10; ++j)
        gas.setScaleInterval(j, "", "", "");
    for (int j = 1; j <= 5; ++j)
        gas.setScaleInterval(j, gasScales[j - 1][0], gasScales[j - 1][1], gasScales[j - 1][2]);

    auto& gamma = prop(".GAMMA");
    gamma.setDisplayed(true);
    gamma.setSamplesPerLine(3);
    gamma.setWrap(true); // the hot Exshaw shale folds back into the track
    gamma.setFillStyle(2);
    oneScale(gamma, "0-150");

    // Right track, logarithmic: the chromatograph and deep resistivity.
    for (const char* ext : {".C1", ".C2", ".C3", ".C4", ".C5"}) {
        auto& p = prop(ext);
        // All five components are written to files, but only C1 to C4 are displayed.
        p.setDisplayed(std::string_view(ext) != ".C5");
        p.setSamplesPerLine(2);
        oneScale(p, "10-1000000");
    }
    auto& dild = prop(".DILD");
    dild.setDisplayed(true);
    dild.setSamplesPerLine(3);
    oneScale(dild, "0.1-10000");
}

// Passes messages on and answers yes to every question. The choice to replace an existing log is
// made in writeDemoWell before creation, so creation must not ask again.
class AnswerYes : public MessageSink {
public:
    explicit AnswerYes(MessageSink& to) : to_(to) {}
    // Messages go to the sink given to the constructor, which must outlive this object.
    void message(std::string_view text) override { to_.message(text); }
    // Whether to replace was settled before the log was created.
    bool askYesNo(std::string_view) override { return true; }

private:
    MessageSink& to_;
};

// The label passed to writeErrorLog when a step fails.
constexpr const char* kErrorLabel = "veltrum.demo";

} // namespace

namespace {

// A folder that does not exist yet is made, when its name can be a well's.
bool makeWellFolder(const fs::path& dir, MessageSink& sink) {
    // A path ending in a separator has an empty filename, so the name to check is taken from the
    // parent.
    const std::string leaf =
        dir.filename().empty() ? dir.parent_path().filename().string() : dir.filename().string();
    std::error_code ec;
    // An existing folder is accepted without checking its name. If the existence test reports an
    // error, the code goes on to check the name and create the folder.
    if (fs::exists(dir, ec)) return true;
    // A new folder is made only when wellNameProblem finds nothing wrong with its name; otherwise
    // the problem text is sent to the sink.
    if (std::string problem = wellNameProblem(leaf); !problem.empty()) {
        sink.message(problem);
        return false;
    }
    // Any failure here is reported with the system's error text, and the demo goes no further.
    if (!fs::create_directories(dir, ec)) {
        sink.message("Cannot make the folder " + dir.string() + ": " + ec.message());
        return false;
    }
    return true;
}

// The empty log the demo fills: metric, 1:240, with the curves it draws.
CreateRequest demoCreateRequest(const fs::path& dir, const DemoOptions& options) {
    // The depth range is kStart to kStop, which makeCurves and presentCurves also use. The created
    // log's record and sample counts come from this request.
    CreateRequest req;
    req.directory = dir;
    req.kind = LogKind::Well;
    req.units = DepthUnits::Meter;
    req.scale = 240;
    req.fromText = shortestNumber(demo::kStart);
    req.toText = shortestNumber(demo::kStop);
    // Marks the same nine curves that makeCurves fills and writeCurveFiles writes.
    for (const char* ext : {".ROP", ".GAS", ".GAMMA", ".DILD", ".C1", ".C2", ".C3", ".C4", ".C5"})
        req.curves[std::size_t(catalogueIndex(ext))] = true;
    req.programFolder = options.programFolder;
    return req;
}

// One list per text file, in the order their records are stored.
struct DemoTexts {
    std::vector<TextRecord> litho, eng, extra;
};

// The descriptions and notes, each referred to by the depth record it starts at.
DemoTexts placeTexts(const std::vector<HalfRow>& rows, const DemoCurves& curves,
                     std::vector<DepthRecord>& recs) {
    // Each depth record keeps the 1-based number of the text that starts in it, which is the list
    // size just after the push. If two texts of the same kind started in one record, the later one
    // would replace the reference.
    DemoTexts t;
    for (const auto& d : describe(rows)) {
        t.litho.push_back(lithologyRecord(d));
        recs.at(std::size_t(recordOfDepth(d.from))).setLithoText(std::int16_t(t.litho.size()));
    }
    for (const auto& n : engineeringNotes(curves)) {
        t.eng.push_back(noteRecord(TextKind::Engineering, n));
        // Engineering notes take slot 1 of the record's engineering text references.
        recs.at(std::size_t(recordOfDepth(n.depth))).setEngText(1, std::int16_t(t.eng.size()));
    }
    for (const auto& n : extraNotes(curves)) {
        t.extra.push_back(noteRecord(TextKind::Extra, n));
        recs.at(std::size_t(recordOfDepth(n.depth))).setExtraText(std::int16_t(t.extra.size()));
    }
    return t;
}

// The depth records, the texts and the cuttings picture.
void writeRecordFiles(const WellModel& m, const fs::path& dir, const std::vector<DepthRecord>& recs,
                      const DemoTexts& texts) {
    // Record i takes bytes i × kSize to (i + 1) × kSize - 1, in the order of recs.
    std::vector<std::uint8_t> bytes;
    bytes.reserve(recs.size() * DepthRecord::kSize);
    for (const auto& r : recs)
        bytes.insert(bytes.end(), r.raw.begin(), r.raw.end());
    // Record files are written in place, as every edit of them is; one write per file.
    writeAt(m.paths.depthRecord, 0, bytes);
    // Each text file is written from offset 0 with every record of its kind.
    writeAt(m.file(textKindInfo(TextKind::Lithology).extension), 0, concatenate(texts.litho));
    writeAt(m.file(textKindInfo(TextKind::Engineering).extension), 0, concatenate(texts.eng));
    writeAt(m.file(textKindInfo(TextKind::Extra).extension), 0, concatenate(texts.extra));
    CameraPictureRecord photo;
    photo.setInUse(true);
    photo.setFileName(kCuttingsPhoto);
    // Camera record 1 is the number fillDepthColumn stored with setCameraPicture(1) at 1403 m.
    writeCameraRecord(m.file(".CBitmap"), 1, photo);
    // The bitmaps folder is matched without regard to case and made if missing; the picture is
    // written there under the name the camera record holds.
    const fs::path pictures = resolveNoCase(dir / "bitmaps");
    fs::create_directories(pictures);
    writeWholeFile(pictures / kCuttingsPhoto, cuttingsPicture());
}

void writeCurveFiles(const WellModel& m, const DemoCurves& curves) {
    // Each curve goes from offset 0 with all fileSamples values, nulls included.
    writeSamples(m.file(".ROP"), 0, curves.rop);
    writeSamples(m.file(".GAS"), 0, curves.gas);
    writeSamples(m.file(".GAMMA"), 0, curves.gamma);
    writeSamples(m.file(".DILD"), 0, curves.dild);
    const char* components[] = {".C1", ".C2", ".C3", ".C4", ".C5"};
    for (std::size_t k = 0; k < 5; ++k)
        writeSamples(m.file(components[k]), 0, curves.chromatograph[k]);
}

} // namespace

// A report left at its defaults means nothing was written: the folder could not be made, creation
// did not succeed, or a step threw. Kept means an existing log was left alone because replace was
// not asked for.
DemoWellReport writeDemoWell(const fs::path& dir, MessageSink& sink, const DemoOptions& options) {
    DemoWellReport report;
    if (!makeWellFolder(dir, sink)) return report;
    // An existing header without options.replace stops here, before createWellfile can ask or
    // overwrite.
    if (fileExists(LogPaths::forDirectory(dir, LogKind::Well).resolved().header) && !options.replace) {
        report.outcome = DemoOutcome::Kept;
        return report;
    }
    WellModel m;
    AnswerYes answers(sink);
    // AnswerYes lets creation replace an existing log without asking again.
    if (createWellfile(m, demoCreateRequest(dir, options), answers) != CreateOutcome::Created) return report;
    report.paths = m.paths;

    // Holds the number of the step that is running, so writeErrorLog can say which one threw.
    int line = 0;
    try {
        line = 1;
        // One generator serves layBeds, fillSymbolColumns and makeCurves in this order. Changing
        // the order or adding draws changes the whole well.
        DemoRandom rng(kSeed);
        const auto rows = layBeds(rng);
        // One record per metre of the created log; it must hold at least rows.size() / 2 records
        // for fillSymbolColumns.
        std::vector<DepthRecord> recs(std::size_t(m.recordCount()));
        fillSymbolColumns(recs, rows, rng);
        report.formationTops = fillDepthColumn(recs);

        line = 2;
        // The length of the created ROP file sets the length of every curve array.
        const std::int64_t fileSamples = sampleCount(m.file(".ROP"));
        const DemoCurves curves = makeCurves(rows, fileSamples, rng);

        line = 3;
        // Must come after fillDepthColumn and before writeRecordFiles, because it stores text
        // numbers in recs.
        const DemoTexts texts = placeTexts(rows, curves, recs);
        report.lithologyTexts = int(texts.litho.size());
        report.engineeringTexts = int(texts.eng.size());
        report.extraTexts = int(texts.extra.size());

        line = 4;
        writeRecordFiles(m, dir, recs, texts);
        line = 5;
        writeCurveFiles(m, curves);

        line = 6;
        // The header records are filled only now and written whole from offset 0.
        fillHeader(m.header, m.v2, m.v3);
        writeAt(m.paths.header, 0, m.header.raw);
        writeAt(m.paths.headerFile("V2"), 0, m.v2.raw);
        writeAt(m.paths.headerFile("V3"), 0, m.v3.raw);

        line = 7;
        presentCurves(m.curves);
        // Saves the scale and display settings last, after all the data files exist.
        saveCurveSet(m.paths, m.curves);
    } catch (const std::exception& e) {
        // Logs the failing step, then removes every file of the log that exists and the cuttings
        // picture. The folders stay.
        writeErrorLog(kErrorLabel, line, e.what());
        for (const auto& f : m.paths.existingFiles())
            removeFile(f);
        std::error_code removeError;
        fs::remove(resolveNoCase(dir / "bitmaps") / kCuttingsPhoto, removeError);
        sink.message(std::string("The demo well could not be written: ") + e.what());
        // Resetting the report clears the counts and paths collected before the failure.
        report = DemoWellReport{};
        return report;
    }
    // Reached only when all seven steps finished.
    report.outcome = DemoOutcome::Written;
    return report;
}

} // namespace vt::demo
