#pragma once
// The parts of a style picker: the prompt label `lblPrompt` left of the picture
// list `ImageCombo1`, whose items show one picture each and no text. Compiled
// into each picker library on its own; nothing here is exported.

#include <QFont>
#include <QImage>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QWidget;

namespace vt::controls {

inline constexpr int kPictureWidth = 97;
inline constexpr int kPictureHeight = 17;

// A 97 x 17 picture, 24 bits a pixel: black where ink(x, y) holds, white elsewhere.
QImage drawPicture(const std::function<bool(int x, int y)>& ink);

// Where the prompt stands beside the list: the fill picker puts it at the top,
// touching the list; the line picker centres it on the list, 36 twips before it.
enum class LabelPlacement { TopTouching, CentredWithGap };

// The names the container stores the persisted properties under.
inline constexpr const char* kPromptKey = "Prompt";
inline constexpr const char* kLabelFontKey = "LabelFont";

class StylePicker : public QObject {
public:
    // Builds the label and the list as children of owner, fills the list with
    // the pictures (none selected) and calls onClick whenever the user picks an
    // item. Lays the owner out again whenever it is resized or its font changes.
    StylePicker(QWidget& owner, const std::vector<QImage>& pictures, LabelPlacement placement,
                std::function<void()> onClick);

    int count() const;
    // The selected position from 0, or -1 while none is selected.
    int selected() const;
    // Selects position index; false, and the selection kept, when index is not a position of the list.
    bool select(int index);

    QString prompt() const;
    // Both return whether the value changed; either way the owner is laid out again.
    bool setPrompt(const QString& text);
    QFont labelFont() const;
    bool setLabelFont(const QFont& font);

    // The owner's natural size: the label, the gap and the list side by side.
    QSize sizeHint() const;
    void layOut();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int labelGap() const;

    QWidget& owner_;
    QLabel* label_;
    QComboBox* list_;
    LabelPlacement placement_;
};

// The persisted properties as the container stores them.
QVariantMap savedProperties(const QString& prompt, const QFont& labelFont);
// The values found in a stored set; a value that is missing or of the wrong kind is skipped.
std::optional<QString> storedPrompt(const QVariantMap& bag);
std::optional<QFont> storedLabelFont(const QVariantMap& bag);

} // namespace vt::controls
