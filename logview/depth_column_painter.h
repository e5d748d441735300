#pragma once
// The depth column of the log window: depth numbers every five rows; on the
// left formation tops, cores, sidewall cores, faults, the sidewall cores and
// pressure points listed in the well header, and camera picture icons; on the
// right drill-stem tests, slides, casing points, wireline test zones and
// prifted intervals.

#include <cstdint>
#include <vector>

#include <QImage>
#include <QRect>
#include <QString>

#include "logview/log_painter.h"

class QPainter;

namespace vt::logview {

class LogResources;

inline constexpr const char* kDepthColumnLabel = "UpdateDepthColumn";

// A camera icon placed on the log: where it is and the .CBitmap record it shows.
struct CameraIcon {
    QRect rect;
    int record = 0;
};

// The 16 x 16 camera icon, drawn by our own code.
QImage cameraIconPicture();

class DepthColumnPainter final : public LogLayer {
public:
    // The symbols of the depth-column menus are copied from the resources' tables.
    explicit DepthColumnPainter(const LogResources& resources) : resources_(resources) {}

    // Places the camera icons of the rows in view after each cache load.
    void windowLoaded(const LogFrame& frame) override;
    void paint(QPainter& p, const LogFrame& frame) override { updateDepthColumn(p, frame, true); }

    // Draws the column for the rows in view; with `clear` the band is first
    // restored to white (the item entry redraws without it).
    void updateDepthColumn(QPainter& p, const LogFrame& frame, bool clear) const;

    const std::vector<CameraIcon>& cameraIcons() const { return icons_; }
    // The camera record of the icon under a point of the picture, 0 for none.
    int cameraRecordAt(QPoint point) const;

private:
    const LogResources& resources_;
    std::vector<CameraIcon> icons_;
    QImage cameraIcon_ = cameraIconPicture();
};

} // namespace vt::logview
