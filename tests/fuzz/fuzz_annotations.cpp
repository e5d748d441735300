// Arbitrary bytes read as an annotation file: every line is either an
// annotation or kept as it was, and writing the contents and reading them
// again gives the same number of each (a written file never loses a line).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "editing/annotations.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using vt::editing::AnnotationList;
    AnnotationList first;
    first.readText(std::string_view(reinterpret_cast<const char*>(data), size), "W");
    const std::string text = first.fileText();
    AnnotationList second;
    second.readText(text, "W");
    if (second.count() != first.count() || second.keptLines() != first.keptLines()) std::abort();
    for (int i = 1; i <= first.count(); ++i)
        first.item(i)->toString();
    return 0;
}
