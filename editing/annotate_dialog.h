#pragma once
// "Annotation details" (AnnotateDialog): the annotations of the wellfile it was
// opened for, listed by curve and sorted by start depth; "Add", "Delete" and
// "Apply" change the dialog's collection, "OK" writes Annot.txt, "Cancel" and
// the close box drop the edits. Modeless; it closes when another wellfile is
// opened, so it never writes one well's annotations into another's file.

#include <QDialog>

#include <filesystem>
#include <vector>

#include "editing/annotations.h"
#include "wellfile/messages.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace vt::editing {

class AnnotateDialog : public QDialog {
    Q_OBJECT
public:
    AnnotateDialog(const std::filesystem::path& wellDirectory, MessageSink& sink, QWidget* parent = nullptr);

    const std::filesystem::path& wellDirectory() const { return wellDirectory_; }
    const AnnotationList& collection() const { return annotations_; }

    QListWidget* lstAllAnnot() const { return list_; }
    QComboBox* cmbCurve() const { return curve_; }
    QComboBox* cmbAnnotationType() const { return type_; }
    QLineEdit* txtFrom() const { return from_; }
    QLineEdit* txtTo() const { return to_; }
    QLineEdit* txtBase() const { return base_; }
    QLineEdit* txtTop() const { return top_; }
    QPushButton* button(const QString& caption) const;

    void pressAdd();
    void pressDelete();
    void pressApply();
    void pressOk();
    // Shows the annotation of the selected row in the boxes.
    void showSelected();

public slots:
    // A wellfile was opened: the dialog closes unless it is the one it edits.
    void logOpened(const std::filesystem::path& wellDirectory);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int r) override;

private:
    void refresh();
    void chooseType(int index);
    bool completeEntry() const;
    void fillFromBoxes(Annotation& a) const;

    std::filesystem::path wellDirectory_;
    MessageSink& sink_;
    AnnotationList annotations_;
    std::vector<int> rows_; // collection position (from 1) of each list row
    QListWidget* list_ = nullptr;
    QComboBox* curve_ = nullptr;
    QComboBox* type_ = nullptr;
    QLineEdit* from_ = nullptr;
    QLineEdit* to_ = nullptr;
    QLineEdit* base_ = nullptr;
    QLineEdit* top_ = nullptr;
    QList<QPushButton*> buttons_;
};

} // namespace vt::editing
