#pragma once
// The log window: the picture of the open log with its vertical scroll bar
// (VScroll1). It keeps the window cache of depth records, lays the columns out
// at the log's scale and repaints them; the main window only hands it the
// model and tells it when the model changed.

#include <QWidget>

namespace vt {
struct WellModel;

class LogView : public QWidget {
    Q_OBJECT
public:
    explicit LogView(QWidget* parent = nullptr);
    ~LogView() override;

    // The model is owned by the main window; nullptr (or a closed model) shows no log.
    void setModel(WellModel* model);
    // Reloads the window cache at the model's scroll value and repaints
    // (after opening, creating or any change of the model).
    void reloadWindow();
    int scrollValue() const;
    void setScrollValue(int v);
    int visibleRows() const;

signals:
    // Text for the main window's status bar (the depth while the scroll box is dragged).
    void statusText(const QString& text);
    // A message the main window shows in a message box.
    void userMessage(const QString& text);
};

} // namespace vt
