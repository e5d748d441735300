/*
 * Collects the depth texts of the header's fixed-layout slots into flat arrays of 60, in the order
 * they are searched.
 */
#include "wellfile/header_record.h"

namespace vt::wellfile {

std::array<std::string, 60> sidewallDepths(const HeaderRecord& h, const HeaderV2Record& v2,
                                           const HeaderV3Record& v3) {
    std::array<std::string, 60> out;
    // Sidewall slots 1..20 come from the main header, 21..40 from the V2 record and 41..60 from
    // the V3 record, all with the same 27-byte layout at each block's offset; n = 1 fills out[0],
    // out[20] and out[40].
    for (int n = 1; n <= 20; ++n) {
        out[n - 1] = h.text(hdr::sidewall(n).depth);
        out[n + 19] = v2.text(hdr::sidewallAt(hdrv2::SidewallOffset, n).depth);
        out[n + 39] = v3.text(hdr::sidewallAt(hdrv3::SidewallOffset, n).depth);
    }
    return out;
}

std::array<std::string, 60> pressurePointDepths(const HeaderV3Record& v3) {
    std::array<std::string, 60> out;
    for (int n = 1; n <= 60; ++n)
        out[n - 1] = v3.text(hdrv3::pressurePoint(n).depth);
    return out;
}

} // namespace vt::wellfile
