/*
 * Draws the five line samples as a one-pixel row of dashes, in style order, so a list position
 * equals its stored line style. The samples go to a StylePicker that centres the prompt on the
 * list, with a gap before the list. The widget forwards its properties to that picker and emits
 * change signals only on a real change. Click comes only from the user's choice in the list.
 */
#include "controls/linepick/line_styles.h"

#include "controls/picker/style_picker.h"

#include <array>
#include <cstring>
#include <span>

namespace vt::controls {
namespace {

// The line runs across the middle row of the picture, one pixel high.
constexpr int kLineRow = controls::kPictureHeight / 2;

// Each style's dash pattern in pixels: on, off, on, off... repeated from the
// left edge. Dashes are long, dots are short dashes.
constexpr std::array<int, 1> kSolid{1};
// The runs of each pattern sum to its period: 24 for dash, dash-dot and dash-dot-dot, 6 for dot.
// Solid's single run of 1 makes every column drawn.
constexpr std::array<int, 2> kDash{18, 6};
constexpr std::array<int, 2> kDot{3, 3};
constexpr std::array<int, 4> kDashDot{9, 6, 3, 6};
constexpr std::array<int, 6> kDashDotDot{9, 3, 3, 3, 3, 3};

std::span<const int> patternOf(LineStyles::ctlLineStyle style) {
    switch (style) {
    case LineStyles::Solid:
        return kSolid;
    case LineStyles::Dash:
        return kDash;
    case LineStyles::Dot:
        return kDot;
    case LineStyles::DashDot:
        return kDashDot;
    case LineStyles::DashDotDot:
        return kDashDotDot;
    }
    return kSolid;
}

// Whether column x falls on a dash: the even-numbered runs of the pattern are drawn.
bool onDash(std::span<const int> pattern, int x) {
    // Every run is positive, so period is never zero, and x counts up from 0, so the remainder is
    // never negative. With dash-dot, x 40 leaves 16. That passes the 9-pixel dash and the 6-pixel
    // gap and lands 1 into the 3-pixel dot (run 2), so the column is drawn. x 45 leaves 21 and
    // lands in the last gap.
    int period = 0;
    for (int run : pattern)
        period += run;
    int at = x % period;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (at < pattern[i]) return i % 2 == 0;
        at -= pattern[i];
    }
    return false;
}

std::vector<QImage> allPictures() {
    std::vector<QImage> pictures;
    for (int style = 0; style < LineStyles::kItemCount; ++style)
        pictures.push_back(LineStyles::picture(style));
    return pictures;
}

} // namespace

LineStyles::LineStyles(QWidget* parent)
    : QWidget(parent),
      parts_(new controls::StylePicker(*this, allPictures(), controls::LabelPlacement::CentredWithGap,
                                       [this] { emit Click(); })) {}

QString LineStyles::Prompt() const {
    return parts_->prompt();
}

void LineStyles::setPrompt(const QString& text) {
    if (parts_->setPrompt(text)) emit PromptChanged(text);
}

int LineStyles::SelectedIndex() const {
    return parts_->selected();
}

bool LineStyles::setSelectedIndex(int index) {
    return parts_->select(index);
}

QFont LineStyles::Font() const {
    return parts_->labelFont();
}

void LineStyles::setLabelFont(const QFont& font) {
    if (parts_->setLabelFont(font)) emit LabelFontChanged(font);
}

QVariantMap LineStyles::savedProperties() const {
    return controls::savedProperties(Prompt(), Font());
}

void LineStyles::restoreProperties(const QVariantMap& bag) {
    if (const auto prompt = controls::storedPrompt(bag)) setPrompt(*prompt);
    if (const auto font = controls::storedLabelFont(bag)) setLabelFont(*font);
}

QImage LineStyles::picture(int style) {
    if (style < 0 || style >= kItemCount) return {};
    const std::span<const int> pattern = patternOf(ctlLineStyle(style));
    // The span views a static array, so the lambda's copy stays valid. With the 17-pixel height,
    // kLineRow is row 8, leaving 8 rows above and 8 below.
    return controls::drawPicture([pattern](int x, int y) { return y == kLineRow && onDash(pattern, x); });
}

QSize LineStyles::sizeHint() const {
    return parts_->sizeHint();
}

} // namespace vt::controls

QWidget* LinepickCreateControl(const char* controlId, QWidget* parent) {
    // A null identifier is refused before strcmp reads it; the new widget belongs to parent, or to
    // the caller when parent is null.
    if (controlId == nullptr || std::strcmp(controlId, vt::LineStyles::kControlId) != 0) return nullptr;
    return new vt::LineStyles(parent);
}
