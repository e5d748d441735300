#pragma once
// The fill-style picker: the prompt and a drop-down list of six hatch pictures.
// The selected position is the stored fill style itself (hatch_brushes.h turns
// it into a Qt brush when drawing).

#include <QFont>
#include <QImage>
#include <QString>
#include <QVariantMap>
#include <QWidget>

#if defined(FILLPICK_LIBRARY)
#define FILLPICK_EXPORT Q_DECL_EXPORT
#else
#define FILLPICK_EXPORT Q_DECL_IMPORT
#endif

namespace vt::controls {
class StylePicker;
} // namespace vt::controls
namespace vt {
using namespace vt::controls;
} // namespace vt
namespace vt::controls {

class FILLPICK_EXPORT HatchPattern : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Prompt READ Prompt WRITE setPrompt NOTIFY PromptChanged)
    Q_PROPERTY(int SelectedIndex READ SelectedIndex WRITE setSelectedIndex STORED false)
    Q_PROPERTY(QFont Font READ Font WRITE setLabelFont NOTIFY LabelFontChanged STORED false)
    Q_PROPERTY(QFont LabelFont READ Font WRITE setLabelFont NOTIFY LabelFontChanged DESIGNABLE false)

public:
    enum ctlHatchStyle { Horizontal = 0, Vertical = 1, ForwDiag = 2, BackDiag = 3, Cross = 4, DiagCross = 5 };
    Q_ENUM(ctlHatchStyle)

    static constexpr int kItemCount = 6;
    static constexpr const char* kControlId = "Fillpick.HatchPattern";

    explicit HatchPattern(QWidget* parent = nullptr);

    // The label's caption, "[text]" until the container sets it.
    QString Prompt() const;
    void setPrompt(const QString& text);

    // The selected position from 0, or -1 while nothing is selected (as after
    // creation: the container writes before it reads).
    int SelectedIndex() const;
    // Selects the item at index; refused (false, selection kept) outside 0 to 5.
    bool setSelectedIndex(int index);

    // The label's font.
    QFont Font() const;
    void setLabelFont(const QFont& font);

    // The persisted properties "Prompt" and "LabelFont", for the container to
    // store; restoring skips any that is missing or cannot be read.
    QVariantMap savedProperties() const;
    void restoreProperties(const QVariantMap& bag);

    // The 97 x 17 picture of a hatch style, black on white; a null image for a number outside 0 to 5.
    static QImage picture(int style);

    QSize sizeHint() const override;

signals:
    // The user picked an item of the list, with the mouse or the keys.
    void Click();
    void PromptChanged(const QString& prompt);
    void LabelFontChanged(const QFont& font);

private:
    controls::StylePicker* parts_; // a child of this widget
};

} // namespace vt::controls

// For a container that loads the library by name: a new HatchPattern when
// controlId is "Fillpick.HatchPattern", else null.
extern "C" FILLPICK_EXPORT QWidget* FillpickCreateControl(const char* controlId, QWidget* parent);

namespace vt {
using namespace vt::controls;
} // namespace vt
