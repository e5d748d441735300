#pragma once
// "Data Curve Attributes": one curve of the log list at a time, its track,
// label, units, scale type, graph type, line and fill style (the two picker
// controls), samples per line, plot mode, colour and wrapping. Every change
// of curve, "Apply" and "OK" store the curve on show and write the log's
// curve properties at once (curve_attributes.h holds the rules).

#include <QColor>
#include <QDialog>

#include <cstdint>
#include <functional>
#include <string>

#include "curves/curve_attributes.h"
#include "wellfile/messages.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vt::controls {
class HatchPattern;
class LineStyles;
} // namespace vt::controls
namespace vt {
using namespace vt::controls;
} // namespace vt
namespace vt::curves {

// A curve's colour: the fixed palette of its extension, or the record's
// colour field (fromRecord), as the log draws it.
struct CurveColourChoice {
    QColor colour;
    bool fromRecord = true;
};
using CurveColourLookup =
    std::function<CurveColourChoice(const std::string& extension, std::int32_t colourField)>;

class CurveColourBox;

class DataCurveAttributes : public QDialog {
    Q_OBJECT
public:
    // `colours` is the log's colour lookup (without one, every curve takes
    // the record's colour).
    DataCurveAttributes(WellModel& model, MessageSink& sink, CurveColourLookup colours = {},
                        QWidget* parent = nullptr);

    // The common colour dialog (tests answer it): the colour chosen, or the
    // preset one when the user cancels.
    std::function<QColor(const QColor& preset)> chooseColour;
    // Prints the colour sample as a print job of its own.
    std::function<void(const QColor&)> printColourSample;

    // The controls, for tests and for the main window's habits.
    QComboBox* trackList() const { return track_; }
    QComboBox* curveList() const { return curve_; }
    QLineEdit* labelBox() const { return label_; }
    QLineEdit* unitsBox() const { return units_; }
    QComboBox* graphTypeList() const { return graphType_; }
    QComboBox* samplesList() const { return samples_; }
    QRadioButton* linearOption() const { return linear_; }
    QRadioButton* logarithmicOption() const { return logarithmic_; }
    QCheckBox* wrapBox() const { return wrap_; }
    QCheckBox* plotBox() const { return plot_; }
    QCheckBox* plotAnnotationBox() const { return plotAnnotation_; }
    QRadioButton* plotModeOption(int mode) const; // 1, 2, 3
    LineStyles* lineStylePicker() const { return lineStyle_; }
    HatchPattern* fillStylePicker() const { return fillStyle_; }
    QWidget* colourBox() const;
    QPushButton* okButton() const { return ok_; }
    QPushButton* applyButton() const { return apply_; }
    QPushButton* cancelButton() const { return cancel_; }
    // The log list position of the curve on show (0: none).
    int positionOnShow() const { return position_; }

    void pressApply();
    void pressOk();

signals:
    // A store chose the track grids (LoadGrid): logarithmic when true.
    void gridsChosen(bool leftLogarithmic, bool rightLogarithmic);
    // A store wrote the curve properties: the log is to be drawn again.
    void propertiesStored();

private:
    void fillChoices();
    void selectCurve(int item);
    void showCurve();
    bool storeCurve();
    AttributeForm formFromControls() const;
    void showColour();
    void colourDoubleClicked();
    void colourRightPressed();

    WellModel& model_;
    MessageSink& sink_;
    CurveColourLookup colours_;
    CurveChoiceList choices_;
    bool readWhole_ = true;
    int item_ = -1;
    int previousItem_ = -1;
    int position_ = 0;
    bool busy_ = false;
    bool lineTouched_ = false, fillTouched_ = false;
    bool lineShown_ = false, fillShown_ = false;

    QComboBox* track_ = nullptr;
    QComboBox* curve_ = nullptr;
    QRadioButton* linear_ = nullptr;
    QRadioButton* logarithmic_ = nullptr;
    QCheckBox* wrap_ = nullptr;
    QCheckBox* plotAnnotation_ = nullptr;
    QCheckBox* plot_ = nullptr;
    QLineEdit* label_ = nullptr;
    QLineEdit* units_ = nullptr;
    QComboBox* graphType_ = nullptr;
    LineStyles* lineStyle_ = nullptr;
    HatchPattern* fillStyle_ = nullptr;
    QComboBox* samples_ = nullptr;
    QRadioButton* modes_[3] = {};
    CurveColourBox* colour_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* apply_ = nullptr;
};

// Prints a line from (0.5, 0.5) to (1.5, 0.5) inches, 72 pixels wide, in the
// colour, on the default printer, as a print job of its own.
void printColourSampleJob(const QColor& colour);

} // namespace vt::curves

namespace vt {
using namespace vt::curves;
} // namespace vt
