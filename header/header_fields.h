#pragma once
// The rules of the well properties dialog that need no window: its fixed
// choice lists, the region names, the text forms of dates and times, the
// spinners' wrap rules, the numeric character filter, the units captions and
// the wireline company log lists with their custom logs.

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "wellfile/messages.h"

namespace vt::header {

namespace fs = std::filesystem;

// --- Fixed lists -------------------------------------------------------------

inline constexpr std::array<std::string_view, 13> kWellPropertiesTabs = {
    "Well Info",       "Well Info Cont.", "Service",      "Sample Data",
    "Gas Data",        "Spud Date",       "Personnel",    "Hole Size",
    "Casing",          "Mud Type",        "Core Summary", "DST/Pressure  Points Summary",
    "Wireline Summary"};

inline constexpr std::array<std::string_view, 15> kRegionCodes = {
    "BC", "AB", "SK", "MN", "ON", "PQ", "PEI", "NF", "NS", "NB", "NWT", "YU", "USA", "OFFSHORE", "OTHER"};

inline constexpr std::array<std::string_view, 16> kAges = {
    "Quaternary",    "Tertiary",      "Cretaceous",    "Jurassic",     "Triassic",       "Permian",
    "Carboniferous", "Mississippian", "Late Devonian", "Mid Devonian", "Early Devonian", "Silurian",
    "Ordovician",    "Cambrian",      "Proterozoic",   "Archean"};

inline constexpr std::array<std::string_view, 8> kWellStatuses = {
    "Unknown",          "Cased Oil", "Cased Gas", "Cased Gas/Oil",
    "Dry &  Abandoned", "Injection", "Disposal",  "Suspended"};

inline constexpr std::array<std::string_view, 5> kCoreTypes = {"Conventional", "Slieve", "Sponge",
                                                               "Jam Buster", "Other"};

inline constexpr std::array<std::string_view, 6> kWirelineCompanies = {
    "Other", "Baker Atlas", "Computalog", "Reeves Wireline", "Schlumberger", "Tucker Wireline"};

// The "Well Type Click One" options; the first three put their caption into the
// well type text, "Other" empties it for free typing.
inline constexpr std::array<std::string_view, 4> kWellTypeOptions = {"Exploratory", "Development",
                                                                     "Production", "Other"};

// --- Region names ------------------------------------------------------------

struct RegionNames {
    std::string province;
    std::string country;
    friend bool operator==(const RegionNames&, const RegionNames&) = default;
};

// What the province/state and country boxes show for a region code: the
// Canadian codes name their province and Canada, "USA" keeps the stored state
// and names the country, anything else keeps both stored texts. The code is
// compared trimmed and in capitals.
RegionNames regionNames(std::string_view code, std::string_view storedProvince,
                        std::string_view storedCountry);

// --- Dates and times ---------------------------------------------------------

// A service date "dd/mm/yyyy": day from characters 1-2, month 4-5, year 7 on.
struct DateParts {
    std::string day, month, year;
    friend bool operator==(const DateParts&, const DateParts&) = default;
};
// The spud and T.D. dates "dd/mm/yyyy  hh:mm hrs": hour from characters 13-14,
// minute 16-17.
struct DateTimeParts {
    std::string day, month, year, hour, minute;
    friend bool operator==(const DateTimeParts&, const DateTimeParts&) = default;
};

// The parts are taken by character position from the stored text, zero bytes,
// line feeds and form feeds counting as blanks, and each part is trimmed: a
// blank, short or never-written text gives empty parts.
DateParts splitDate(std::string_view stored);
DateTimeParts splitDateTime(std::string_view stored);

// The stored forms. One-digit day, month, hour and minute get a leading zero
// so the positions hold when the text is read back; all parts empty give "".
// A date without a time is stored without the time.
std::string joinDate(const DateParts& p);
std::string joinDateTime(const DateTimeParts& p);

// --- Spinners ----------------------------------------------------------------

enum class SpinKind { Day, Month, Year, Hour, Minute };

// One step of a spinner. Day, month, hour and minute wrap round their range
// (a value outside it goes to the bottom upwards and to the top downwards).
// The year goes up by one, with any year below 1989 or above 2024 becoming
// 1990, and down by one, with 1990 or less or above 2026 becoming 2025.
int spinStep(SpinKind kind, int value, bool up);
// The box text after a step: the box is read leniently (no number is 0);
// day, month, hour and minute are shown with two digits.
std::string spinText(SpinKind kind, std::string_view boxText, bool up);

// --- Character filter --------------------------------------------------------

// The numeric boxes take digits, "." and backspace; any other typed character
// is discarded.
bool numericBoxAccepts(char32_t c);

// --- Units captions ----------------------------------------------------------

// "mm" when the depth units read "meter" (any case), else "inch".
std::string sizeUnitsCaption(std::string_view depthUnits);
// "kPa" for "meter", else "Lbs".
std::string pressureUnitsCaption(std::string_view depthUnits);

// --- Cores -------------------------------------------------------------------

// The two lines of the .hdrV2 DST text block that hold the comments of core n
// (1..20): lines 0 and 1 (flow lines 1 and 2) for odd n, 2 and 3 for even n.
struct CoreCommentLines {
    int block;
    int first;
    int second;
};
CoreCommentLines coreCommentLines(int n);

// --- Wireline log lists ------------------------------------------------------

struct WirelineLog {
    std::string shorthand;
    std::string longhand;
    friend bool operator==(const WirelineLog&, const WirelineLog&) = default;
};

// "baker.txt", "computalog.txt", "reeves.txt", "schlumberger.txt" or
// "tucker.txt" for the five listed companies (compared in capitals), else "".
std::string companyLogFileName(std::string_view company);

// The company's logs from its file in the program folder; nothing when the
// file is missing. Lines hold two delimited fields (quoted or bare); a line
// that is blank is skipped, one without a second field gives an empty
// description.
std::optional<std::vector<WirelineLog>> readCompanyLogs(const fs::path& file);

// One delimited line: both fields quoted. A double quote inside a field is
// doubled, so no typed text can end a field early and spoil the file.
std::string companyLogLine(const WirelineLog& log);

// Appends a log to the company file, rewriting the whole file through a
// temporary file (a failure leaves the old list). Throws IoError.
void appendCompanyLog(const fs::path& file, const WirelineLog& log);

// How a log appears in the picker: abbreviation, two spaces, description.
std::string wirelineListText(const WirelineLog& log);

// Whether a log suite names the log: the suite is split at "-" and a whole
// token must equal the abbreviation (trimmed, capitals ignored), so "GR" is
// not found in "SGR-DT".
bool logSuiteHas(std::string_view suite, std::string_view shorthand);

// The log suite of the ticked logs in list order, joined by "-".
std::string logSuiteOf(const std::vector<std::string>& tickedShorthands);

// The "Add Custom Log" input boxes: askText(prompt, title) returns nothing
// when the user cancels.
struct CustomLogQuestions {
    std::function<std::optional<std::string>(const std::string& prompt, const std::string& title)> askText;
};
// Asks for the abbreviation and the description (trimmed, in capitals) until
// the user confirms them (a Yes/No/Cancel question to `sink`); nothing when
// the user cancels.
std::optional<WirelineLog> askCustomLog(const CustomLogQuestions& q, MessageSink& sink);
// "Is this description\n'GR'  'GAMMA RAY'\n correct?"
std::string customLogConfirmText(const WirelineLog& log);

} // namespace vt::header

namespace vt {
using namespace vt::header;
} // namespace vt
