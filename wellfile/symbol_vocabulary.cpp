/*
 * Holds one fixed table of symbol entries per family, each in code order, and a family table that
 * ties each family to its submenu, bitmap widths, first code and entries. Every lookup goes
 * through symbolFamilyInfo, which indexes the family table by the enum's value, so that table must
 * stay in enum order. A menu position is a code minus its family's first code, and gaps in the
 * codes still take positions. Slot codes of a depth record are sorted into accessories, stringers
 * and textures, or fossils by fixed ranges before a name is looked up. The printed code columns
 * take their letters from short strings by code.
 */
#include "wellfile/symbol_vocabulary.h"

#include <array>

namespace vt::wellfile {
namespace {

// The tables stand in code order, which is also menu order.
constexpr SymbolEntry kLithology[] = {
    {1, "MnuLitho(1)", "Breccia", "Breccia", "Lithology:  Brec", "brec_litho.bmp"},
    {2, "MnuLitho(2)", "Conglomerate", "Conglomerate", "Lithology:  Congl", "conglomerate.bmp"},
    {3, "MnuLitho(3)", "Sandstone", "Sandstone", "Lithology:  Sandst", "sandstone.bmp"},
    {4, "MnuLitho(4)", "SiltStone", "Siltstone", "Lithology:  Siltst", "siltstone.bmp"},
    {5, "MnuLitho(5)", "Shale Gray", "Shale Gray", "Lithology:  Shale gr", "shale_gray.bmp"},
    {6, "MnuLitho(6)", "Shale Black", "Shale Black", "Lithology:  Shale Blk", "shale_black.bmp"},
    {7, "MnuLitho(7)", "Shale Light", "Shale Light", "Lithology:  Shale Lt", "shale_lite.bmp"},
    {8, "MnuLitho(8)", "Shale Dark", "Shale Dark", "Lithology:  Shale Dk", "shale_dark.bmp"},
    {9, "MnuLitho(9)", "Shale Colored", "Shale Colored", "Lithology:  Shale Cld", "shale_clrd.bmp"},
    {10, "MnuLitho(10)", "Claystone Gray", "Claystone Gray", "Lithology:  Clayst. Gr", "claystone_gray.bmp"},
    {11, "MnuLitho(11)", "Claystone Colored", "Claystone Colored", "Lithology:  Clayst. Cld",
     "claystone_clrd.bmp"},
    {12, "MnuLitho(12)", "Bentonite", "Bentonite", "Lithology:  Bent", "bentonite.bmp"},
    {13, "MnuLitho(13)", "Chert Light", "Chert Light", "Lithology:  Chert Lt", "chert_lite.bmp"},
    {14, "MnuLitho(14)", "Chert Dark", "Chert Dark", "Lithology:  Chert Dk", "chert_dark.bmp"},
    {15, "MnuLitho(15)", "Marlst. Calc", "Marlstone Calcareous", "Lithology:  Marl. Ca.", "Marl_calc.bmp"},
    {16, "MnuLitho(16)", "Marlst. Dol", "Marlstone Dolomitic", "Lithology:  Marl. Do.", "Marl_dol.bmp"},
    {17, "MnuLitho(17)", "LimeStone Mud", "Limestone mud supported", "Lithology:  Lime. Mud",
     "LimeStone.bmp"},
    {18, "MnuLitho(18)", "LimeStone Grn", "Limestone grain supported", "Lithology:  Lime. Grn",
     "Limestone_grain.bmp"},
    {19, "MnuLitho(19)", "Dolomite", "Dolomite Primary", "Lithology:  Dol", "dolomite_prim.bmp"},
    {20, "MnuLitho(20)", "Dolomite sec", "Dolomite Secondary", "Lithology:  Dol. Sec.", "dolomite_sec.bmp"},
    {21, "MnuLitho(21)", "Siderite", "Siderite", "Lithology:  Sid", "siderite.bmp"},
    {22, "MnuLitho(22)", "Anhydrite Prim", "Anhydrite Primary", "Lithology:  Anhy. Pr.", "anhydrite.bmp"},
    {23, "MnuLitho(23)", "Anhydrite Sec", "Anhydrite Secondary", "Lithology:  Anhy. Sc.",
     "anhydrite_sec.bmp"},
    {24, "MnuLitho(24)", "Gypsum", "Gypsum", "Lithology:  Gypsum", "gyps.bmp"},
    {25, "MnuLitho(25)", "Salt", "Salt", "Lithology:  Salt", "salt_litho.bmp"},
    {26, "MnuLitho(26)", "Coal", "Coal", "Lithology:  Coal", "coal.bmp"},
    {27, "MnuLitho(27)", "Coal Ibd", "Coal interbedded", "Lithology:  Coal IBD", "coal_ibd.bmp"},
    {28, "MnuLitho(28)", "Igneous Bas", "Igneous Basic", "Lithology:  Ign. Bas.", "ign_basic.bmp"},
    {29, "MnuLitho(29)", "Igneous Ac", "Igneous Acidic", "Lithology:  Ign. Ac.", "ign_acid.bmp"},
    {30, "MnuLitho(30)", "Tuff", "Tuff", "Lithology:  Tuff", "tuff.bmp"},
    {31, "MnuLitho(31)", "WTuff", "Welded Tuff", "Lithology:  Wtuff", "wtuff.bmp"},
    {32, "MnuLitho(32)", "Metamorphic", "Metamorphic", "Lithology:  Metamorphic", "metamorphic.bmp"},
    {33, "MnuLitho(33)", "Karst", "Karst", "Lithology:  Karst", "karst.bmp"},
    {34, "MnuLitho(34)", "No Sample", "No Sample", "Lithology:  No Smpl", "NoSample.bmp"},
    {35, "MnuLitho(35)", "No. Interpret", "Not Interpretable", "Lithology:  Not Inter.", "CantInterpret.bmp"},
    {36, "MnuLitho(36)", "Questionable", "Questionable", "Lithology:  Question.", "quest.bmp"},
    {37, "MnuLitho(37)", "Delete", "", "lithology:  Delete", "DeleteLitho.bmp"},
    {38, "MnuLitho(38)", "Unconformity", "Unconformity", "Lithology:  Unconformity", "unconformity.bmp"},
    {39, "MnuMoreShales(0)", "Shale Colored", "Shale Colored", "Lithology:  Shale Cld", "shale_clrd.bmp"},
    {40, "MnuMoreShales(1)", "Shale Brown", "Shale Brown", "Lithology:  Shale Brn", "shale_brown.bmp"},
    {41, "MnuMoreClaystone(0)", "Claystone Colored", "Claystone Colored", "Lithology:  Clayst. Cld",
     "claystone_clrd.bmp"},
    {42, "MnuMoreClaystone(1)", "Claystone Brown", "Claystone Brown", "Lithology:  Clayst. Brn.",
     "claystone_brown.bmp"},
};

// Accessory codes run from 1 to 34 with a first code of 1, so the menu index is code - 1. Slot
// codes 35 to 50 still belong to this family under slotFamily, but findSymbol finds no entry for
// them and symbolMenuIndex gives -1.
constexpr SymbolEntry kAccessory[] = {
    {1, "MnuMin(1)", "Anhydritic", "Anhydritic", "Mineral:  Anhy", "anhy_tic.bmp"},
    {2, "MnuMin(2)", "Argillite", "Argillite", "Mineral:  Argillite", "argillite.bmp"},
    {3, "MnuMin(3)", "Argillaceous", "Argillaceous", "Mineral:  Argilla", "arg.bmp"},
    {4, "MnuMin(4)", "Bentonite", "Bentonitic", "Mineral:  Bent", "bent.bmp"},
    {5, "MnuMin(5)", "Bitumenous", "Cemented Bituminous Subst.", "Mineral:  Bitum.", "acccembitsub.bmp"},
    {6, "MnuMin(6)", "Breccia", "Brecciated", "Mineral:  Brecc.", "breccia.bmp"},
    {7, "MnuMin(7)", "Calcareous", "Calcareous", "Mineral:  Calca.", "calca.bmp"},
    {8, "MnuMin(8)", "Carbonaceous", "Carbonaceous", "Mineral:  Carb.", "carb.bmp"},
    {9, "MnuMin(9)", "ChertDk", "Chert Dark", "Mineral:  Chert Dk", "chtdk.bmp"},
    {10, "MnuMin(10)", "Chert Lt", "Chert Light", "Mineral:  Chert Lt", "chtlt.bmp"},
    {11, "MnuMin(11)", "Chert T", "Chert Tripolitic", "Mineral:  Chert T.", "chertrip.bmp"},
    {12, "MnuMin(12)", "Dolomite", "Dolomitic", "Mineral:  Dol", "doltic.bmp"},
    {13, "MnuMin(13)", "Feldspar", "Feldsparthic", "Mineral:  Felds", "feldspar.bmp"},
    {14, "MnuMin(14)", "Ferr_Pell", "Ferruginous Pellets", "Mineral:  FerrP", "ferrgrns.bmp"},
    {15, "MnuMin(15)", "Ferr", "Ferruginous", "Mineral:  Ferr.", "ferr.bmp"},
    {16, "MnuMin(16)", "Glauconite", "Glauconite", "Mineral:  Glau", "glauc.bmp"},
    {17, "MnuMin(17)", "Gypsum", "Gypsiferous", "Mineral:  Gyps", "gypsif.bmp"},
    {18, "MnuMin(18)", "HvyMin", "Heavy Minerals", "Mineral:  Hvy. min.", "dkmnrls.bmp"},
    {19, "MnuMin(19)", "Kaolin", "Kaolin", "Mineral:  Kaolin", "kao.bmp"},
    {20, "MnuMin(20)", "Minerals", "Minerals", "Mineral:  Min.", "minxls.bmp"},
    {21, "MnuMin(21)", "Nodules", "Nodules", "Mineral:  Nodules", "nodules.bmp"},
    {22, "MnuMin(22)", "Phosphate", "Phosphatic", "Mineral:  Phosphate", "phos.bmp"},
    {23, "MnuMin(23)", "Pyrite", "Pyritic", "Mineral:  Pyrite", "pyrite.bmp"},
    {24, "MnuMin(24)", "Salt", "Salt", "Mineral:  Salt", "salt.bmp"},
    {25, "MnuMin(25)", "Sndy Grns", "Sandy Grains", "Mineral:  Sdy. Grns.", "sandgrains.bmp"},
    {26, "MnuMin(26)", "Sandy", "Sandy", "Mineral:  Sandy", "sandy.bmp"},
    {27, "MnuMin(27)", "Shale Lam", "Laminated Shale", "Mineral:  Shale lam.", "shale_lam.bmp"},
    {28, "MnuMin(28)", "Siliceous", "Siliceous", "Mineral:  Siltstone", "siliceous.bmp"},
    {29, "MnuMin(29)", "Silty", "Silty", "Mineral:  Silty", "slty.bmp"},
    {30, "MnuMin(30)", "Tuffaceous", "Tuffaceous", "Mineral:  Tuff.", "tuffaceous.bmp"},
    {31, "MnuMin(31)", "Pebbles", "Pebbles", "Mineral:  Pebbles", "pebbles.bmp"},
    {32, "MnuMin(32)", "Coal", "Coal", "Mineral:  Coal", "coal_mineral.bmp"},
    {33, "MnuMin(33)", "Sideritic", "Sideritic", "Mineral:  Sideritic", "sideritic.bmp"},
    {34, "MnuMin(34)", "Micaceous", "Micaceous", "Mineral:  Micaceous", "micaceous.bmp"},
};

// Stringers take codes 51 to 59 and textures 61 to 64. Code 60 has no entry but still counts as a
// menu position, so symbolMenuCount gives 64 - 51 + 1 = 14 for these 13 entries, and code 61 maps
// to index 10.
constexpr SymbolEntry kStringerTexture[] = {
    {51, "MnuStr(1)", "Anhydrite", "Anhydritic stringers", "Stringer:  Anhy.", "anhy_string.bmp"},
    {52, "MnuStr(2)", "Dolomite", "Dolomitic stringers", "Stringer:  Dol", "dol_string.bmp"},
    {53, "MnuStr(3)", "Gypsum", "Gypsum stringers", "Stringer:  Gyp", "gyp_string.bmp"},
    {54, "MnuStr(4)", "Limestone", "Limestone stringers", "Stringer:  Limst", "lime_string.bmp"},
    {55, "MnuStr(5)", "MarlStone Calc", "Marlstone Calcareous stringers", "Stringer:  Marl. C.",
     "marl_ca_string.bmp"},
    {56, "MnuStr(6)", "MarlStone Dol", "Marlstone Dolomitic stringers", "Stringer:  Marl. D.",
     "marl_string.bmp"},
    {57, "MnuStr(7)", "Siltstone", "Siltstone stringers", "Stringer:  Silt.", "silt_string.bmp"},
    {58, "MnuStr(8)", "SandStone", "Sandstone stringers", "Stringer:  Sand.", "sand_string.bmp"},
    {59, "MnuStr(9)", "Siderite", "Siderite stringers", "Stringer:  Sid.", "sid_string.bmp"},
    {61, "MnuStr(11)", "Earthy", "Earthy", "Texture: Earthy", "earthy.bmp"},
    {62, "MnuStr(12)", "Chalky", "Chalky", "Texture: Chalky", "chalky.bmp"},
    {63, "MnuStr(13)", "LithoGraphic", "Lithographic", "Texture: Lithogr", "lithographic.bmp"},
    {64, "MnuStr(14)", "CryptoCrystaline", "Cryptocrystalline", "Texture: Cryptocr.", "crypto.bmp"},
};

// The first code is 101, so fossil 101 is menu index 0 and 127 is index 26. That gives a menu
// count of 27 with no gaps.
constexpr SymbolEntry kFossil[] = {
    {101, "MnuFos(1)", "Amph", "Amphipora", "Fossils:  Amph", "amphpod.bmp"},
    {102, "MnuFos(2)", "Belm", "Belemnites", "Fossils:  Belm", "belm.bmp"},
    {103, "MnuFos(3)", "Biocl", "Bioclastic", "Fossils:  Biocl", "bioclast.bmp"},
    {104, "MnuFos(4)", "Brach", "Brachiopod", "Fossils:  Brach", "brach.bmp"},
    {105, "MnuFos(5)", "Bryoz", "Bryozoa", "Fossils:  Bryoz", "bryoz.bmp"},
    {106, "MnuFos(6)", "Coral", "Coral", "Fossils:  Coral", "coral.bmp"},
    {107, "MnuFos(7)", "Crin", "Crinoidal", "Fossils:  Crin", "crin.bmp"},
    {108, "MnuFos(8)", "Echin", "Echinoid", "Fossils:  Echin", "echin.bmp"},
    {109, "MnuFos(9)", "Fishrem", "Fish Remain", "Fossils:  Fishrem", "fishrem.bmp"},
    {110, "MnuFos(10)", "Foram", "Foraminifera", "Fossils:  Foram", "foram.bmp"},
    {111, "MnuFos(11)", "Fossil", "Fossil", "Fossils:  Fossil", "fossil.bmp"},
    {112, "MnuFos(12)", "Gastro", "Gastropod", "Fossils:  Gast", "gast.bmp"},
    {113, "MnuFos(13)", "IntraCl", "Intraclast", "Fossils:  Intercl", "intracl.bmp"},
    {114, "MnuFos(14)", "Oolite", "Oolites", "Fossils:  Oolites", "ool.bmp"},
    {115, "MnuFos(15)", "Ootoid", "Ootoids", "Fossils:  Ootoid", "oot.bmp"},
    {116, "MnuFos(16)", "Ostra", "Ostracod", "Fossils:  Ostra", "ostr.bmp"},
    {117, "MnuFos(17)", "Pele", "Pelecypod", "Fossils:  Pele", "pelecypod.bmp"},
    {118, "MnuFos(18)", "Pellet", "Pellet", "Fossils:  Pell", "pell.bmp"},
    {119, "MnuFos(19)", "Pisolite", "Pisolite", "Fossils:  Piso", "piso.bmp"},
    {120, "MnuFos(20)", "Plant", "Plant Remain", "Fossils:  Plantrem", "plrem.bmp"},
    {121, "MnuFos(21)", "Scaph", "Scaphopod", "Fossils:  Scaph", "scaph.bmp"},
    {122, "MnuFos(22)", "Skelet", "Skeletal", "Fossils:  Skelet", "skel.bmp"},
    {123, "MnuFos(23)", "Strom", "Stromatoporoid", "Fossils:  Strom", "strom.bmp"},
    {124, "MnuFos(24)", "Cephalopod", "Cephalopod", "Fossils:  Cephl", "ceph.bmp"},
    {125, "MnuFos(25)", "Non Decript", "Non Descript", "Fossils:  Non Descript", "n.desc.bmp"},
    {126, "MnuFos(26)", "Laminated", "Laminated", "Fossils:  Laminated", "lam.bmp"},
    {127, "MnuFos(27)", "Plant Spores", "Plant Spores", "Fossils:  Plant Spores", "plant_spores.bmp"},
};

// This family and the next three number from 1 without gaps, so each menu count equals its entry
// count (here 4). Their menu items are single named controls rather than indexed ones.
constexpr SymbolEntry kOilStain[] = {
    {1, "MnuOSDead", "Dead", "Dead", "Oil Stain:  Dead", "dead.bmp"},
    {2, "MnuOSQuest", "Questionable", "Questionable", "Oil Stain:  Ques.", "questionable.bmp"},
    {3, "MnuOSSpot", "Spotty", "Spotty", "Oil Stain:  Spotty", "spotty.bmp"},
    {4, "MnuOSLive", "Live", "Live", "Oil Stain:  Live", "live.bmp"},
};

// roundnessPrintLetter picks its letter by the same code, so this table and that four-letter
// string must keep the same order.
constexpr SymbolEntry kRounding[] = {
    {1, "MnuRoundAng", "Angular", "Angular", "Roundness: Ang.", "angular.bmp"},
    {2, "MnuRoundSubAng", "SubAngular", "Sub Angular", "Roundness: Sub. Ang.", "subangular.bmp"},
    {3, "MnuRoundRnd", "Rounded", "Rounded", "Roundness: Rnd.", "rounded.bmp"},
    {4, "MnuRoundSubRnd", "SubRounded", "Sub Rounded", "Roundness: sub. Rnd.", "subrounded.bmp"},
};

// Three codes, matched by the three letters of sortingPrintLetter. Code 2 has caption "Medium" but
// name "Moderate", so the menu and the name lookups show different words.
constexpr SymbolEntry kSorting[] = {
    {1, "MnuSortWell", "Well", "Well", "Sorting:  Well", "well.bmp"},
    {2, "MnuSortMed", "Medium", "Moderate", "Sorting:  Mod.", "medium.bmp"},
    {3, "MnuSortPoor", "Poor", "Poor", "Sorting:  Poor", "poor.bmp"},
};

// Nine codes, matched by the nine two-character slices of porosityTypePrintLetters. The trailing
// blanks in the descriptions are part of the strings.
constexpr SymbolEntry kPorosityType[] = {
    {1, "MnuPor(1)", "Inter(c)(g)(f)", "Intercrystalline", "Porosity: X  ", "intercx.bmp"},
    {2, "MnuPor(2)", "I.Ool,Pell", "Interoolitic", "Porosity: I  ", "interoolitic.bmp"},
    {3, "MnuPor(3)", "Vuggy", "Vuggy", "Porosity: V  ", "vuggy.bmp"},
    {4, "MnuPor(4)", "PinPoint", "Pinpoint", "Porosity: PP ", "pinpoint.bmp"},
    {5, "MnuPor(5)", "Moldic", "Moldic", "Porosity: M  ", "moldic.bmp"},
    {6, "MnuPor(6)", "Organic", "Organic", "Porosity: Org", "organic.bmp"},
    {7, "MnuPor(7)", "Fracture", "Fracture", "Porosity: Frac", "fracture.bmp"},
    {8, "MnuPor(8)", "Earthy", "Earthy", "Porosity: E  ", "earthy.bmp"},
    {9, "MnuPor(9)", "Fenestral", "Fenestral", "Porosity: F  ", "fenestral.bmp"},
};

// No entry has a picture, and this family's widths in the family table are 0 for both settings.
// The last field hides codes 1, 7, 8 and 10 from choice. The name field, which rockIndexShortName
// returns, repeats the caption.
constexpr SymbolEntry kRockIndex[] = {
    {1, "MnuFrmWrkFive", "I", "I", "Sneider Rock type: I", "", false},
    {2, "MnuFrmWrkTen", "IA", "IA", "Sneider Rock type: IA", "", true},
    {3, "MnuFrmWrkTwty", "IB", "IB", "Sneider Rock type: IB", "", true},
    {4, "MnuFrmWrktty", "IC", "IC", "Sneider Rock type: IC", "", true},
    {5, "MnuFrmWrkFrty", "ID", "ID", "Sneider Rock type: ID", "", true},
    {6, "MnuFrmWrkFfty", "II", "II", "Sneider Rock type: II", "", true},
    {7, "MnuFrmWrkSxty", "IIA", "IIA", "Sneider Rock type: IIA", "", false},
    {8, "MnuFrmWrkSvty", "IIB", "IIB", "Sneider Rock type: IIB", "", false},
    {9, "MnuFrmWrkEighty", "III", "III", "Sneider Rock type: III", "", true},
    {10, "MnuFrmWrkNinety", "IV", "IV", "Sneider Rock type: IV", "", false},
};

// Left and right depth tools each number from 1, so they are separate families. Their names are
// empty, and code 6 has no picture file.
constexpr SymbolEntry kDepthLeft[] = {
    {1, "MnuDpthLeftFrmTop", "Formation Top", "", "Formation tops", "tops.bmp"},
    {2, "MnuDpthLeftCore", "Core", "", "Core", "core.bmp"},
    {3, "MnuDpthLeftSdCore", "Sidewall Core", "", "Sidewall Core", "sidewallcore.bmp"},
    {4, "MnuDpthLeftNflt", "NFault", "", "NFault", "nfault.bmp"},
    {5, "MnuDpthLeftRfault", "RFault", "", "RFault", "rfault.bmp"},
    {6, "MnuDpthLeftInsertBitmap", "Insert Bitmap", "", "Insert Bitmap", ""},
};

// This family shares menu position 10 with DepthLeft in the family table. Code 5 has no picture.
constexpr SymbolEntry kDepthRight[] = {
    {1, "MnuDpthRightDST", "DST", "", "DST", "dst.bmp"},
    {2, "MnuDpthRightCSG", "CSG", "", "Casing", "casing.bmp"},
    {3, "MnuDpthRightWire", "Wireline", "", "Wireline", "wirelinetestzone.bmp"},
    {4, "MnuDpthRightPrif", "Prifted", "", "Prifted", "prifinterval.bmp"},
    {5, "MnuDepthRightSlRot", "Slide", "", "Slide/Rotate", ""},
};

// Routine labels name the error-log entry of a family whose picture is missing.
// Widths W are those of the "Symbol Hints" toggle; the rock index writes its
// short name as text and has no bitmaps.
constexpr std::array<SymbolFamilyInfo, 11> kFamilies{{
    {SymbolFamily::Lithology, "&Lithology", 1, "InitLithoMenuBMP", 75, 115, 1, kLithology},
    {SymbolFamily::Accessory, "&Accessories", 2, "InitMineralMenuBMP", 10, 50, 1, kAccessory},
    {SymbolFamily::StringerTexture, "&Stringers + Textures", 3, "InitStringerMenuBMP", 10, 50, 51,
     kStringerTexture},
    {SymbolFamily::Fossil, "&Fossil", 4, "InitFossilMenuBMP", 10, 45, 101, kFossil},
    {SymbolFamily::OilStain, "Oil Stain", 5, "InitOilStainMenuBMP", 10, 50, 1, kOilStain},
    {SymbolFamily::Rounding, "Rounding", 6, "InitRoundingMenuBMP", 10, 50, 1, kRounding},
    {SymbolFamily::Sorting, "Sorting", 7, "InitSortingMenuBMP", 10, 50, 1, kSorting},
    {SymbolFamily::PorosityType, "Porosity", 8, "InitPorosityMenuBMP", 10, 50, 1, kPorosityType},
    {SymbolFamily::RockIndex, "Sneider Rock Index", 9, "", 0, 0, 1, kRockIndex},
    {SymbolFamily::DepthLeft, "Left", 10, "InitLeftDepthMenuBMP", 10, 50, 1, kDepthLeft},
    {SymbolFamily::DepthRight, "Right", 10, "InitRightDepthMenuBMP", 10, 50, 1, kDepthRight},
}};

// allSymbolFamilies hands out this order, which is also the enum's order that kFamilies needs for
// indexing. A new enumerator needs a kFamilies row at the matching place, an entry here, and both
// array sizes raised.
constexpr std::array<SymbolFamily, 11> kFamilyOrder{
    SymbolFamily::Lithology, SymbolFamily::Accessory,    SymbolFamily::StringerTexture,
    SymbolFamily::Fossil,    SymbolFamily::OilStain,     SymbolFamily::Rounding,
    SymbolFamily::Sorting,   SymbolFamily::PorosityType, SymbolFamily::RockIndex,
    SymbolFamily::DepthLeft, SymbolFamily::DepthRight,
};

} // namespace

// The span views a static array, so it stays valid for the whole run.
std::span<const SymbolFamily> allSymbolFamilies() {
    return kFamilyOrder;
}

// The enum value is used directly as the array index (Lithology is 0, DepthRight is 10), so the
// argument must be one of the eleven enumerators.
const SymbolFamilyInfo& symbolFamilyInfo(SymbolFamily family) {
    return kFamilies[static_cast<std::size_t>(family)];
}

// A linear search by code where the first match wins. A code absent from the table, such as
// stringer 60 or accessory 40, gives nullptr.
const SymbolEntry* findSymbol(SymbolFamily family, int code) {
    for (const SymbolEntry& e : symbolFamilyInfo(family).entries)
        if (e.code == code) return &e;
    return nullptr;
}

// Counts menu positions, not entries, so gaps count. Lithology gives 42 - 1 + 1 = 42, and
// stringers give 14 for 13 entries.
int symbolMenuCount(SymbolFamily family) {
    const SymbolFamilyInfo& info = symbolFamilyInfo(family);
    // back() needs a non-empty table, and every family table here has entries.
    return info.entries.back().code - info.firstCode + 1;
}

// Stringer code 58 gives 58 - 51 = 7, code 50 gives -1, and code 65 gives 14, which is not below
// the count of 14, so it is -1 too. A code inside a gap, like 60, still gets index 9 although
// findSymbol finds no entry.
int symbolMenuIndex(SymbolFamily family, int code) {
    const int index = code - symbolFamilyInfo(family).firstCode;
    if (index < 0 || index >= symbolMenuCount(family)) return -1;
    return index;
}

// With hints ticked the wide width is used. Lithology keeps 75 or 115 columns, fossils 10 or 45,
// the other families with pictures 10 or 50, and the rock index 0 either way.
int symbolBitmapWidth(SymbolFamily family, bool hints) {
    const SymbolFamilyInfo& info = symbolFamilyInfo(family);
    return hints ? info.wideWidth : info.narrowWidth;
}

// family is written only when the result is true, so a caller must not read it after false.
bool slotFamily(int slotCode, SymbolFamily& family) {
    // The ranges are fixed blocks of 50 and do not depend on the tables. Slot 45 counts as an
    // accessory though no accessory has that code.
    if (slotCode >= 1 && slotCode <= 50) {
        family = SymbolFamily::Accessory;
    } else if (slotCode >= 51 && slotCode <= 100) {
        family = SymbolFamily::StringerTexture;
    } else if (slotCode >= 101 && slotCode <= 150) {
        family = SymbolFamily::Fossil;
    } else {
        // 0, negative codes and anything above 150 end up here.
        return false;
    }
    return true;
}

// Only the stringer part of the 51 to 100 block; textures 61 to 64 share the family but give
// false.
bool isStringerCode(int slotCode) {
    return slotCode >= 51 && slotCode <= 59;
}

// Lithology 37 has an empty name, so it returns empty just like an unknown code.
std::string_view lithologyName(int code) {
    const SymbolEntry* e = findSymbol(SymbolFamily::Lithology, code);
    return e ? e->name : std::string_view{};
}

// Slot codes are absolute, so a fossil slot holds 101 and not 1, which matches the codes in the
// fossil table.
std::string_view slotSymbolName(int slotCode) {
    SymbolFamily family;
    // An uninitialised family is never read here, because a false result returns first.
    if (!slotFamily(slotCode, family)) return {};
    const SymbolEntry* e = findSymbol(family, slotCode);
    return e ? e->name : std::string_view{};
}

// Returns the name, such as "IIA" for code 7, whether or not the entry is visible.
std::string_view rockIndexShortName(int code) {
    const SymbolEntry* e = findSymbol(SymbolFamily::RockIndex, code);
    return e ? e->name : std::string_view{};
}

namespace {
// Letter tables of the printed code columns: the code picks its place in the string.
std::string_view pickFrom(std::string_view letters, int code, std::size_t width) {
    // Codes start at 1, so 0 and negative codes give empty.
    if (code < 1) return {};
    // Code n takes width characters starting at (n - 1) * width.
    const std::size_t start = static_cast<std::size_t>(code - 1) * width;
    // A slice that would run past the string's end gives empty, so codes beyond the table come out
    // empty too.
    if (start + width > letters.size()) return {};
    return letters.substr(start, width);
}
} // namespace

std::string_view roundnessPrintLetter(int code) {
    // Code 3 gives "R" and code 5 gives empty.
    return pickFrom("AaRr", code, 1);
}
std::string_view sortingPrintLetter(int code) {
    // Code 2 gives "m" and code 4 gives empty.
    return pickFrom("wmp", code, 1);
}
std::string_view porosityTypePrintLetters(int code) {
    // Two characters per code, blanks included: code 2 gives "io", code 3 gives "v " with its
    // blank, and code 9 gives "fn". The 18 characters hold exactly nine codes, so code 10 gives
    // empty.
    return pickFrom("x iov p m o f e fn", code, 2);
}

} // namespace vt::wellfile
