/*
 * Reads and writes the wellfile's annotation file, one comma-separated line per annotation.
 * getAllData loads the file through readText, which parses each line with parseAnnotationLine.
 * Lines that fail are held in kept_, each tagged with how many annotations came before it, and
 * fileText merges them back at those places when saveAllData replaces the whole file.
 * Annotation::save instead appends a single line. List positions count from 1, and a position out
 * of range gives null or does nothing.
 */
#include "editing/annotations.h"

#include <cmath>
#include <limits>

#include "wellfile/atomic_file.h"
#include "wellfile/file_io.h"
#include "wellfile/file_names.h"
#include "wellfile/numbers.h"
#include "wellfile/text_fields.h"

namespace vt::editing {

fs::path annotationFile(const fs::path& wellDirectory) {
    const fs::path folder = resolveNoCase(wellDirectory / "ann");
    return resolveNoCase(folder / "Annot.txt");
}

std::string Annotation::toString() const {
    return fixedNumber(StartDepth, 2) + "-" + fixedNumber(StopDepth, 2) + ";" + CurveType;
}

std::string Annotation::line() const {
    // A contour (type 2) is written with top -1 whatever Rtop holds. Each of the five numbers is
    // followed by " ," so the curve name follows the last comma directly, giving exactly the six
    // fields parseAnnotationLine wants.
    const float top = AnnotationType == 2 ? -1.0f : Rtop;
    std::string s;
    for (const double v :
         {double(StartDepth), double(StopDepth), double(Base), double(top), double(AnnotationType)})
        s += freeNumber(v) + " ,";
    return s + CurveType;
}

void Annotation::save() {
    // Unlike line(), save also sets Rtop on the object, so it matches what is written.
    if (AnnotationType == 2) Rtop = -1;
    const fs::path file = annotationFile(Location);
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    if (ec) throw IoError("Cannot make the folder " + file.parent_path().string() + ": " + ec.message());
    const std::string text = line() + "\r\n";
    // Only this one line is added; the lines already in the file stay as they were.
    appendBytes(file, std::vector<std::uint8_t>(text.begin(), text.end()));
}

std::optional<Annotation> parseAnnotationLine(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t from = 0;
    // Splits at every comma: n commas give n+1 fields, and an empty line gives one empty field. A
    // curve name holding a comma would make seven fields, and the line would not read.
    for (;;) {
        const std::size_t comma = line.find(',', from);
        fields.push_back(
            line.substr(from, comma == std::string_view::npos ? std::string_view::npos : comma - from));
        if (comma == std::string_view::npos) break;
        from = comma + 1;
    }
    if (fields.size() != 6) return std::nullopt;
    float v[5];
    for (int i = 0; i < 5; ++i) {
        const auto n = parseNumber(fields[std::size_t(i)]);
        // A magnitude beyond the float range is refused rather than turned into infinity by the
        // cast.
        if (!n || std::fabs(*n) > double(std::numeric_limits<float>::max())) return std::nullopt;
        v[i] = float(*n);
    }
    // The type must be a whole number from 0 to 255 so the byte cast loses nothing; 1.5 or 256
    // refuses the line. The negated test also refuses NaN.
    if (!(v[4] >= 0 && v[4] <= 255 && v[4] == std::trunc(v[4]))) return std::nullopt;
    Annotation a;
    a.StartDepth = v[0];
    a.StopDepth = v[1];
    a.Base = v[2];
    a.Rtop = v[3];
    a.AnnotationType = std::uint8_t(v[4]);
    // The curve field is kept exactly as it stood, spaces included, and is not checked against the
    // four curve names.
    a.CurveType = std::string(fields[5]);
    return a;
}

Annotation* AnnotationList::item(int position) {
    if (position < 1 || position > count()) return nullptr;
    return &items_[std::size_t(position - 1)];
}

const Annotation* AnnotationList::item(int position) const {
    if (position < 1 || position > count()) return nullptr;
    return &items_[std::size_t(position - 1)];
}

void AnnotationList::remove(int position) {
    if (position < 1 || position > count()) return;
    items_.erase(items_.begin() + (position - 1));
}

void AnnotationList::clear() {
    items_.clear();
    // Kept lines go too, so a following read never mixes in another file's unreadable lines.
    kept_.clear();
}

void AnnotationList::getAllData(const fs::path& wellDirectory) {
    clear();
    const fs::path file = annotationFile(wellDirectory);
    // A missing file is not an error; the list just stays empty.
    if (!fileExists(file)) return;
    const auto bytes = readAll(file);
    readText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), wellDirectory);
}

void AnnotationList::readText(std::string_view text, const fs::path& location) {
    clear();
    std::size_t from = 0;
    // A trailing "\r" is cut, so CRLF and LF files both read. A last line with no line end still
    // reads, and a final "\n" adds no extra line, but an empty line in the middle becomes a kept
    // line.
    while (from < text.size()) {
        std::size_t end = text.find('\n', from);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(from, end - from);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        from = end + 1;
        if (auto a = parseAnnotationLine(line)) {
            a->Location = location;
            items_.push_back(std::move(*a));
        } else {
            kept_.push_back({items_.size(), std::string(line)});
        }
    }
}

std::string AnnotationList::fileText() const {
    std::string text;
    std::size_t k = 0;
    // Running one step past the last annotation flushes the kept lines left over. For example, a
    // line kept after 2 annotations, when only 1 remains, is written at i == 1, the end.
    for (std::size_t i = 0; i <= items_.size(); ++i) {
        // Kept lines return after as many annotations as stood before them
        // (fewer when annotations were removed since).
        while (k < kept_.size() && (kept_[k].after <= i || i == items_.size()))
            text += kept_[k++].text + "\r\n";
        if (i < items_.size()) text += items_[i].line() + "\r\n";
    }
    return text;
}

void AnnotationList::saveAllData(const fs::path& wellDirectory) const {
    const fs::path file = annotationFile(wellDirectory);
    const std::string text = fileText();
    // Nothing to write means no annotations and no kept lines; the file is removed, not left
    // empty, and a missing file is fine.
    if (text.empty()) {
        if (fileExists(file) && !removeFile(file)) throw IoError("Cannot remove " + file.string());
        return;
    }
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    if (ec) throw IoError("Cannot make the folder " + file.parent_path().string() + ": " + ec.message());
    writeWholeFile(file, text);
}

} // namespace vt::editing
