/*
 * Scans XML text by byte offsets rather than building a tree: scanElements walks the document
 * once, keeping a stack of indices of open elements, and records for each element its tag
 * positions, its attributes as views into the document, its depth and its parent's index.
 * textContent then rereads the bytes between an element's startTagEnd and contentEnd, so it needs
 * the same document string the elements came from. unescape and escape convert between raw markup
 * text and UTF-8, and they share decode, appendUtf8 and allowed. Every name and raw value is a
 * view, valid only as long as the scanned document is.
 */
#include "reports/xml_scan.h"

#include <cstdint>

namespace vt::reports::xml {
namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// A name runs until whitespace or one of the listed markup characters, so the bytes of any UTF-8
// name character pass; names are not checked against the XML name rules.
bool isNameChar(char c) {
    return !isSpace(c) && c != '/' && c != '>' && c != '<' && c != '=' && c != '"' && c != '\'' && c != '&';
}

// Encodes one code point as 1 to 4 UTF-8 bytes; for example U+00E9 is below 0x800, giving 0xC3
// 0xA9. Callers pass only code points that allowed has accepted.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// Characters an XML 1.0 document may hold.
bool allowed(char32_t c) {
    // Tab, line feed and carriage return are the only control characters kept; U+FFFD passes, so
    // replacement characters from decode survive escape.
    if (c == 0x9 || c == 0xA || c == 0xD) return true;
    if (c < 0x20) return false;
    if (c >= 0xD800 && c <= 0xDFFF) return false;
    if (c == 0xFFFE || c == 0xFFFF) return false;
    return c <= 0x10FFFF;
}

// Decodes one UTF-8 character; a malformed sequence gives U+FFFD and moves on by one byte.
char32_t decode(std::string_view s, std::size_t& i) {
    const auto b = static_cast<unsigned char>(s[i]);
    // The lead byte fixes the length: 0xxxxxxx gives 1, 110xxxxx 2, 1110xxxx 3, 11110xxx 4, and a
    // stray continuation byte or 0xF8 and up gives 0. For 0xC3 0xA9 the length is 2, c starts at
    // 0x03 and becomes 0x03 << 6 | 0x29 = 0xE9.
    const int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    // A sequence cut off by the end of the text also counts as malformed.
    if (len == 0 || i + std::size_t(len) > s.size()) {
        ++i;
        return 0xFFFD;
    }
    char32_t c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    for (int k = 1; k < len; ++k) {
        const auto cont = static_cast<unsigned char>(s[i + std::size_t(k)]);
        // Each following byte must be 10xxxxxx; advancing by only one byte means the next call
        // starts again at the byte after the lead byte.
        if ((cont >> 6) != 2) {
            ++i;
            return 0xFFFD;
        }
        c = (c << 6) | (cont & 0x3F);
    }
    // Overlong forms and surrogates are not characters.
    const char32_t least = len == 2 ? 0x80 : len == 3 ? 0x800 : len == 4 ? 0x10000 : 0;
    // For example 0xC0 0x80 decodes to 0, below the least value 0x80 of a two-byte form, so it
    // gives U+FFFD, and the lone 0x80 that follows gives another.
    if (c < least || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
        ++i;
        return 0xFFFD;
    }
    i += std::size_t(len);
    return c;
}

// Throws XmlError with the given message instead of returning npos, so callers can add the
// delimiter's length without checking.
std::size_t find(std::string_view doc, std::string_view what, std::size_t from, const char* missing) {
    const std::size_t at = doc.find(what, from);
    if (at == std::string_view::npos) throw XmlError(missing);
    return at;
}

// Skips a comment, processing instruction or CDATA section at `pos` ('<' seen);
// returns the position after it, or npos when the markup is none of them.
std::size_t skipSpecial(std::string_view doc, std::size_t pos) {
    const std::string_view rest = doc.substr(pos);
    // The position returned is past the closing delimiter, hence the +2 and +3. The longer
    // prefixes are tested before the bare "<!", which is refused.
    if (rest.starts_with("<?")) return find(doc, "?>", pos + 2, "unclosed processing instruction") + 2;
    if (rest.starts_with("<!--")) return find(doc, "-->", pos + 4, "unclosed comment") + 3;
    if (rest.starts_with("<![CDATA[")) return find(doc, "]]>", pos + 9, "unclosed CDATA section") + 3;
    if (rest.starts_with("<!")) throw XmlError("document type declarations are not accepted");
    return std::string_view::npos;
}

} // namespace

// "r:id" gives "id"; a name without a colon is returned whole.
std::string_view localPart(std::string_view name) {
    const std::size_t colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

std::string Attribute::value() const {
    return unescape(raw);
}
std::string_view Attribute::localName() const {
    return localPart(name);
}

std::string_view Element::localName() const {
    return localPart(name);
}
std::string_view Element::prefix() const {
    const std::size_t colon = name.find(':');
    return colon == std::string_view::npos ? std::string_view() : name.substr(0, colon);
}
const Attribute* Element::attribute(std::string_view local) const {
    for (const auto& a : attributes)
        if (a.localName() == local && a.name.substr(0, 5) != "xmlns") return &a;
    return nullptr;
}

std::vector<Element> scanElements(std::string_view doc) {
    std::vector<Element> elements;
    // Holds indices rather than references, because pushing onto elements may move its contents.
    std::vector<std::size_t> open;
    bool rootSeen = false;
    std::size_t pos = 0;
    // A UTF-8 byte order mark is skipped; any other text before the root must be whitespace.
    if (doc.starts_with("\xEF\xBB\xBF")) pos = 3;
    while (pos < doc.size()) {
        const std::size_t lt = doc.find('<', pos);
        const std::size_t textEnd = lt == std::string_view::npos ? doc.size() : lt;
        // Only text outside every element is checked; character data inside elements is not looked
        // at here.
        if (open.empty())
            for (std::size_t i = pos; i < textEnd; ++i)
                if (!isSpace(doc[i])) throw XmlError("text outside the root element");
        if (lt == std::string_view::npos) break;
        pos = lt;
        if (const std::size_t after = skipSpecial(doc, pos); after != std::string_view::npos) {
            // skipSpecial has already passed the CDATA section; CDATA is refused only when no
            // element is open, while comments and processing instructions may stand anywhere.
            if (doc.substr(pos).starts_with("<![CDATA[") && open.empty())
                throw XmlError("CDATA outside the root element");
            pos = after;
            continue;
        }
        if (pos + 1 < doc.size() && doc[pos + 1] == '/') {
            std::size_t i = pos + 2;
            const std::size_t nameStart = i;
            while (i < doc.size() && isNameChar(doc[i]))
                ++i;
            const std::string_view name = doc.substr(nameStart, i - nameStart);
            while (i < doc.size() && isSpace(doc[i]))
                ++i;
            if (i >= doc.size() || doc[i] != '>') throw XmlError("malformed end tag");
            // Only the innermost open element can be closed, so </a> inside <a><b> throws.
            if (open.empty() || elements[open.back()].name != name)
                throw XmlError("end tag </" + std::string(name) + "> does not match its start tag");
            Element& e = elements[open.back()];
            e.contentEnd = pos;
            e.end = i + 1;
            open.pop_back();
            pos = i + 1;
            continue;
        }
        // After the root closes, the open stack is empty again, so any further start tag throws.
        if (open.empty() && rootSeen) throw XmlError("more than one root element");
        Element e;
        e.begin = pos;
        std::size_t i = pos + 1;
        const std::size_t nameStart = i;
        while (i < doc.size() && isNameChar(doc[i]))
            ++i;
        if (i == nameStart) throw XmlError("malformed start tag");
        e.name = doc.substr(nameStart, i - nameStart);
        // Each pass reads either the end of the tag or one attribute; before marks where the pass
        // began, so an attribute that follows a closing quote without whitespace is caught by the
        // check below.
        for (;;) {
            const std::size_t before = i;
            while (i < doc.size() && isSpace(doc[i]))
                ++i;
            if (i >= doc.size()) throw XmlError("unclosed start tag");
            if (doc[i] == '>') {
                ++i;
                break;
            }
            if (doc[i] == '/') {
                if (i + 1 >= doc.size() || doc[i + 1] != '>') throw XmlError("malformed empty-element tag");
                e.selfClosing = true;
                i += 2;
                break;
            }
            if (i == before) throw XmlError("attributes must be separated by blanks");
            const std::size_t an = i;
            while (i < doc.size() && isNameChar(doc[i]))
                ++i;
            if (i == an) throw XmlError("malformed attribute");
            Attribute a;
            a.name = doc.substr(an, i - an);
            while (i < doc.size() && isSpace(doc[i]))
                ++i;
            if (i >= doc.size() || doc[i] != '=') throw XmlError("attribute without a value");
            ++i;
            while (i < doc.size() && isSpace(doc[i]))
                ++i;
            if (i >= doc.size() || (doc[i] != '"' && doc[i] != '\''))
                throw XmlError("attribute value without quotes");
            a.quote = doc[i];
            const std::size_t close = doc.find(a.quote, i + 1);
            if (close == std::string_view::npos) throw XmlError("unclosed attribute value");
            a.raw = doc.substr(i + 1, close - i - 1);
            // The value is kept raw and only unescaped later by Attribute::value. Duplicates are
            // compared by qualified name as written.
            if (a.raw.find('<') != std::string_view::npos) throw XmlError("'<' in an attribute value");
            for (const auto& other : e.attributes)
                if (other.name == a.name) throw XmlError("repeated attribute " + std::string(a.name));
            e.attributes.push_back(a);
            i = close + 1;
        }
        e.startTagEnd = i;
        // depth is the number of elements still open, so the root gets 0 and its children 1.
        e.depth = int(open.size());
        e.parent = open.empty() ? Element::npos : open.back();
        rootSeen = true;
        // A self-closing element has no content: contentEnd and end both sit just after "/>", and
        // it is never pushed on the open stack, so no end tag is expected for it.
        if (e.selfClosing) {
            e.contentEnd = i;
            e.end = i;
            elements.push_back(std::move(e));
        } else {
            elements.push_back(std::move(e));
            open.push_back(elements.size() - 1);
        }
        pos = i;
    }
    // Reaching the end with an element still open reports the innermost one.
    if (!open.empty())
        throw XmlError("element <" + std::string(elements[open.back()].name) + "> is not closed");
    if (!rootSeen) throw XmlError("no root element");
    return elements;
}

// Unescapes text runs, copies CDATA as written, drops comments and processing instructions and
// skips the tags of descendants while keeping their text. For <t>a&amp;b<![CDATA[<x>]]></t> the
// result is a&b<x>.
std::string textContent(std::string_view doc, const Element& e) {
    std::string out;
    std::size_t pos = e.startTagEnd;
    while (pos < e.contentEnd) {
        const std::size_t lt = doc.find('<', pos);
        const std::size_t textEnd = lt == std::string_view::npos || lt > e.contentEnd ? e.contentEnd : lt;
        out += unescape(doc.substr(pos, textEnd - pos));
        if (textEnd >= e.contentEnd) break;
        pos = textEnd;
        // CDATA is tested before skipSpecial, which would otherwise skip it like a comment.
        if (doc.substr(pos).starts_with("<![CDATA[")) {
            const std::size_t close = find(doc, "]]>", pos + 9, "unclosed CDATA section");
            out += doc.substr(pos + 9, close - pos - 9);
            pos = close + 3;
            continue;
        }
        if (const std::size_t after = skipSpecial(doc, pos); after != std::string_view::npos) {
            pos = after;
            continue;
        }
        // A tag: skip it, minding quoted attribute values.
        char quote = 0;
        // A '>' inside a quoted attribute value does not end the tag, so <a t="x>y"> is skipped
        // whole.
        for (++pos; pos < e.contentEnd; ++pos) {
            const char c = doc[pos];
            if (quote) {
                if (c == quote) quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '>') {
                ++pos;
                break;
            }
        }
    }
    return out;
}

// An entity is replaced only when a ';' follows within 12 bytes and the name is one of the five
// predefined entities or a well-formed character reference; any other '&' is kept as a literal '&'
// and scanning resumes on the next byte.
std::string unescape(std::string_view raw) {
    std::string out;
    out.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '&') {
            out += raw[i];
            continue;
        }
        const std::size_t semi = raw.find(';', i);
        if (semi == std::string_view::npos || semi - i > 12) {
            out += '&';
            continue;
        }
        const std::string_view ent = raw.substr(i + 1, semi - i - 1);
        std::string replacement;
        if (ent == "lt")
            replacement = "<";
        else if (ent == "gt")
            replacement = ">";
        else if (ent == "amp")
            replacement = "&";
        else if (ent == "quot")
            replacement = "\"";
        else if (ent == "apos")
            replacement = "'";
        else if (ent.size() > 1 && ent[0] == '#') {
            // &#x41; and &#65; both give A; an empty digit list such as &#x; is not a reference
            // and stays as written.
            const bool hex = ent[1] == 'x' || ent[1] == 'X';
            const std::string_view digits = ent.substr(hex ? 2 : 1);
            std::uint32_t code = 0;
            bool ok = !digits.empty();
            for (char c : digits) {
                int d = c >= '0' && c <= '9'          ? c - '0'
                        : hex && c >= 'a' && c <= 'f' ? c - 'a' + 10
                        : hex && c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                      : -1;
                // Accumulation stops once the value passes 0x10FFFF, so code stays at most
                // 0x10FFFF * 16 + 15 and cannot overflow 32 bits; such a value then fails allowed
                // below.
                if (d < 0 || code > 0x10FFFF) {
                    ok = false;
                    break;
                }
                code = code * (hex ? 16 : 10) + std::uint32_t(d);
            }
            if (!ok) {
                out += '&';
                continue;
            }
            // A reference to a character XML does not allow, such as &#0; or &#xD800;, becomes
            // U+FFFD rather than being dropped or kept as written.
            if (allowed(code))
                appendUtf8(replacement, code);
            else
                replacement = "\xEF\xBF\xBD";
        }
        if (replacement.empty()) {
            out += '&';
            continue;
        }
        out += replacement;
        // i lands on the ';' and the loop's ++i moves past it.
        i = semi;
    }
    return out;
}

// Every character is decoded first, so malformed bytes become U+FFFD and disallowed ones are
// dropped. A carriage return is written as &#13; because XML readers turn a literal one into a
// line feed, and '"' is escaped so the result fits inside a double-quoted attribute value.
std::string escape(std::string_view s) {
    std::string out;
    out.reserve(s.size() + 8);
    for (std::size_t i = 0; i < s.size();) {
        const char32_t c = decode(s, i);
        if (!allowed(c)) continue;
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\r':
            out += "&#13;";
            break;
        default:
            appendUtf8(out, c);
        }
    }
    return out;
}

} // namespace vt::reports::xml
