/*
 * Builds the modal copy-target dialog: a combo of drives above a folder tree of the file system,
 * with Ok and Cancel. Choosing a drive roots the tree there and selects it. Clicking a folder
 * makes it the chosen path, and drive() maps that path back to the listed drive it lies on. The
 * last readable drive chosen is kept in a function-local static for the rest of the process, so
 * the next dialog opens on it.
 */
#include "archive/copy_to_drive_dialog.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStorageInfo>
#include <QTreeView>
#include <QVBoxLayout>

#include "widgets/qt_text.h"

namespace vt::archive {
namespace {

// The drive chosen last, for the next use of the dialog.
QString& rememberedDrive() {
    static QString drive;
    return drive;
}

QStringList driveList() {
    // Home and root always come first, so index 0 is the home folder. Mounts are added only under
    // the removable-media prefixes, each once.
    QStringList out{QDir::homePath(), QStringLiteral("/")};
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
        const QString root = v.rootPath();
        // Volumes that are invalid or not ready, and roots already listed, are skipped.
        if (!v.isValid() || !v.isReady() || out.contains(root)) continue;
        if (root.startsWith("/media/") || root.startsWith("/mnt/") || root.startsWith("/run/media/"))
            out << root;
    }
    return out;
}

} // namespace

CopyToDrive::CopyToDrive(MessageSink& sink, QWidget* parent) : QDialog(parent), sink_(sink) {
    setObjectName("CopyToDrive");
    setWindowTitle("Copy to drive");
    // No close box: the dialog ends by its buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);

    auto* frame = new QGroupBox("Copy backup to", this);
    frame->setObjectName("Frame1");
    drives_ = new QComboBox(frame);
    drives_->setObjectName("Drive1");
    drives_->addItems(driveList());
    model_ = new QFileSystemModel(this);
    model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    // The model starts at the file system root; driveChanged narrows the tree's root index to the
    // chosen drive.
    model_->setRootPath(QStringLiteral("/"));
    dirs_ = new QTreeView(frame);
    dirs_->setObjectName("Dir1");
    dirs_->setModel(model_);
    // Only the name column stays, and the filter above keeps the tree to folders.
    for (int c = 1; c < model_->columnCount(); ++c)
        dirs_->hideColumn(c);
    dirs_->header()->hide();
    auto* inner = new QVBoxLayout(frame);
    inner->addWidget(drives_);
    inner->addWidget(dirs_);

    ok_ = new QPushButton("Ok", this);
    ok_->setObjectName("Command1");
    ok_->setDefault(true);
    cancel_ = new QPushButton("Cancel", this);
    cancel_->setObjectName("Command2");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);
    resize(420, 380);

    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    // A click sets the chosen path directly, without setPath's expanding and scrolling.
    connect(dirs_, &QTreeView::clicked, this, [this](const QModelIndex& i) { path_ = model_->filePath(i); });
    connect(drives_, &QComboBox::currentIndexChanged, this, &CopyToDrive::driveChanged);

    // When the remembered drive is no longer listed, the first item (home) is used. driveChanged
    // is called by hand because setCurrentIndex on the already current index 0 emits no signal.
    const int remembered = drives_->findText(rememberedDrive());
    drives_->setCurrentIndex(remembered >= 0 ? remembered : 0);
    driveChanged(drives_->currentIndex());
}

void CopyToDrive::driveChanged(int index) {
    // An index of -1 arrives when the combo has no current item.
    if (index < 0) return;
    const QString drive = drives_->itemText(index);
    const QFileInfo info(drive);
    if (!info.isDir() || !info.isReadable()) {
        // The dialog stays usable: the user picks another drive.
        sink_.message(qt::toUtf8(drive) + " cannot be read: no medium or no permission.");
        return;
    }
    // Only a readable drive is remembered; after an unreadable one, the tree and the path keep the
    // previous drive.
    rememberedDrive() = drive;
    // The directory list shows the folders of the chosen drive.
    model_->setRootPath(drive);
    dirs_->setRootIndex(model_->index(drive));
    setPath(drive);
}

void CopyToDrive::setPath(const QString& folder) {
    // The path is normalised before it is stored, for example "/media/usb/./x/" becomes
    // "/media/usb/x", so drive() compares clean text.
    QString p = QDir::cleanPath(folder);
    path_ = p;
    const QModelIndex i = model_->index(p);
    dirs_->setCurrentIndex(i);
    dirs_->expand(i);
    dirs_->scrollTo(i);
}

std::filesystem::path CopyToDrive::path() const {
    QString p = path_;
    // Trailing slashes go, but a lone "/" stays as the root: "/media/usb//" gives "/media/usb".
    while (p.size() > 1 && p.endsWith('/'))
        p.chop(1);
    return qt::toPath(p);
}

QString CopyToDrive::drive() const {
    // The longest listed drive the folder lies on.
    QString best;
    for (int i = 0; i < drives_->count(); ++i) {
        const QString d = drives_->itemText(i);
        // The appended '/' keeps /media/usb from claiming /media/usb2/x. Example: the path
        // /media/usb/backup matches both "/" and "/media/usb", and the longer one, /media/usb, is
        // returned.
        const QString prefix = d.endsWith('/') ? d : d + '/';
        if ((path_ == d || path_.startsWith(prefix)) && d.size() > best.size()) best = d;
    }
    // "/" matches every absolute path, so the path itself comes back only when it is empty or
    // relative.
    return best.isEmpty() ? path_ : best;
}

} // namespace vt::archive
