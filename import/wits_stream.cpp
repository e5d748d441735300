/*
 * Splits a byte stream that arrives in chunks of any size into lines and runs a small state
 * machine over them to rebuild WITS packets. feed finds the line ends, joins a line split across
 * calls through pending_, and drops overlong lines. line then decides whether a line opens, closes
 * or continues a packet, and item parses each data line into packet_. pending_, pendingTooLong_,
 * inside_ and packet_ persist between feed calls, so one WitsStream must receive the stream's
 * bytes in order. witsPacketText goes the other way and builds a packet's text from codes and
 * values.
 */
#include "import/wits_stream.h"

#include <cmath>

#include "wellfile/numbers.h"

namespace vt::import {
namespace {

// Only spaces and tabs are cut from the front. A trailing CR is also cut, so CR LF and LF endings
// give the same text.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

void WitsStream::feed(std::string_view bytes, const PacketSink& onPacket) {
    while (!bytes.empty()) {
        const std::size_t lf = bytes.find('\n');
        // This chunk holds no line end, so its bytes are kept for the next call. If the line would
        // pass kMaxLine, everything held so far becomes junk, and every later byte of that line is
        // junk until its LF arrives.
        if (lf == std::string_view::npos) {
            if (!pendingTooLong_) {
                if (pending_.size() + bytes.size() > kMaxLine) {
                    pendingTooLong_ = true;
                    counts_.junkBytes += std::int64_t(pending_.size());
                    pending_.clear();
                } else {
                    pending_.append(bytes);
                    return;
                }
            }
            counts_.junkBytes += std::int64_t(bytes.size());
            return;
        }
        const std::string_view head = bytes.substr(0, lf);
        bytes.remove_prefix(lf + 1);
        if (pendingTooLong_) {
            // The end of an overlong line: none of it is data.
            pendingTooLong_ = false;
            counts_.junkBytes += std::int64_t(head.size() + 1);
            if (inside_) ++counts_.badLines;
            continue;
        }
        // A line that is whole in this chunk is parsed straight from the caller's bytes. Only a
        // line begun in an earlier call goes through pending_. Either way its raw length counts
        // one more for the LF.
        if (pending_.empty()) {
            if (head.size() > kMaxLine) {
                counts_.junkBytes += std::int64_t(head.size() + 1);
                if (inside_) ++counts_.badLines;
                continue;
            }
            line(head, head.size() + 1, onPacket);
        } else {
            if (pending_.size() + head.size() > kMaxLine) {
                counts_.junkBytes += std::int64_t(pending_.size() + head.size() + 1);
                if (inside_) ++counts_.badLines;
                pending_.clear();
                continue;
            }
            pending_.append(head);
            // Moving leaves pending_ empty before line runs, and the clear makes the moved-from
            // state definite.
            const std::string whole = std::move(pending_);
            pending_.clear();
            line(whole, whole.size() + 1, onPacket);
        }
    }
}

void WitsStream::line(std::string_view raw, std::size_t rawLength, const PacketSink& onPacket) {
    const std::string_view t = trimmed(raw);
    // Junk may share the line of the "&&" that starts a packet.
    const bool starts = t.size() >= 2 && t.substr(t.size() - 2) == "&&";
    if (!inside_) {
        if (starts) {
            inside_ = true;
            packet_.items.clear();
            // Only the text before the "&&" counts as junk here; "xx&&" adds 2.
            counts_.junkBytes += std::int64_t(t.size() - 2);
        } else {
            counts_.junkBytes += std::int64_t(rawLength);
        }
        return;
    }
    if (starts) {
        // The "!!" never came: what was read of that packet is not a reading.
        ++counts_.cut;
        packet_.items.clear();
        counts_.junkBytes += std::int64_t(t.size() - 2);
        return;
    }
    if (t == "!!") {
        inside_ = false;
        ++counts_.packets;
        onPacket(packet_);
        packet_.items.clear();
        return;
    }
    // A blank line inside a packet is skipped and counted nowhere.
    if (t.empty()) return;
    item(t);
}

void WitsStream::item(std::string_view t) {
    // A data line must start with four digits. A shorter line, or one with a non-digit among its
    // first four characters, counts as a bad line, and the packet goes on.
    if (t.size() < 4 || !isDigit(t[0]) || !isDigit(t[1]) || !isDigit(t[2]) || !isDigit(t[3])) {
        ++counts_.badLines;
        return;
    }
    if (packet_.items.size() >= kMaxItems) {
        // Far more items than any record has: a stream gone wrong, not a packet.
        ++counts_.cut;
        packet_.items.clear();
        inside_ = false;
        return;
    }
    WitsItem it;
    // "0108 12.5" gives code 108, record 1 and the value text "12.5" after trimming.
    it.code = (t[0] - '0') * 1000 + (t[1] - '0') * 100 + (t[2] - '0') * 10 + (t[3] - '0');
    const std::string_view v = trimmed(t.substr(4));
    unsigned long long digits = 0;
    int decimals = 0;
    bool negative = false;
    // When plainDecimal accepts the text, the value is its digits divided by the scale for its
    // count of decimals. Otherwise the text must be one finite number with nothing after it, or
    // the item is kept as NotNumber.
    if (plainDecimal(v, digits, decimals, negative, it.rounded)) {
        it.value = double(digits) / kDecimalScale[decimals];
        if (negative) it.value = -it.value;
    } else {
        const LeadingNumber n = scanLeadingNumber(v);
        if (!n.digits() || n.length != v.size() || !std::isfinite(n.value)) {
            it.kind = WitsValue::NotNumber;
            ++counts_.notNumbers;
            packet_.items.push_back(it);
            return;
        }
        it.value = n.value;
        it.rounded = n.rounded;
    }
    // Both sides are narrowed to float, so values that differ only beyond float precision count as
    // the null value.
    if (null_ && float(it.value) == float(*null_)) {
        it.kind = WitsValue::Null;
        ++counts_.nulls;
    }
    packet_.items.push_back(it);
}

// Each value follows its zero-padded four-digit code with no separator, the layout item parses
// back.
std::string witsPacketText(const std::vector<WitsOut>& items) {
    std::string out = "&&\r\n";
    for (const auto& i : items) {
        out += zeroPadded(i.code, 4);
        out += shortestNumber(i.value);
        out += "\r\n";
    }
    out += "!!\r\n";
    return out;
}

} // namespace vt::import
