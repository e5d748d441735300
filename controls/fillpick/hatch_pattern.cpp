/*
 * Draws the six hatch samples pixel by pixel, in style order, so a list position equals its stored
 * fill style. It hands them to a StylePicker that builds the prompt label and the list. The widget
 * then forwards its properties to that picker and emits a change signal only when the picker
 * reports a real change. Click comes only from the user's choice in the list.
 */
#include "controls/fillpick/hatch_pattern.h"

#include "controls/picker/style_picker.h"

#include <cstring>

namespace vt::controls {
namespace {

// Hatch lines stand 8 pixels apart, the first 4 pixels in, so that a sample
// shows two whole horizontal lines and its diagonals cross inside the picture.
constexpr int kSpacing = 8;
constexpr int kPhase = 4;

bool onLine(int offset) {
    // The second modulo keeps negative offsets in range, since x - y is negative below the
    // diagonal: x 0, y 4 gives -4 % 8 = -4, then (-4 + 8) % 8 = 4, which equals the phase and so
    // is inked.
    return ((offset % kSpacing) + kSpacing) % kSpacing == kPhase;
}

bool inked(HatchPattern::ctlHatchStyle style, int x, int y) {
    const bool horizontal = onLine(y);
    const bool vertical = onLine(x);
    const bool falling = onLine(x - y); // down to the right: y grows with x
    const bool rising = onLine(x + y);  // up to the right
    switch (style) {
    case HatchPattern::Horizontal:
        return horizontal;
    case HatchPattern::Vertical:
        return vertical;
    case HatchPattern::ForwDiag:
        return falling;
    case HatchPattern::BackDiag:
        return rising;
    case HatchPattern::Cross:
        return horizontal || vertical;
    case HatchPattern::DiagCross:
        return falling || rising;
    }
    // Reached only for a value outside the enumeration, which picture() refuses before calling.
    return false;
}

std::vector<QImage> allPictures() {
    std::vector<QImage> pictures;
    for (int style = 0; style < HatchPattern::kItemCount; ++style)
        pictures.push_back(HatchPattern::picture(style));
    return pictures;
}

} // namespace

HatchPattern::HatchPattern(QWidget* parent)
    : QWidget(parent),
      parts_(new controls::StylePicker(*this, allPictures(), controls::LabelPlacement::TopTouching,
                                       [this] { emit Click(); })) {}

QString HatchPattern::Prompt() const {
    return parts_->prompt();
}

void HatchPattern::setPrompt(const QString& text) {
    // The picker always stores the text and lays out again; the signal fires only if the text
    // differed from the old one.
    if (parts_->setPrompt(text)) emit PromptChanged(text);
}

int HatchPattern::SelectedIndex() const {
    return parts_->selected();
}

// No Click follows: the list raises activated only for the user, never for this programmatic
// selection.
bool HatchPattern::setSelectedIndex(int index) {
    return parts_->select(index);
}

QFont HatchPattern::Font() const {
    return parts_->labelFont();
}

void HatchPattern::setLabelFont(const QFont& font) {
    if (parts_->setLabelFont(font)) emit LabelFontChanged(font);
}

QVariantMap HatchPattern::savedProperties() const {
    return controls::savedProperties(Prompt(), Font());
}

void HatchPattern::restoreProperties(const QVariantMap& bag) {
    // Each value found goes through the public setter, so one that differs from the current value
    // also emits its change signal.
    if (const auto prompt = controls::storedPrompt(bag)) setPrompt(*prompt);
    if (const auto font = controls::storedLabelFont(bag)) setLabelFont(*font);
}

QImage HatchPattern::picture(int style) {
    if (style < 0 || style >= kItemCount) return {};
    return controls::drawPicture([style](int x, int y) { return inked(ctlHatchStyle(style), x, y); });
}

QSize HatchPattern::sizeHint() const {
    return parts_->sizeHint();
}

} // namespace vt::controls

// A null identifier is refused before strcmp reads it; the new widget belongs to parent, or to the
// caller when parent is null.
QWidget* FillpickCreateControl(const char* controlId, QWidget* parent) {
    if (controlId == nullptr || std::strcmp(controlId, vt::HatchPattern::kControlId) != 0) return nullptr;
    return new vt::HatchPattern(parent);
}
