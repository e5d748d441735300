#pragma once
// A small XML scanner for the office documents: it walks the markup of one
// part and gives each element's byte range, so that a writer can replace a few
// elements and keep every other byte of the part as it was. It checks that
// start and end tags match, refuses a document type declaration (office parts
// never carry one, and no entity is ever expanded), and throws XmlError on
// anything it cannot read.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vt::reports::xml {

class XmlError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Attribute {
    std::string_view name; // qualified, as written ("r:id")
    std::string_view raw;  // the value as written, between the quotes
    char quote = '"';
    std::string value() const; // entities and character references replaced
    std::string_view localName() const;
};

// One element: where its start tag, its content and its end tag lie.
struct Element {
    std::string_view name; // qualified, as written
    std::vector<Attribute> attributes;
    std::size_t begin = 0;       // '<' of the start tag
    std::size_t startTagEnd = 0; // just after the start tag's '>'
    std::size_t contentEnd = 0;  // '<' of the end tag (== startTagEnd when empty)
    std::size_t end = 0;         // just after the element
    bool selfClosing = false;
    int depth = 0;             // 0 for the root element
    std::size_t parent = npos; // index into the element list
    static constexpr std::size_t npos = std::size_t(-1);

    std::string_view localName() const;
    std::string_view prefix() const; // "" when unprefixed
    const Attribute* attribute(std::string_view localName) const;
};

// Every element of the document in document order (a parent before its
// children). Text, comments, CDATA and processing instructions are skipped.
std::vector<Element> scanElements(std::string_view document);

// The text content of an element: character data and CDATA of the element and
// its descendants, entities replaced.
std::string textContent(std::string_view document, const Element& e);

// Replaces the five predefined entities and character references.
std::string unescape(std::string_view raw);
// Escapes text for element content or an attribute value; characters XML does
// not allow (control characters other than tab, line feed and carriage return)
// are dropped and malformed UTF-8 becomes U+FFFD.
std::string escape(std::string_view utf8);

std::string_view localPart(std::string_view qualifiedName);

} // namespace vt::reports::xml

namespace vt {
namespace xml = reports::xml;
}
