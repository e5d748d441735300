#pragma once
// The one edge between the program's texts and Qt's: the plain code keeps
// UTF-8 in std::string and paths in std::filesystem::path; windows use QString.

#include <QString>
#include <filesystem>
#include <string>
#include <string_view>

namespace vt::widgets::qt {

inline QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}
inline std::string toUtf8(const QString& text) {
    return text.toUtf8().toStdString();
}

// Paths go through the file system's own encoding (UTF-8 on this system, but
// a name that is not valid UTF-8 still round-trips through QFile's encoding).
inline QString fromPath(const std::filesystem::path& p) {
    const std::string& s = p.native();
    return QString::fromLocal8Bit(s.data(), qsizetype(s.size()));
}
inline std::filesystem::path toPath(const QString& p) {
    return std::filesystem::path(p.toLocal8Bit().toStdString());
}

} // namespace vt::widgets::qt

namespace vt {
namespace qt = widgets::qt;
}
