#pragma once
// The small modal dialogs of depth-column item entry: the core dialog
// (EnterCore, three depths), the interval dialog (EnterDST, two depths; also
// the slide interval and the interval of a description), the formation top
// question and the choice of a camera picture file.

#include <QDialog>
#include <QString>

#include <filesystem>
#include <optional>

#include "wellfile/messages.h"

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace vt::mainscreen {

// The depths a dialog was closed with through OK.
struct CoreAnswer {
    double from = 0;
    double to = 0;
    double recovered = 0; // 0 when deleting
};
struct IntervalAnswer {
    double from = 0; // rounded to hundredths
    double to = 0;
};

class EnterCore : public QDialog {
    Q_OBJECT
public:
    EnterCore(MessageSink& sink, QWidget* parent = nullptr);

    // Caption "Enter Core" with Recovered enabled, or "Delete Core" without it;
    // the boxes show the values given.
    void prepare(bool deleting, double from = 0, double to = 0, double recovered = 0);

    // Shows the dialog modally: the depths when OK closed it, nothing on Cancel.
    std::optional<CoreAnswer> ask();

    QGroupBox* Frame1 = nullptr;
    QLineEdit* text1 = nullptr; // From
    QLineEdit* text2 = nullptr; // To
    QLineEdit* Text3 = nullptr; // Recovered
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void acceptItem();
    MessageSink& sink_;
    CoreAnswer answer_;
};

class EnterDST : public QDialog {
    Q_OBJECT
public:
    EnterDST(MessageSink& sink, QWidget* parent = nullptr);

    // The caller names the dialog and its frame ("Enter DST", "Enter Slide" /
    // "Enter Slide interval", "Litho Interval" / "Enter Interval").
    void prepare(const QString& caption, const QString& frameCaption, double from = 0, double to = 0);

    // Shows the dialog modally: the depths when OK closed it, nothing on Cancel.
    std::optional<IntervalAnswer> ask();

    QGroupBox* Frame1 = nullptr;
    QLineEdit* text1 = nullptr; // from
    QLineEdit* text2 = nullptr; // to
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void acceptItem();
    MessageSink& sink_;
    IntervalAnswer answer_;
};

// "Enter formation top abbreviation (5 characters)": the answer as typed, or
// nothing when cancelled.
std::optional<QString> askFormationTop(QWidget* parent, const QString& current);

// The picture file for "Insert Bitmap": a file dialog that opens in the
// wellfile's picture folder (or the wellfile's folder when it has none).
// Empty when cancelled.
std::filesystem::path choosePictureFile(QWidget* parent, const std::filesystem::path& wellDirectory);

// How a depth is shown in the dialogs' boxes ("1000", "1000.5").
QString depthBoxText(double depth);

} // namespace vt::mainscreen
