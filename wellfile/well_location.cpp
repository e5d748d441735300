/*
 * Builds the one-line well location from the header: the first survey form, then the second, then
 * latitude and longitude, and finally the free-text location.
 */
#include "wellfile/well_location.h"

namespace vt::wellfile {

std::string wellLocationText(const HeaderRecord& h) {
    // Element 0 of each location array is reserved; the parts are 1 to 6.
    auto first = [&](std::size_t i) { return h.text(hdr::SurveyLocation1.at(i)); };
    auto second = [&](std::size_t i) { return h.text(hdr::SurveyLocation2.at(i)); };
    auto latLong = [&](std::size_t i) { return h.text(hdr::LatLong.at(i)); };

    // Part 1 is optional here: with parts "", "10", "5", "3", "2", "4" the result is "10-5-3-2
    // W4", without the leading "a/".
    if (!first(1).empty() || !first(2).empty()) {
        std::string t;
        if (!first(1).empty()) t = first(1) + "/";
        return t + first(2) + "-" + first(3) + "-" + first(4) + "-" + first(5) + " W" + first(6);
    }
    if (!second(1).empty())
        return second(1) + "-" + second(2) + "-" + second(3) + "/" + second(4) + "-" + second(5) + "-" +
               second(6);
    if (!latLong(1).empty()) {
        auto dms = [&](std::size_t b) {
            return latLong(b) + "\xC2\xB0 " + latLong(b + 1) + "' " + latLong(b + 2) + "\"";
        };
        // Parts 1 to 3 are the latitude degrees, minutes and seconds; parts 4 to 6 are the
        // longitude.
        return dms(1) + " - " + dms(4);
    }
    return h.text(hdr::Location);
}

} // namespace vt::wellfile
