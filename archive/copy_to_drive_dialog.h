#pragma once
// The copy dialog (CopyToDrive, "Copy to drive"): where a finished backup is
// copied. Its "drive list" holds the user's home folder, the file system root
// and every mounted removable or network volume; its directory list shows the
// folders of the chosen drive. The chosen drive is remembered between uses.
// No close box: "Ok" or "Cancel" ends it, and exec() says which.

#include <QDialog>
#include <QString>

#include <filesystem>

#include "wellfile/messages.h"

class QComboBox;
class QFileSystemModel;
class QPushButton;
class QTreeView;

namespace vt::archive {

class CopyToDrive : public QDialog {
    Q_OBJECT
public:
    explicit CopyToDrive(MessageSink& sink, QWidget* parent = nullptr);

    // The chosen folder (the directory list's path, no trailing '/').
    std::filesystem::path path() const;
    // The drive the folder lies on, as the list shows it.
    QString drive() const;

    QComboBox* drive1() const { return drives_; }
    QTreeView* dir1() const { return dirs_; }
    void setPath(const QString& folder);

private:
    void driveChanged(int index);

    MessageSink& sink_;
    QComboBox* drives_;
    QTreeView* dirs_;
    QFileSystemModel* model_;
    QString path_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

} // namespace vt::archive

namespace vt {
using namespace vt::archive;
} // namespace vt
