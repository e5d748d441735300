#pragma once
// The manual window (form ManualWindow, "VT Manual"): fills the screen, keeping
// its title bar and close box, and shows one of the manuals of the program
// folder's manual folder page by page. Esc or "Close" closes it.

#include <QWidget>

#include <filesystem>
#include <memory>

class QLabel;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QComboBox;

namespace vt::mainscreen {

class PdfPages; // the PDF back end

class ManualWindow : public QWidget {
    Q_OBJECT
public:
    explicit ManualWindow(std::filesystem::path programFolder, QWidget* parent = nullptr);
    ~ManualWindow() override;

    // Which manual the window opens when loaded: 1, 2 or 3 (the viewer help sets 3).
    int VTHelp = 3;

    // Loading: sizes the window to the screen and opens manual VTHelp.
    void loadManual();
    // Opens manual 1 at `page` (counted from 1); the well properties dialog uses it.
    void goToPage(int page);
    // Shows the first page of the open manual holding `heading`; false (and
    // the page unchanged) when no page holds it.
    bool showChapter(const QString& heading);

    // The file shown, the page shown (from 1) and the page count; 0 pages when
    // the file could not be opened.
    const std::filesystem::path& file() const { return file_; }
    int page() const { return page_; }
    int pageCount() const;
    // The picture of the page shown (null when there is none).
    QImage pageImage() const;

    void nextPage();
    void previousPage();
    void showPage(int page);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void fitToScreen();
    void open(int which);
    void render();

    std::filesystem::path programFolder_;
    std::filesystem::path file_;
    std::unique_ptr<PdfPages> pdf_;
    int page_ = 0;
    QImage image_;
    QScrollArea* scroll_ = nullptr;
    QLabel* picture_ = nullptr;
    QLabel* pageLabel_ = nullptr;
    QSpinBox* pageBox_ = nullptr;
    QComboBox* zoom_ = nullptr;
    QPushButton* first_ = nullptr;
    QPushButton* prev_ = nullptr;
    QPushButton* next_ = nullptr;
    QPushButton* last_ = nullptr;
    QPushButton* close_ = nullptr;
};

} // namespace vt::mainscreen

namespace vt {
using namespace vt::mainscreen;
} // namespace vt
