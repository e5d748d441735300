/*
 * Runs the "Edit a New or Old File" window over an OpenNewOrOldFileLogic that holds all of its
 * state. The constructor builds the controls and wires each one to a lambda that passes the choice
 * to the logic and then redraws from it: fill* rebuilds the lists, and showState sets the enabled,
 * checked and text state. Call prepare before each showing: it sets the mode, activates the logic
 * against the model and clears opened_. pressApply runs the logic's apply into the model and emits
 * modelChanged when a log was opened. pressOk applies, then closes as accepted if any Apply since
 * prepare opened a log.
 */
#include "mainscreen/open_file_dialog.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStorageInfo>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

#include "curves/log_type_selection.h"
#include "widgets/qt_text.h"

namespace vt::mainscreen {
namespace {

// File systems that hold no user files and are not offered as drives.
bool isPseudoFileSystem(const QByteArray& type) {
    // Built once on first use; the file system type reported by QStorageInfo must match an entry
    // exactly.
    static const QList<QByteArray> kPseudo = {
        "proc",   "sysfs",       "devtmpfs", "devpts",  "cgroup",    "cgroup2", "tmpfs",    "securityfs",
        "pstore", "debugfs",     "tracefs",  "mqueue",  "hugetlbfs", "fusectl", "configfs", "bpf",
        "autofs", "binfmt_misc", "nsfs",     "overlay", "squashfs",  "ramfs",   "efivarfs"};
    return kPseudo.contains(type);
}

} // namespace

// The logic is built from the moved paths before the body runs, so the build, fill and showState
// steps below can already read its directory and options.
OpenNewOrOldFile::OpenNewOrOldFile(WellModel& model, MessageSink& sink, fs::path programFolder,
                                   fs::path startDirectory, QWidget* parent)
    : QDialog(parent), model_(model), sink_(sink),
      logic_(std::move(programFolder), std::move(startDirectory)) {
    setObjectName("OpenNewOrOldFile");
    setWindowTitle("Edit a New or Old File");
    // Only the real window makes the process's current directory follow the directory list; the
    // logic defaults to false so tests leave it alone.
    logic_.followProcessDirectory = true;
    // The default chooser shows the real log type dialog; setLogTypeChooser replaces it.
    chooser_ = [this](const LogPaths& p, CurveSet& s) { return showLogTypeSelection(p, s); };
    // Returns nothing when the box is cancelled; an accepted empty box returns an empty name,
    // which createProjectDirectory judges.
    askDirectoryName = [this]() -> std::optional<std::string> {
        bool ok = false;
        QString name = QInputDialog::getText(this, "VT", "Enter the name of the new directory",
                                             QLineEdit::Normal, QString(), &ok);
        if (!ok) return std::nullopt;
        return qt::toUtf8(name);
    };

    // Every build step must run before connectControls, which connects to the pointers these steps
    // set.
    QVBoxLayout* nav = buildNavigation();
    QHBoxLayout* frames = buildFrames();
    buildWellList();
    QHBoxLayout* buttons = buildButtons();
    auto* top = new QHBoxLayout;
    top->addLayout(nav, 1);
    top->addLayout(frames);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(new QLabel("Wells found in the subdirectories (UWI):", this));
    layout->addWidget(List1);
    layout->addLayout(buttons);

    connectControls();
    // The fills come before showState so the window is complete when its size is taken below.
    fillDrives();
    fillDirectories();
    fillWellList();
    showState();
    // The size is fixed at the hint of the filled window, so later refills cannot resize it.
    setFixedSize(sizeHint());
}

// The controls are made in the order of the dialog's tab chain: navigation,
// the option frames, the well list, the buttons.

// Navigation: drives, directories, the project directory button.
QVBoxLayout* OpenNewOrOldFile::buildNavigation() {
    drive1 = new QComboBox(this);
    drive1->setObjectName("Drive1");
    dir1 = new QListWidget(this);
    dir1->setObjectName("Dir1");
    dir1->setMinimumSize(230, 170);
    dir1->setIconSize(QSize(16, 16));
    DirPath = new QLabel(this);
    DirPath->setObjectName("DirPath");
    DirPath->setWordWrap(true);
    // Matches the directory list's minimum width, so a long path wraps instead of widening the
    // column.
    DirPath->setMaximumWidth(230);
    CreateDirButton = new QPushButton("Create a project directory", this);
    CreateDirButton->setObjectName("Command4");

    auto* nav = new QVBoxLayout;
    nav->addWidget(new QLabel("Drive:", this));
    nav->addWidget(drive1);
    nav->addWidget(new QLabel("Directory:", this));
    nav->addWidget(dir1, 1);
    nav->addWidget(DirPath);
    nav->addWidget(CreateDirButton);
    return nav;
}

// The frames of the options: index, depth range and units on the left, scale
// and log type on the right.
QHBoxLayout* OpenNewOrOldFile::buildFrames() {
    QGroupBox* indexFrame = buildIndexFrame();
    QGroupBox* rangeFrame = buildRangeFrame();
    QGroupBox* scaleFrame = buildScaleFrame();
    QGroupBox* typeFrame = buildTypeFrame();
    QGroupBox* unitsFrame = buildUnitsFrame();
    auto* left = new QVBoxLayout;
    left->addWidget(indexFrame);
    left->addWidget(rangeFrame);
    left->addWidget(unitsFrame);
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addWidget(scaleFrame);
    right->addWidget(typeFrame);
    right->addStretch(1);
    auto* frames = new QHBoxLayout;
    frames->addLayout(left);
    frames->addLayout(right);
    return frames;
}

QGroupBox* OpenNewOrOldFile::buildIndexFrame() {
    auto* indexFrame = new QGroupBox("Index on", this);
    UwiOption = new QRadioButton("UWI", indexFrame);
    UwiOption->setObjectName("OptionUWI");
    UwiOption->setChecked(true);
    // UWI is the only index, so it is shown checked but cannot be changed.
    UwiOption->setEnabled(false);
    (new QVBoxLayout(indexFrame))->addWidget(UwiOption);
    return indexFrame;
}

QGroupBox* OpenNewOrOldFile::buildRangeFrame() {
    auto* rangeFrame = new QGroupBox("Depth Range", this);
    rangeFrame->setObjectName("FrameDepthRange");
    FromText = new QLineEdit(rangeFrame);
    FromText->setObjectName("Text1");
    ToText = new QLineEdit(rangeFrame);
    ToText->setObjectName("Text2");
    for (QLineEdit* e : {FromText, ToText}) {
        e->setMaximumWidth(90);
        // Routes focus events to eventFilter, which selects the whole text on entry.
        e->installEventFilter(this);
    }
    auto* rangeLayout = new QGridLayout(rangeFrame);
    rangeLayout->addWidget(new QLabel("From:", rangeFrame), 0, 0);
    rangeLayout->addWidget(FromText, 0, 1);
    rangeLayout->addWidget(new QLabel("To:", rangeFrame), 1, 0);
    rangeLayout->addWidget(ToText, 1, 1);
    return rangeFrame;
}

QGroupBox* OpenNewOrOldFile::buildScaleFrame() {
    auto* scaleFrame = new QGroupBox("Scale", this);
    scaleFrame->setObjectName("FrameScale");
    auto* scaleLayout = new QVBoxLayout(scaleFrame);
    const char* scaleCaptions[4] = {"1:48 Core-25\"", "1:240 - 5\"", "1:600 - 2\"", "1:1200 - 1\""};
    auto* scaleGroup = new QButtonGroup(this);
    for (int i = 0; i < 4; ++i) {
        ScaleOption[std::size_t(i)] = new QRadioButton(scaleCaptions[i], scaleFrame);
        ScaleOption[std::size_t(i)]->setObjectName(
            QStringLiteral("OptionScale%1").arg(kScaleOptions[std::size_t(i)]));
        // Button id i indexes kScaleOptions, so idClicked's id maps straight to the scale value,
        // e.g. id 2 gives 600.
        scaleGroup->addButton(ScaleOption[std::size_t(i)], i);
        scaleLayout->addWidget(ScaleOption[std::size_t(i)]);
    }
    connect(scaleGroup, &QButtonGroup::idClicked, this, [this](int id) {
        logic_.chooseScale(kScaleOptions[std::size_t(id)]);
        // showState re-checks the buttons from logic_.scale(), so the checked button always shows
        // what the logic holds.
        showState();
    });
    return scaleFrame;
}

QGroupBox* OpenNewOrOldFile::buildTypeFrame() {
    auto* typeFrame = new QGroupBox("Log Type", this);
    typeFrame->setObjectName("FrameLogType");
    WellOption = new QRadioButton("Well", typeFrame);
    WellOption->setObjectName("OptionWell");
    CoreOption = new QRadioButton("Core", typeFrame);
    CoreOption->setObjectName("OptionCore");
    CoreNumber = new QComboBox(typeFrame);
    CoreNumber->setObjectName("Combo1");
    // Combo index i stands for core i + 1: 1..15 map to indexes 0..14, both here and in showState.
    for (int c = 1; c <= 15; ++c)
        CoreNumber->addItem(QString::number(c));
    auto* typeGroup = new QButtonGroup(this);
    typeGroup->addButton(WellOption);
    typeGroup->addButton(CoreOption);
    auto* typeLayout = new QGridLayout(typeFrame);
    typeLayout->addWidget(WellOption, 0, 0);
    typeLayout->addWidget(CoreOption, 1, 0);
    typeLayout->addWidget(CoreNumber, 1, 1);
    return typeFrame;
}

QGroupBox* OpenNewOrOldFile::buildUnitsFrame() {
    auto* unitsFrame = new QGroupBox("Units", this);
    unitsFrame->setObjectName("FrameUnits");
    MetersOption = new QRadioButton("Meters", unitsFrame);
    MetersOption->setObjectName("OptionMeters");
    FeetOption = new QRadioButton("Feet", unitsFrame);
    FeetOption->setObjectName("OptionFeet");
    auto* unitsGroup = new QButtonGroup(this);
    unitsGroup->addButton(MetersOption);
    unitsGroup->addButton(FeetOption);
    auto* unitsLayout = new QVBoxLayout(unitsFrame);
    unitsLayout->addWidget(MetersOption);
    unitsLayout->addWidget(FeetOption);
    return unitsFrame;
}

void OpenNewOrOldFile::buildWellList() {
    // The well list in a fixed-pitch font, one well a line.
    List1 = new QListWidget(this);
    List1->setObjectName("List1");
    // DejaVu Sans Mono comes with the program's packages; the system's fixed
    // font is the fallback (some report proportional metrics).
    QFont fixed("DejaVu Sans Mono");
    fixed.setStyleHint(QFont::TypeWriter);
    // If the named font resolves to one without fixed pitch, the system fixed font is used
    // instead.
    if (!QFontInfo(fixed).fixedPitch()) fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    List1->setFont(fixed);
    List1->setMinimumHeight(120);
    // Wide enough for 54 of the font's widest characters, so a well line is not cut.
    List1->setMinimumWidth(QFontMetrics(fixed).horizontalAdvance(QString(54, QChar('M'))));
}

QHBoxLayout* OpenNewOrOldFile::buildButtons() {
    OkButton = new QPushButton("OK", this);
    OkButton->setObjectName("Command1");
    // As the default button, OK is pressed by Enter.
    OkButton->setDefault(true);
    CancelButton = new QPushButton("Cancel", this);
    CancelButton->setObjectName("Command2");
    ApplyButton = new QPushButton("Apply", this);
    ApplyButton->setObjectName("Command3");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OkButton);
    buttons->addWidget(CancelButton);
    buttons->addWidget(ApplyButton);
    return buttons;
}

// Each control tells the logic what was chosen and shows its new state.
void OpenNewOrOldFile::connectControls() {
    connect(drive1, &QComboBox::activated, this, [this](int i) {
        // The directory list is refilled only when chooseDrive accepts the drive; the well list
        // and state are refreshed either way.
        if (logic_.chooseDrive(qt::toPath(drive1->itemData(i).toString()), sink_)) fillDirectories();
        fillWellList();
        showState();
    });
    connect(dir1, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        logic_.chooseDirectory(qt::toPath(item->data(Qt::UserRole).toString()));
        fillDirectories();
        fillWellList();
        showState();
    });
    connect(List1, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        // The row is an index into the logic's well list, because fillWellList adds exactly one
        // item for each line, in order.
        logic_.chooseWellLine(std::size_t(List1->row(item)));
        fillDirectories();
        showState();
    });
    connect(CreateDirButton, &QPushButton::clicked, this, &OpenNewOrOldFile::pressCreateDirectory);
    connect(WellOption, &QRadioButton::clicked, this, [this] {
        logic_.chooseLogKind(LogKind::Well);
        showState();
    });
    connect(CoreOption, &QRadioButton::clicked, this, [this] {
        logic_.chooseLogKind(LogKind::Core);
        showState();
    });
    connect(CoreNumber, &QComboBox::activated, this, [this](int i) {
        logic_.chooseCore(i + 1);
        showState();
    });
    connect(MetersOption, &QRadioButton::clicked, this, [this] {
        logic_.chooseUnits(DepthUnits::Meter);
        showState();
    });
    connect(FeetOption, &QRadioButton::clicked, this, [this] {
        logic_.chooseUnits(DepthUnits::Feet);
        showState();
    });
    // textEdited fires only on user edits, not on showState's setText, so refreshing cannot feed
    // text back into the logic.
    connect(FromText, &QLineEdit::textEdited, this, [this](const QString& t) {
        logic_.setFromText(qt::toUtf8(t));
        ApplyButton->setEnabled(logic_.applyEnabled());
    });
    connect(ToText, &QLineEdit::textEdited, this, [this](const QString& t) {
        logic_.setToText(qt::toUtf8(t));
        ApplyButton->setEnabled(logic_.applyEnabled());
    });
    connect(OkButton, &QPushButton::clicked, this, &OpenNewOrOldFile::pressOk);
    connect(CancelButton, &QPushButton::clicked, this, &OpenNewOrOldFile::reject);
    connect(ApplyButton, &QPushButton::clicked, this, &OpenNewOrOldFile::pressApply);
}

// The mode is set before activation so that activate and showState work in the new mode; opened_
// is cleared so OK's result covers only this showing.
void OpenNewOrOldFile::prepare(OpenDialogMode mode) {
    logic_.setMode(mode);
    logic_.activate(model_);
    opened_ = false;
    fillDrives();
    fillDirectories();
    fillWellList();
    showState();
}

void OpenNewOrOldFile::fillDrives() {
    const QString current = qt::fromPath(logic_.directory());
    drive1->clear();
    // Home is always the first drive, so it is the current item whenever no root below matches.
    drive1->addItem(QStringLiteral("Home (%1)").arg(QDir::homePath()), QDir::homePath());
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
        if (!v.isValid() || !v.isReady()) continue;
        // The root volume is kept even when its type is on the pseudo list.
        if (v.rootPath() != "/" && isPseudoFileSystem(v.fileSystemType())) continue;
        const QString name = v.displayName() == v.rootPath()
                                 ? v.rootPath()
                                 : QStringLiteral("%1 (%2)").arg(v.displayName(), v.rootPath());
        drive1->addItem(name, v.rootPath());
    }
    // The drive shown is the one that holds the directory (the longest root that is a prefix).
    int best = -1, bestLength = -1;
    // Chooses the longest root that contains the directory, e.g. for /home/u/wells both "/" and a
    // home of /home/u match and /home/u wins (7 characters against 1).
    for (int i = 0; i < drive1->count(); ++i) {
        const QString root = drive1->itemData(i).toString();
        // A '/' is added to the root before the prefix test, so a root of /home/u does not claim
        // /home/uv.
        const bool under = current == root || current.startsWith(root.endsWith('/') ? root : root + '/');
        if (under && root.size() > bestLength) {
            best = i;
            bestLength = int(root.size());
        }
    }
    if (best >= 0) drive1->setCurrentIndex(best);
}

// Lists the directory's ancestors from the root down, each indented two spaces more, then its
// visible subdirectories one level deeper, e.g. /data/wells gives "/", "  data", "    wells"
// (selected) and its children indented six spaces.
void OpenNewOrOldFile::fillDirectories() {
    dir1->clear();
    const fs::path dir = logic_.directory();
    if (dir.empty()) return;
    std::vector<fs::path> chain;
    for (fs::path p = dir; !p.empty(); p = p.parent_path()) {
        chain.push_back(p);
        // The root is its own parent, so the loop would never end without this stop; a relative
        // path instead ends when its parent becomes empty.
        if (p == p.parent_path()) break;
    }
    std::reverse(chain.begin(), chain.end());
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirIcon);
    int depth = 0;
    for (const auto& p : chain) {
        QString name = p == p.parent_path() ? qt::fromPath(p) : qt::fromPath(p.filename());
        auto* item = new QListWidgetItem(open, QString(depth * 2, ' ') + name, dir1);
        // The full path is kept in UserRole, which the itemClicked handler passes to
        // chooseDirectory.
        item->setData(Qt::UserRole, qt::fromPath(p));
        if (p == dir) dir1->setCurrentItem(item);
        ++depth;
    }
    std::vector<fs::path> children;
    std::error_code ec;
    // A read error ends the listing quietly with what was found so far; an entry whose type cannot
    // be read counts as not a directory.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_directory(ec)) continue;
        const std::string n = it->path().filename().string();
        // Names starting with a dot are hidden and not listed.
        if (!n.empty() && n[0] == '.') continue;
        children.push_back(it->path());
    }
    // Sorted by file name without regard to case, so "Wells" and "wells" sit together.
    std::sort(children.begin(), children.end(), [](const fs::path& a, const fs::path& b) {
        return qt::fromPath(a.filename()).compare(qt::fromPath(b.filename()), Qt::CaseInsensitive) < 0;
    });
    for (const auto& c : children) {
        auto* item = new QListWidgetItem(closed, QString(depth * 2, ' ') + qt::fromPath(c.filename()), dir1);
        item->setData(Qt::UserRole, qt::fromPath(c));
    }
    DirPath->setText(qt::fromPath(dir));
}

void OpenNewOrOldFile::fillWellList() {
    List1->clear();
    for (const auto& line : logic_.wellList())
        List1->addItem(qt::fromUtf8(line.text));
}

// The logic is the single source: every control's enabled, checked and text state is read back
// from it on each call.
void OpenNewOrOldFile::showState() {
    updating_ = true;
    setWindowTitle(logic_.title());
    CreateDirButton->setEnabled(logic_.createDirectoryEnabled());
    MetersOption->setEnabled(logic_.unitsEnabled());
    FeetOption->setEnabled(logic_.unitsEnabled());
    FromText->setEnabled(logic_.depthRangeEnabled());
    ToText->setEnabled(logic_.depthRangeEnabled());
    for (int i = 0; i < 4; ++i) {
        ScaleOption[std::size_t(i)]->setEnabled(logic_.scaleEnabled(i));
        ScaleOption[std::size_t(i)]->setChecked(kScaleOptions[std::size_t(i)] == logic_.scale());
    }
    WellOption->setChecked(logic_.logKind() == LogKind::Well);
    CoreOption->setChecked(logic_.logKind() == LogKind::Core);
    CoreNumber->setCurrentIndex(logic_.core() - 1);
    MetersOption->setChecked(logic_.units() == DepthUnits::Meter);
    FeetOption->setChecked(logic_.units() == DepthUnits::Feet);
    // Text is written only when it differs, so the cursor and selection in a box being edited are
    // kept.
    if (FromText->text() != qt::fromUtf8(logic_.fromText()))
        FromText->setText(qt::fromUtf8(logic_.fromText()));
    if (ToText->text() != qt::fromUtf8(logic_.toText())) ToText->setText(qt::fromUtf8(logic_.toText()));
    ApplyButton->setEnabled(logic_.applyEnabled());
    DirPath->setText(qt::fromPath(logic_.directory()));
    updating_ = false;
}

std::optional<LogTypeChecks> OpenNewOrOldFile::showLogTypeSelection(const LogPaths& paths, CurveSet& set) {
    // The selection runs in Collect mode on the new log's empty curve set.
    LogTypeSelection dlg(set, paths, LogTypeMode::Collect, sink_, this);
    const bool chosen = dlg.exec() == QDialog::Accepted;
    // If exit was asked in the log type selection, this dialog is rejected too, after which the
    // selection's answer is still returned.
    if (dlg.exitRequested()) QDialog::reject();
    // No selection means the logic's apply reports Cancelled.
    if (!chosen) return std::nullopt;
    return dlg.selection();
}

void OpenNewOrOldFile::pressApply() {
    using Outcome = OpenNewOrOldFileLogic::ApplyOutcome;
    lastOutcome_ = logic_.apply(model_, sink_, chooser_);
    // Only the three outcomes that leave a log open count; Refused, Cancelled and Failed leave the
    // model as it was.
    const bool opened = lastOutcome_ == Outcome::Opened || lastOutcome_ == Outcome::Created ||
                        lastOutcome_ == Outcome::OpenedExisting;
    // opened_ stays true once set, so a later failed Apply in the same showing does not undo an
    // earlier success.
    opened_ = opened_ || opened;
    // The window is redrawn before the signal, so it already shows the new state when the main
    // window reacts.
    showState();
    // A failed open leaves the open log as it was: nothing to show anew.
    if (opened) emit modelChanged();
}

void OpenNewOrOldFile::pressOk() {
    pressApply();
    // The dialog closes whatever this Apply returned; it is accepted if any Apply since prepare
    // opened a log.
    done(opened_ ? Accepted : Rejected);
}

void OpenNewOrOldFile::pressCreateDirectory() {
    // The mode check also applies when this is called directly rather than through the disabled
    // button.
    if (!logic_.createDirectoryEnabled()) return;
    // With no asker set, nothing is done.
    std::optional<std::string> name = askDirectoryName ? askDirectoryName() : std::nullopt;
    if (!name) return;
    logic_.createProjectDirectory(*name, sink_);
    fillDirectories();
    fillWellList();
    showState();
}

bool OpenNewOrOldFile::eventFilter(QObject* watched, QEvent* event) {
    // Entering a depth box selects its whole text.
    if (event->type() == QEvent::FocusIn)
        if (auto* edit = qobject_cast<QLineEdit*>(watched))
            QTimer::singleShot(0, edit, &QLineEdit::selectAll);
    // The base result is returned, so the focus event still reaches the line edit.
    return QDialog::eventFilter(watched, event);
}

} // namespace vt::mainscreen
