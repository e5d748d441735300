#pragma once
// Annotations of a wellfile: an interval of one of four curves with a base, a
// top and a shape, kept in {wellfile directory}/ann/Annot.txt, one line each:
//
//   " 1000 , 1050.5 , 20 , 35 , 1 ,.GAMMA"
//    start   stop    base top  type curve      (numbers in the free number form)
//
// A contour annotation has top -1. A line that cannot be read as six fields
// is kept as it was and written back at its place among the annotations, so
// that a file this version cannot read whole is never cut down by a save.
// The file is replaced whole through the atomic file.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vt::editing {

namespace fs = std::filesystem;

inline constexpr const char* kAnnotationCurves[] = {".ROP", ".GAS", ".GAS2", ".GAMMA"};
inline constexpr const char* kAnnotationTypes[] = {"Rectangular", "Contour"};

class Annotation {
public:
    float StartDepth = 0;
    float StopDepth = 0;
    float Base = 0;
    float Rtop = 0;
    std::uint8_t AnnotationType = 1; // 1 rectangular, 2 contour
    std::string CurveType;           // ".ROP", ".GAS", ".GAS2" or ".GAMMA"
    fs::path Location;               // the wellfile directory (not written)

    // "1000.00-1050.50;.GAMMA"
    std::string toString() const;
    // The line of the file, without its line end (a contour's top written as -1).
    std::string line() const;
    // Appends the line to {Location}/ann/Annot.txt (folder made when missing).
    // Throws IoError.
    void save();

    bool operator==(const Annotation&) const = default;
};

// One line of the file read as an annotation, or nothing when it is not six
// fields with five numbers (the type a whole number 0 to 255).
std::optional<Annotation> parseAnnotationLine(std::string_view line);

class AnnotationList {
public:
    void add(Annotation a) { items_.push_back(std::move(a)); }
    // Position from 1; nothing when there is no such annotation.
    Annotation* item(int position);
    const Annotation* item(int position) const;
    // A missing position is ignored.
    void remove(int position);
    int count() const { return int(items_.size()); }
    void clear();

    // Replaces the contents by the wellfile's annotation file (none when the
    // folder or the file is missing). Throws IoError when it cannot be read.
    void getAllData(const fs::path& wellDirectory);
    // Replaces the contents by the annotations of a file's text (any line
    // ends); each takes `location`.
    void readText(std::string_view text, const fs::path& location);
    // Writes the file from the contents: replaced whole, or removed when there
    // is nothing to write. Throws IoError (the file is then as it was).
    void saveAllData(const fs::path& wellDirectory) const;

    // The lines kept because they could not be read.
    std::size_t keptLines() const { return kept_.size(); }
    // The whole file the contents give ("" when empty).
    std::string fileText() const;

private:
    struct KeptLine {
        std::size_t after; // annotations read before it
        std::string text;
    };
    std::vector<Annotation> items_;
    std::vector<KeptLine> kept_;
};

fs::path annotationFile(const fs::path& wellDirectory);

} // namespace vt::editing
