/*
 * Shows a PDF manual in its own top-level window, page by page, as a rendered image inside a
 * scroll area, with First, Previous, Next and Last buttons, a page box and a zoom list. PdfPages
 * wraps Poppler; without VT_HAVE_POPPLER it reports no pages, so the window shows its
 * could-not-open text instead. loadManual, goToPage and showChapter go through open(), which loads
 * the file given by ensureManual, then through showPage(), which clamps the page number, and
 * render(), which draws the page and updates the controls. page_ counts from 1, and 0 means
 * nothing is shown. Showing the window and resizing it in fit-width mode render the page again.
 */
#include "mainscreen/manual_window.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#ifdef VT_HAVE_POPPLER
#include <poppler-qt6.h>
#endif

#include "mainscreen/manuals.h"
#include "wellfile/error_log.h"
#include "widgets/qt_text.h"

namespace vt::mainscreen {

namespace fs = std::filesystem;

// Opens a PDF and renders its pages.
class PdfPages {
public:
    // A locked document is dropped here, so it then counts as no document. Every query afterwards
    // answers as if no file were loaded: 0 pages, an empty size, -1 and a null image.
    explicit PdfPages(const fs::path& file) {
#ifdef VT_HAVE_POPPLER
        doc_ = Poppler::Document::load(qt::fromPath(file));
        if (doc_ && doc_->isLocked()) doc_.reset();
        if (doc_) {
            doc_->setRenderHint(Poppler::Document::Antialiasing);
            doc_->setRenderHint(Poppler::Document::TextAntialiasing);
        }
#else
        (void)file;
#endif
    }
    int count() const {
#ifdef VT_HAVE_POPPLER
        // 0 pages is what open() checks to decide the manual could not be opened.
        return doc_ ? doc_->numPages() : 0;
#else
        return 0;
#endif
    }
    // Page size in points (1/72 inch).
    QSizeF pageSize(int index) const {
#ifdef VT_HAVE_POPPLER
        // Indexes count from 0. A page Poppler cannot give, or a missing document, yields an empty
        // size, which render() treats as "cannot fit width".
        if (doc_)
            if (auto p = doc_->page(index)) return p->pageSizeF();
#endif
        (void)index;
        return {};
    }
    // The first page (from 0) whose text holds `text`, -1 for none.
    int find(const QString& text) const {
#ifdef VT_HAVE_POPPLER
        // An empty QRectF asks Poppler for the text of the whole page. The search stops at the
        // first page whose text contains the heading, so a contents page that repeats the heading
        // wins over the chapter itself.
        if (doc_)
            for (int i = 0; i < doc_->numPages(); ++i)
                if (auto p = doc_->page(i); p && p->text(QRectF()).contains(text, Qt::CaseInsensitive))
                    return i;
#endif
        (void)text;
        return -1;
    }
    QImage render(int index, double dpi) const {
#ifdef VT_HAVE_POPPLER
        // The same dpi is used both ways, so the page keeps its proportions. A page that cannot be
        // had gives a null image.
        if (doc_)
            if (auto p = doc_->page(index)) return p->renderToImage(dpi, dpi);
#endif
        (void)index;
        (void)dpi;
        return {};
    }

private:
#ifdef VT_HAVE_POPPLER
    std::unique_ptr<Poppler::Document> doc_;
#endif
};

ManualWindow::ManualWindow(fs::path programFolder, QWidget* parent)
    : QWidget(parent, Qt::Window), programFolder_(std::move(programFolder)) {
    setObjectName("VT_Manual");
    setWindowTitle("VT Manual");
    // Closing only hides the window, so the same object, with its document and current page, can
    // be shown again later.
    setAttribute(Qt::WA_DeleteOnClose, false);

    first_ = new QPushButton("First", this);
    prev_ = new QPushButton("Previous", this);
    next_ = new QPushButton("Next", this);
    last_ = new QPushButton("Last", this);
    close_ = new QPushButton("Close", this);
    close_->setObjectName("CloseButton");
    pageBox_ = new QSpinBox(this);
    pageBox_->setObjectName("PageNumber");
    // The upper limit is set by open() once the page count is known.
    pageBox_->setMinimum(1);
    pageLabel_ = new QLabel(this);
    zoom_ = new QComboBox(this);
    // The item data 0 stands for fit width; every other item carries its percentage, which
    // render() reads back.
    zoom_->addItem("Fit width", 0);
    for (int z : {50, 75, 100, 125, 150, 200})
        zoom_->addItem(QStringLiteral("%1 %").arg(z), z);
    zoom_->setCurrentIndex(0);

    auto* bar = new QHBoxLayout;
    bar->addWidget(first_);
    bar->addWidget(prev_);
    bar->addWidget(new QLabel("Page", this));
    bar->addWidget(pageBox_);
    bar->addWidget(pageLabel_);
    bar->addWidget(next_);
    bar->addWidget(last_);
    bar->addSpacing(20);
    bar->addWidget(zoom_);
    bar->addStretch(1);
    bar->addWidget(close_);

    picture_ = new QLabel(this);
    picture_->setObjectName("Pdf1");
    picture_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll_ = new QScrollArea(this);
    scroll_->setWidget(picture_);
    scroll_->setWidgetResizable(true);
    scroll_->setAlignment(Qt::AlignHCenter);
    scroll_->setBackgroundRole(QPalette::Dark);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(scroll_, 1);

    connect(first_, &QPushButton::clicked, this, [this] { showPage(1); });
    connect(prev_, &QPushButton::clicked, this, &ManualWindow::previousPage);
    connect(next_, &QPushButton::clicked, this, &ManualWindow::nextPage);
    connect(last_, &QPushButton::clicked, this, [this] { showPage(pageCount()); });
    // Changes made by render() are blocked, so this handler runs only when the user changes the
    // value; typing the page already shown renders nothing.
    connect(pageBox_, &QSpinBox::valueChanged, this, [this](int v) {
        if (v != page_) showPage(v);
    });
    connect(zoom_, &QComboBox::currentIndexChanged, this, [this] { render(); });
    connect(close_, &QPushButton::clicked, this, &QWidget::close);
}

ManualWindow::~ManualWindow() = default;

int ManualWindow::pageCount() const {
    // Stays 0 until open() has loaded a document with pages.
    return pdf_ ? pdf_->count() : 0;
}

QImage ManualWindow::pageImage() const {
    return image_;
}

// The window is first resized to three quarters of the available area, so that it has that size
// when it is un-maximised. The margins are a quarter inch at the sides and an eighth at top and
// bottom; at 96 dpi, half is 48, giving 24 and 12 pixels.
void ManualWindow::fitToScreen() {
    // The window fills the screen maximised, so the window manager keeps its
    // title bar and close box on screen; the layout keeps the page area about
    // half an inch (720 twips) short of it each way.
    QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    // Without any screen the size and state are left as they are.
    if (!s) return;
    resize(s->availableGeometry().size() * 3 / 4);
    setWindowState((windowState() & ~Qt::WindowFullScreen) | Qt::WindowMaximized);
    const int half = int(s->logicalDotsPerInch() / 2);
    layout()->setContentsMargins(half / 2, half / 4, half / 2, half / 4);
}

void ManualWindow::loadManual() {
    fitToScreen();
    open(VTHelp);
}

// Always opens the manual numbered 1, whatever was shown before; showPage clamps a page number
// that is out of range.
void ManualWindow::goToPage(int page) {
    fitToScreen();
    open(1);
    showPage(page);
}

// When there is no document or no page matches, this returns false and leaves the current page as
// it was.
bool ManualWindow::showChapter(const QString& heading) {
    const int index = pdf_ ? pdf_->find(heading) : -1;
    if (index < 0) return false;
    showPage(index + 1);
    return true;
}

// A new PdfPages replaces the previous one, so the previous document is released even when the new
// file fails to open.
void ManualWindow::open(int which) {
    file_ = ensureManual(programFolder_, which);
    pdf_ = std::make_unique<PdfPages>(file_);
    if (pageCount() == 0) {
        writeErrorLog("VT_Manual.Form_Load", 1, "Cannot open " + file_.string());
        image_ = QImage();
        page_ = 0;
        picture_->setPixmap(QPixmap());
        picture_->setText(QStringLiteral("The manual %1 could not be opened.").arg(qt::fromPath(file_)));
        pageLabel_->setText("of 0");
        // The navigation stays disabled until a later successful open, where render() enables each
        // control again according to the page.
        for (QWidget* w :
             {static_cast<QWidget*>(first_), static_cast<QWidget*>(prev_), static_cast<QWidget*>(next_),
              static_cast<QWidget*>(last_), static_cast<QWidget*>(pageBox_)})
            w->setEnabled(false);
        return;
    }
    pageBox_->setMaximum(pageCount());
    pageLabel_->setText(QStringLiteral("of %1").arg(pageCount()));
    page_ = 0;
    showPage(1);
}

void ManualWindow::showPage(int page) {
    if (pageCount() == 0) return;
    // The early return above is needed, because std::clamp with an upper bound of 0 below 1 is
    // undefined. With 7 pages, a request for 0 shows page 1 and a request for 9 shows page 7.
    page_ = std::clamp(page, 1, pageCount());
    render();
    // Each new page starts at its top.
    scroll_->verticalScrollBar()->setValue(0);
}

void ManualWindow::nextPage() {
    // On the last page, and likewise on the first page for previousPage, nothing happens.
    if (page_ < pageCount()) showPage(page_ + 1);
}

void ManualWindow::previousPage() {
    if (page_ > 1) showPage(page_ - 1);
}

void ManualWindow::render() {
    if (!pdf_ || page_ < 1) return;
    const QSizeF points = pdf_->pageSize(page_ - 1);
    const int z = zoom_->currentData().toInt();
    // A fixed zoom scales 96 dpi, so 150 % renders at 144 dpi. In fit-width mode with an empty
    // page size, the value stays at 96.
    double dpi = 96.0 * (z > 0 ? z : 100) / 100.0;
    if (z == 0 && points.width() > 0) {
        const int width = scroll_->viewport()->width() - 24;
        // Leaves 24 pixels of the viewport free, then limits the result to 30–144 dpi. For
        // example, a 595-point page in an 824-pixel viewport gives 800 × 72 / 595, about 96.8 dpi.
        dpi = std::clamp(width * 72.0 / points.width(), 30.0, 144.0);
    }
    image_ = pdf_->render(page_ - 1, dpi);
    picture_->setPixmap(QPixmap::fromImage(image_));
    // Blocking the box's signals keeps setValue from calling showPage and rendering again.
    const QSignalBlocker block(pageBox_);
    pageBox_->setValue(page_);
    first_->setEnabled(page_ > 1);
    prev_->setEnabled(page_ > 1);
    next_->setEnabled(page_ < pageCount());
    last_->setEnabled(page_ < pageCount());
    // Re-enables the page box after open() disabled it on a failed load.
    pageBox_->setEnabled(true);
}

void ManualWindow::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_Escape:
        // Escape only hides the window, since it is not deleted on close.
        close();
        return;
    case Qt::Key_PageDown:
    case Qt::Key_Right:
        nextPage();
        return;
    case Qt::Key_PageUp:
    case Qt::Key_Left:
        previousPage();
        return;
    case Qt::Key_Home:
        showPage(1);
        return;
    case Qt::Key_End:
        showPage(pageCount());
        return;
    default:
        QWidget::keyPressEvent(e);
    }
}

void ManualWindow::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // The page fits the width the layout gives it once the window is up.
    QTimer::singleShot(0, this, [this] { render(); });
}

void ManualWindow::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // Only fit width depends on the viewport's width; a fixed zoom keeps the image it already has.
    if (zoom_->currentData().toInt() == 0) render();
}

} // namespace vt::mainscreen
