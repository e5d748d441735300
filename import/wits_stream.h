#pragma once
// The rig's data feed (WITS level 0) read from a byte stream: a packet is a
// line "&&", one line per item (a 4-digit code, 2 digits of record and 2 of
// item, followed directly by the value), and a line "!!". Bytes arrive in any
// chunks, so a packet may be split anywhere; lines end with CR LF or LF alone.
// What a real line carries besides packets is counted and dropped, never
// taken for data.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vt::import {

enum class WitsValue : std::uint8_t { Number, Null, NotNumber };

struct WitsItem {
    int code = 0; // 0..9999: record * 100 + item
    WitsValue kind = WitsValue::Number;
    double value = 0;   // as written (Number only)
    double rounded = 0; // to hundredths on the digits as written, as imports round
    int record() const { return code / 100; }
};

struct WitsPacket {
    std::vector<WitsItem> items;
};

struct WitsStreamCounts {
    std::int64_t packets = 0;    // ended by "!!"
    std::int64_t cut = 0;        // a new "&&" came before the "!!", or a packet grew past its limit
    std::int64_t junkBytes = 0;  // outside any packet (line ends included)
    std::int64_t badLines = 0;   // inside a packet, not a 4-digit code
    std::int64_t notNumbers = 0; // an item whose value is no number
    std::int64_t nulls = 0;      // an item holding the null value
};

class WitsStream {
public:
    // Lines longer than this are no WITS line: dropped (and counted) so a
    // feed that never sends a line end cannot grow memory without bound.
    static constexpr std::size_t kMaxLine = 256;
    // Items beyond this in one packet make it a cut packet.
    static constexpr std::size_t kMaxItems = 1000;

    // `nullValue`: the value the feed sends for "no reading".
    explicit WitsStream(std::optional<double> nullValue = std::nullopt) : null_(nullValue) {}

    using PacketSink = std::function<void(const WitsPacket&)>;
    // Reads the next bytes of the stream; each packet completed by them is
    // handed to `onPacket` (the packet is reused afterwards: copy what you keep).
    void feed(std::string_view bytes, const PacketSink& onPacket);

    const WitsStreamCounts& counts() const { return counts_; }
    bool insidePacket() const { return inside_; }

private:
    void line(std::string_view text, std::size_t rawLength, const PacketSink& onPacket);
    void item(std::string_view text);

    std::optional<double> null_;
    std::string pending_; // the start of a line not yet ended
    bool pendingTooLong_ = false;
    bool inside_ = false;
    WitsPacket packet_;
    WitsStreamCounts counts_;
};

// One packet's text as a sender writes it: "&&", then "CODEvalue" lines, then
// "!!", each line ended by CR LF. Values are written in their shortest form.
struct WitsOut {
    int code;
    double value;
};
std::string witsPacketText(const std::vector<WitsOut>& items);

} // namespace vt::import

namespace vt {
using namespace vt::import;
} // namespace vt
