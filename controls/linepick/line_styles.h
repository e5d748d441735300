#pragma once
// The line-style picker: the prompt and a drop-down list of five line pictures.
// The selected position is the stored line style itself (pen_styles.h turns it
// into a Qt pen style when drawing).

#include <QFont>
#include <QImage>
#include <QString>
#include <QVariantMap>
#include <QWidget>

#if defined(LINEPICK_LIBRARY)
#define LINEPICK_EXPORT Q_DECL_EXPORT
#else
#define LINEPICK_EXPORT Q_DECL_IMPORT
#endif

namespace vt::controls {
class StylePicker;
} // namespace vt::controls
namespace vt {
using namespace vt::controls;
} // namespace vt
namespace vt::controls {

class LINEPICK_EXPORT LineStyles : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Prompt READ Prompt WRITE setPrompt NOTIFY PromptChanged)
    Q_PROPERTY(int SelectedIndex READ SelectedIndex WRITE setSelectedIndex STORED false)
    Q_PROPERTY(QFont Font READ Font WRITE setLabelFont NOTIFY LabelFontChanged STORED false)
    Q_PROPERTY(QFont LabelFont READ Font WRITE setLabelFont NOTIFY LabelFontChanged DESIGNABLE false)

public:
    enum ctlLineStyle { Solid = 0, Dash = 1, Dot = 2, DashDot = 3, DashDotDot = 4 };
    Q_ENUM(ctlLineStyle)

    static constexpr int kItemCount = 5;
    static constexpr const char* kControlId = "Linepick.LineStyles";

    explicit LineStyles(QWidget* parent = nullptr);

    // The label's caption, "[text]" until the container sets it.
    QString Prompt() const;
    void setPrompt(const QString& text);

    // The selected position from 0, or -1 while nothing is selected (as after
    // creation: the container writes before it reads).
    int SelectedIndex() const;
    // Selects the item at index; refused (false, selection kept) outside 0 to 4.
    bool setSelectedIndex(int index);

    // The label's font.
    QFont Font() const;
    void setLabelFont(const QFont& font);

    // The persisted properties "Prompt" and "LabelFont", for the container to
    // store; restoring skips any that is missing or cannot be read.
    QVariantMap savedProperties() const;
    void restoreProperties(const QVariantMap& bag);

    // The 97 x 17 picture of a line style, black on white; a null image for a number outside 0 to 4.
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

// For a container that loads the library by name: a new LineStyles when
// controlId is "Linepick.LineStyles", else null.
extern "C" LINEPICK_EXPORT QWidget* LinepickCreateControl(const char* controlId, QWidget* parent);

namespace vt {
using namespace vt::controls;
} // namespace vt
