#pragma once
// The three kinds of free text of the log window: lithology texts (sample
// descriptions with their interval in front) in the description column,
// engineering texts over the left curve track and extra texts over the right
// one. They are laid out as labels after each load of the window cache, one
// label per shown text, and painted over everything else. The labels and
// their record table are what the text editor selects, moves and stores.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <QFont>
#include <QRect>
#include <QString>

#include "logview/log_painter.h"
#include "wellfile/depth_record.h"
#include "wellfile/text_records.h"

class QPainter;

namespace vt::wellfile {
struct WellModel;
} // namespace vt::wellfile
namespace vt {
using namespace vt::wellfile;
} // namespace vt

namespace vt::logview {

inline constexpr const char* kUpdateLithologyTextLabel = "UpdateLithologyTextColumn";
inline constexpr const char* kFormatLithoTextLabel = "FormatLithoText";
inline constexpr const char* kStoreDisplayLabelLabel = "StoreDisplayLabelToDisk";

// Description column and the edges that tell the kinds apart (pixels).
inline constexpr int kLithoTextLeft = 503;
inline constexpr int kLithoTextWidth = 207;
inline constexpr int kExtraTextFrom = 710;       // left edge at or beyond: extra text
inline constexpr int kEngineeringTextUpTo = 250; // left edge at or before: engineering text

// The file a label belongs to follows from its left edge.
TextKind textKindAtLeft(int leftPx);

// The label font: Arial of the record's size in points (8.25 when none is
// stored), on the 96-dpi picture.
QFont labelFontOf(int pointSize);

// The height (pixels) a description needs in a lithology label of the given
// width: wrapped in the width less 18 twips per point of the font.
int lithoTextHeight(const QString& caption, int pointSize, int labelWidthPx = kLithoTextWidth);

// One label of the control array. Hidden labels are free for reuse.
struct DisplayLabel {
    bool visible = false;
    QRect rect; // pixels of the log picture
    QString caption;
    int fontSize = 8; // points
    bool rightJustified = false;
    int record = 0; // the label record table: record number of the text it shows
    TextKind kind() const { return textKindAtLeft(rect.left()); }
};

// The answer of the interval dialog ("Litho Interval") when a description
// is stored: the dialog is shown prefilled with the stored interval (0 and 0
// for a free record).
struct IntervalAnswer {
    bool confirmed = false;
    float from = 0, to = 0;
};
using AskInterval = std::function<IntervalAnswer(float from, float to)>;

// Writes what a label shows into record `record` of the file its left edge
// names, then checks the window cache against the pools again. Engineering and
// extra texts are stored with ".R" or ".L" in front; a description asks for its
// interval first, and its caption and height follow the answer. A record is in
// use only while the label shows words: a note emptied by the editor frees its
// record, the marker alone does not keep it. Returns whether the window must
// be reloaded (after a description). Record numbers of 0 or less do nothing.
bool storeDisplayLabelToDisk(const WellModel& model, std::vector<DepthRecord>& cache, DisplayLabel& label,
                             int record, const AskInterval& askInterval);

class TextColumns final : public LogLayer {
public:
    // After each load of the window cache: every label hidden, the record
    // table cleared, the texts laid out again.
    void windowLoaded(const LogFrame& frame) override;
    void paint(QPainter& p, const LogFrame& frame) override;

    // Lays out the texts of every cached row (those above the window too,
    // so that long descriptions reach into it).
    void updateLithologyTextColumn(const LogFrame& frame);
    void hideAll();

    // Every label created so far, by index; hidden ones are free.
    const std::vector<DisplayLabel>& labels() const { return labels_; }
    std::vector<DisplayLabel>& labels() { return labels_; }
    // Index of the topmost visible label under a point, -1 for none.
    int labelAt(QPoint point) const;

private:
    int takeLabel();
    std::vector<DisplayLabel> labels_;
};

} // namespace vt::logview
