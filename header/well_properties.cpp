/*
 * Builds and runs the well properties dialog: thirteen tabs of boxes, each tied by a Binding to a
 * text span in one of the three header records held in work_, a copy of the model's records.
 * showGroup writes record text into a group's boxes and remembers what they then show; storeGroup
 * writes back only boxes whose text changed since. Entry tabs (cores, sidewall cores, DSTs,
 * pressure points, runs) resolve their span from the current entry number on every call, so a
 * selector change stores the old entry before showing the new one. On OK the editor stores every
 * group and hands shownRecords_ and work_ to writeHeaderEdits.
 */
#include "header/well_properties.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "wellfile/error_log.h"
#include "wellfile/file_io.h"
#include "wellfile/program_folder.h"
#include "wellfile/text_fields.h"
#include "widgets/message_box_sink.h"
#include "widgets/qt_text.h"

namespace vt::header {

namespace {

QLabel* label(const QString& text) {
    return new QLabel(text);
}

// Lays the widgets out left to right with no margins and skips null entries. The trailing stretch
// keeps them at the left. dateRow turns it off for a date row that it nests inside a wider time
// row.
QWidget* row(std::initializer_list<QWidget*> widgets, bool stretch = true) {
    auto* w = new QWidget;
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    for (QWidget* x : widgets)
        if (x) l->addWidget(x);
    if (stretch) l->addStretch();
    return w;
}

// A tab whose rows are label / boxes pairs, scrolled when the window is small.
struct TabPage {
    // The scroll area is what becomes the tab. body is its resizable content, and column stacks
    // the forms and frames from top to bottom.
    QScrollArea* scroll = new QScrollArea;
    QWidget* body = new QWidget;
    QVBoxLayout* column = new QVBoxLayout(body);
    // The form that add() fills. frame() and newForm() replace it, so rows always go to the most
    // recently started form.
    QFormLayout* form = nullptr;

    TabPage() {
        scroll->setWidgetResizable(true);
        scroll->setWidget(body);
        newForm();
    }
    // With a parent (a group box), the form lays out that box, which frame() has already put into
    // the column. Without one, a fresh holder widget is appended to the column.
    void newForm(QWidget* parent = nullptr) {
        auto* holder = parent ? parent : new QWidget;
        form = new QFormLayout(holder);
        if (!parent) column->addWidget(holder);
    }
    void add(const QString& caption, QWidget* w) { form->addRow(caption, w); }
    // A framed group of its own rows; rows after it go below it.
    void frame(const QString& caption) {
        auto* box = new QGroupBox(caption);
        column->addWidget(box);
        newForm(box);
    }
    // The final stretch pushes all forms to the top of the scroll area.
    void end() { column->addStretch(); }
};

} // namespace

WellProperties::WellProperties(WellModel& model, WellPropertiesOptions options, QWidget* parent)
    : QDialog(parent), model_(model), options_(std::move(options)) {
    setWindowTitle("Well Properties");
    setObjectName("WellProperties");
    // The dialog's own message boxes, used whenever the options bring no sink.
    boxes_ = std::make_unique<MessageBoxSink>(this);
    shownRecords_ = headerRecordsOf(model_);
    work_ = shownRecords_;

    auto* layout = new QVBoxLayout(this);
    SSTab1 = new QTabWidget;
    SSTab1->setObjectName("SSTab1");
    layout->addWidget(SSTab1);
    buildTabs();

    auto* buttons = new QDialogButtonBox;
    auto* ok = buttons->addButton("OK", QDialogButtonBox::AcceptRole);
    auto* cancel = buttons->addButton("Cancel", QDialogButtonBox::RejectRole);
    // Enter in a box must not close the dialog half-filled.
    for (QPushButton* b : {ok, cancel}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    ok->setObjectName("OK");
    cancel->setObjectName("Cancel");
    connect(ok, &QPushButton::clicked, this, &WellProperties::acceptProperties);
    connect(cancel, &QPushButton::clicked, this, &WellProperties::cancelProperties);
    layout->addWidget(buttons);

    // Filling comes after every tab exists, because showAll also sets the radio buttons, the All
    // box and the log list that the tabs build.
    showAll();
    // The profile is applied after filling, so read-only boxes still show their texts. It locks or
    // disables every widget registered in inputs_.
    if (!options_.editor) setReadOnlyProfile();
    SSTab1->setCurrentIndex(0);
    resize(1000, 640);
}

WellProperties::~WellProperties() = default;

// --- Boxes and their fields ----------------------------------------------------

std::string WellProperties::rawText(const FieldRef& f) const {
    // Reads from work_, not from the model, so an entry shown again after a selector change shows
    // the edits already stored into work_.
    switch (f.rec) {
    case Rec::H:
        return getRawText(work_.header.raw, f.span);
    case Rec::V2:
        return getRawText(work_.v2.raw, f.span);
    case Rec::V3:
        return getRawText(work_.v3.raw, f.span);
    }
    return {};
}

// Edits go into work_ only. Nothing reaches the files or the model before acceptProperties.
void WellProperties::setField(const FieldRef& f, const std::string& text) {
    switch (f.rec) {
    case Rec::H:
        work_.header.setText(f.span, text);
        break;
    case Rec::V2:
        work_.v2.setText(f.span, text);
        break;
    case Rec::V3:
        work_.v3.setText(f.span, text);
        break;
    }
}

QLineEdit* WellProperties::makeBox(const QString& name, std::size_t width, bool numeric) {
    auto* box = new QLineEdit;
    box->setObjectName(name);
    // The maximum length is the field width, so typed text never runs past its span.
    box->setMaxLength(int(width));
    // Boxes of up to 12 characters get a fixed width of width+2 digit advances plus 12 pixels; a
    // 4-wide year box, for example, is six '0' widths plus 12. Wider boxes size with the layout.
    if (width <= 12) box->setFixedWidth(box->fontMetrics().horizontalAdvance('0') * int(width + 2) + 12);
    // Every box goes through the dialog's eventFilter, which selects its text on focus and, for
    // numeric boxes, filters typed characters.
    box->installEventFilter(this);
    inputs_.push_back(box);
    if (numeric) numericBoxes_.push_back(box);
    return box;
}

QComboBox* WellProperties::makeCombo(const QString& name, const std::vector<std::string_view>& items) {
    auto* box = new QComboBox;
    box->setObjectName(name);
    // Stored texts outside the list (older wellfiles, "YK") must still show.
    box->setEditable(true);
    // NoInsert keeps typed texts out of the item list. The typed text is still what the binding
    // reads back.
    box->setInsertPolicy(QComboBox::NoInsert);
    for (auto i : items)
        box->addItem(qt::fromUtf8(std::string(i)));
    box->setMinimumWidth(160);
    inputs_.push_back(box);
    return box;
}

// The field is a resolver, not a fixed span, so entry boxes find their span anew from the current
// entry number each time they are shown or stored.
void WellProperties::bindText(QLineEdit* box, int group, std::function<std::optional<FieldRef>()> field) {
    Binding b;
    b.group = group;
    b.field = std::move(field);
    b.read = [box] { return qt::toUtf8(box->text()); };
    // Stored bytes pass through cleanText before they are shown. What is read back is the box text
    // as the user left it.
    b.write = [box](const std::string& raw) { box->setText(qt::fromUtf8(cleanText(raw))); };
    bindings_.push_back(std::move(b));
}

void WellProperties::bindCombo(QComboBox* box, int group, std::function<std::optional<FieldRef>()> field,
                               std::string blankShowsAs) {
    Binding b;
    b.group = group;
    b.field = std::move(field);
    b.read = [box] { return qt::toUtf8(box->currentText()); };
    // An empty stored text shows as blankShowsAs; a blank well status, for example, shows
    // "Unknown". showGroup then records that caption as shown, so it is stored only if the user
    // changes it.
    b.write = [box, blankShowsAs](const std::string& raw) {
        std::string t = cleanText(raw);
        box->setEditText(qt::fromUtf8(t.empty() ? blankShowsAs : t));
    };
    bindings_.push_back(std::move(b));
}

// Adds two small arrow buttons named after the box with ".up" or ".down". Each click replaces the
// box text with spinText of its current text, so the record changes only when the group is stored.
QWidget* WellProperties::spinner(QLineEdit* box, SpinKind kind) {
    auto* w = new QWidget;
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    for (bool up : {true, false}) {
        auto* b = new QToolButton;
        b->setArrowType(up ? Qt::UpArrow : Qt::DownArrow);
        b->setObjectName(box->objectName() + (up ? ".up" : ".down"));
        b->setFixedSize(16, 11);
        connect(b, &QToolButton::clicked, this,
                [box, kind, up] { box->setText(qt::fromUtf8(spinText(kind, qt::toUtf8(box->text()), up))); });
        // The arrow buttons are registered as inputs, so the read-only profile disables them.
        inputs_.push_back(b);
        l->addWidget(b);
    }
    return w;
}

// One binding covers all boxes of a date. read joins them into the stored form and write splits
// the stored text by character position, so the field is compared and written as a whole.
QWidget* WellProperties::dateRow(const QString& name, FieldRef field, bool withTime) {
    QLineEdit* day = makeBox(name + ".day", 2, true);
    QLineEdit* month = makeBox(name + ".month", 2, true);
    QLineEdit* year = makeBox(name + ".year", 4, true);
    QLineEdit* hour = withTime ? makeBox(name + ".hour", 2, true) : nullptr;
    QLineEdit* minute = withTime ? makeBox(name + ".minute", 2, true) : nullptr;
    Binding b;
    b.field = [field] { return field; };
    if (withTime) {
        // joinDateTime gives one-digit parts a leading zero. This keeps the character positions
        // that splitDateTime reads back, so 5/3 is stored as 05/03.
        b.read = [=] {
            return joinDateTime({qt::toUtf8(day->text()), qt::toUtf8(month->text()), qt::toUtf8(year->text()),
                                 qt::toUtf8(hour->text()), qt::toUtf8(minute->text())});
        };
        b.write = [=](const std::string& raw) {
            const DateTimeParts p = splitDateTime(raw);
            day->setText(qt::fromUtf8(p.day));
            month->setText(qt::fromUtf8(p.month));
            year->setText(qt::fromUtf8(p.year));
            hour->setText(qt::fromUtf8(p.hour));
            minute->setText(qt::fromUtf8(p.minute));
        };
    } else {
        b.read = [=] {
            return joinDate({qt::toUtf8(day->text()), qt::toUtf8(month->text()), qt::toUtf8(year->text())});
        };
        b.write = [=](const std::string& raw) {
            const DateParts p = splitDate(raw);
            day->setText(qt::fromUtf8(p.day));
            month->setText(qt::fromUtf8(p.month));
            year->setText(qt::fromUtf8(p.year));
        };
    }
    bindings_.push_back(std::move(b));
    // The date row keeps its own stretch only when it stands alone. With a time, it is nested in
    // an outer row that ends with the stretch.
    QWidget* r = row({day, spinner(day, SpinKind::Day), month, spinner(month, SpinKind::Month), year,
                      spinner(year, SpinKind::Year)},
                     !withTime);
    if (!withTime) return r;
    return row({r, label("  hh:mm"), hour, spinner(hour, SpinKind::Hour), minute,
                spinner(minute, SpinKind::Minute)});
}

// --- The tabs ------------------------------------------------------------------

void WellProperties::buildTabs() {
    // The call order is the tab order. It must match the kWellPropertiesTabs indices each builder
    // uses and the manual page (40 plus the tab index) that F1 opens.
    addWellInfoTab();
    addWellInfoContTab();
    addServiceTab();
    addSampleDataTab();
    addGasDataTab();
    addSpudDateTab();
    addPersonnelTab();
    // Hole size and casing share one builder. Rows 1 to 5 come from a header grid and rows 6 to 8
    // from a second-record span list.
    addSizesTab("HoleSize", "Hole Size in:", hdr::HoleSizes, hdrv2::HoleSizes6to8, 7);
    addSizesTab("Casing", "Enter Casing in ", hdr::Casing, hdrv2::Casing6to8, 8);
    addMudTypeTab();
    addCoreSummaryTab();
    addDstTab();
    addWirelineTab();
}

// Gives a resolver that returns the same field on every call, for boxes whose span never depends
// on an entry number.
std::function<std::optional<WellProperties::FieldRef>()> WellProperties::fixedField(Rec rec, TextSpan span) {
    return [=]() -> std::optional<FieldRef> { return FieldRef{rec, span}; };
}

QLineEdit* WellProperties::fixedText(const QString& name, Rec rec, TextSpan span, bool numeric) {
    QLineEdit* b = makeBox(name, span.width, numeric);
    // Fixed boxes belong to the Static group, which is shown and stored together with all other
    // fixed fields.
    bindText(b, Static, fixedField(rec, span));
    return b;
}

QComboBox* WellProperties::ageCombo(const QString& name, TextSpan span) {
    QComboBox* b = makeCombo(name, std::vector<std::string_view>(kAges.begin(), kAges.end()));
    bindCombo(b, Static, fixedField(Rec::H, span));
    return b;
}

// Entry tabs: the boxes show the entry chosen in their "Select ... No." list.
QComboBox* WellProperties::entrySelector(const QString& name, int count, int group, int& current) {
    auto* box = new QComboBox;
    box->setObjectName(name);
    for (int i = 1; i <= count; ++i)
        box->addItem(QString::number(i));
    // current is captured by reference. It is one of the dialog's entry-number members, so it
    // lives as long as the connection.
    connect(box, &QComboBox::currentIndexChanged, this, [this, group, &current](int index) {
        // Index -1 means the list is empty, so there is no entry to show.
        if (index < 0) return;
        // The boxes go into the entry they showed before the next is shown.
        if (options_.editor) storeGroup(group);
        // The selector shows 1-based numbers, so index 0 is entry 1.
        current = index + 1;
        showGroup(group);
        // A new run can have another company and suite, so the log list is rebuilt and ticked from
        // the suite just shown.
        if (group == RunGroup) fillWirelineList(true);
    });
    return box;
}

QLineEdit* WellProperties::entryText(const QString& name, int group,
                                     std::function<std::optional<FieldRef>()> f, std::size_t width,
                                     bool numeric) {
    QLineEdit* b = makeBox(name, width, numeric);
    bindText(b, group, std::move(f));
    return b;
}

// Well Info: company, name, location and elevations, well type and comments.
void WellProperties::addWellInfoTab() {
    TabPage t;
    t.add("Company:", fixedText("Company", Rec::H, hdr::Company));
    t.add("WellName:", fixedText("WellName", Rec::H, hdr::WellName));
    // Picking a code from the list (textActivated, not typing) rewrites the province and country
    // boxes through applyRegionNames.
    region_ = makeCombo("Region", std::vector<std::string_view>(kRegionCodes.begin(), kRegionCodes.end()));
    region_->setMinimumWidth(110);
    bindCombo(region_, Static, fixedField(Rec::H, hdr::RegionCode));
    connect(region_, &QComboBox::textActivated, this, [this] { applyRegionNames(); });
    // The six first-form survey boxes take these widths. The second-form and lat/long boxes take
    // theirs from their spans.
    static constexpr std::size_t kFirstFormWidths[] = {4, 2, 2, 3, 2, 4};
    std::vector<QLineEdit*> first, second, lat;
    for (std::size_t i = 1; i <= 6; ++i) {
        QLineEdit* b = makeBox(QString("Survey1.%1").arg(i), kFirstFormWidths[i - 1], true);
        bindText(b, Static, fixedField(Rec::H, hdr::SurveyLocation1.at(i)));
        first.push_back(b);
        second.push_back(fixedText(QString("Survey2.%1").arg(i), Rec::H, hdr::SurveyLocation2.at(i)));
        lat.push_back(fixedText(QString("LatLong.%1").arg(i), Rec::H, hdr::LatLong.at(i), true));
    }
    t.add("Location:", row({region_, first[0], label("/"), first[1], label("-"), first[2], label("-"),
                            first[3], label("-"), first[4], label("W"), first[5]}));
    t.add("", row({second[0], label("-"), second[1], label("-"), second[2], label("/"), second[3], label("-"),
                   second[4], label("-"), second[5]}));
    t.add("Lat:", row({lat[0], label("\u00B0"), lat[1], label("'"), lat[2], label("\""), label("   Long:"),
                       lat[3], label("\u00B0"), lat[4], label("'"), lat[5], label("\"")}));
    t.add("Location", fixedText("Location", Rec::H, hdr::Location));
    province_ = fixedText("Province", Rec::H, hdr::Province);
    country_ = fixedText("Country", Rec::H, hdr::Country);
    t.add("Prov/State", province_);
    t.add("Country:", country_);
    t.add("Field:", fixedText("FieldName", Rec::H, hdr::FieldName));
    t.add("License:", fixedText("Licence", Rec::H, hdr::Licence));
    t.add("Unique Well Identifier:", fixedText("Uwi", Rec::H, hdr::Uwi));
    t.add("AFE:", fixedText("Afe", Rec::V2, hdrv2::AfeNumber));
    t.add("KB", row({fixedText("Kb", Rec::H, hdr::KbElevation, true), label("   K.B. - CSG"),
                     fixedText("KbCsg", Rec::H, hdr::KbToCasing, true)}));
    t.add("GL", row({fixedText("Gl", Rec::H, hdr::GroundElevation, true), label("   RT"),
                     fixedText("Rt", Rec::H, hdr::RotaryTable, true)}));
    t.add("Top Of Data", row({label("MD"), fixedText("TopOfData.md", Rec::H, hdr::TopOfData.at(0), true),
                              label("TVD"), fixedText("TopOfData.tvd", Rec::H, hdr::TopOfData.at(1), true)}));
    t.add("Top Of Samples",
          row({label("MD"), fixedText("TopOfSamples.md", Rec::H, hdr::TopOfSamples.at(0), true), label("TVD"),
               fixedText("TopOfSamples.tvd", Rec::H, hdr::TopOfSamples.at(1), true)}));
    wellType_ = fixedText("WellType", Rec::H, hdr::WellType);
    t.add("Well Type", wellType_);
    // Rows after this go inside the frame until newForm starts a form below it.
    t.frame("Well Type Click One");
    std::vector<QWidget*> radios;
    for (auto caption : kWellTypeOptions) {
        auto* r = new QRadioButton(qt::fromUtf8(std::string(caption)));
        r->setObjectName("WellTypeOption." + qt::fromUtf8(std::string(caption)));
        // The first three options copy their caption into the well type box, and Other empties it.
        // Only the box is bound, so the radios themselves are never stored.
        connect(r, &QRadioButton::clicked, this, [this, caption] {
            wellType_->setText(caption == "Other" ? QString() : qt::fromUtf8(std::string(caption)));
        });
        wellTypeOptions_.push_back(r);
        inputs_.push_back(r);
        radios.push_back(r);
    }
    t.add("", row({radios[0], radios[1], radios[2], radios[3]}));
    // Puts the comment rows back below the radio frame instead of inside it.
    t.newForm();
    for (std::size_t i = 0; i < 3; ++i)
        t.add("Comment", fixedText(QString("Comment.%1").arg(i + 1), Rec::V2, hdrv2::Comments.at(i)));
    t.end();
    SSTab1->addTab(t.scroll, qt::fromUtf8(std::string(kWellPropertiesTabs[0])));
}

// Well Info Cont.: sample quality, total depths, formations, status and coordinates.
void WellProperties::addWellInfoContTab() {
    TabPage t;
    t.frame("Sample Quality");
    for (int r = 0; r < 3; ++r) {
        // Row 1 comes from the header's SampleQuality1. Rows 2 and 3 come from the second record's
        // list at (r-1)*3+c, so row 3's quality is index 5.
        auto span = [&](int c) {
            return r == 0 ? hdr::SampleQuality1.at(std::size_t(c))
                          : hdrv2::SampleQualityRows.at(std::size_t((r - 1) * 3 + c));
        };
        const Rec rec = r == 0 ? Rec::H : Rec::V2;
        const QString n = QString("SampleQuality%1.").arg(r + 1);
        t.add("From:",
              row({fixedText(n + "from", rec, span(0), true), label("To:"),
                   fixedText(n + "to", rec, span(1), true), fixedText(n + "quality", rec, span(2))}));
    }
    t.newForm();
    t.add("Total Depth:",
          row({label("Samples M.D."), fixedText("TdSamples.md", Rec::H, hdr::TdSamples.at(0), true),
               label("TVD"), fixedText("TdSamples.tvd", Rec::H, hdr::TdSamples.at(1), true),
               label("   Logs M.D."), fixedText("TdLogs.md", Rec::H, hdr::TdLogs.at(0), true), label("TVD"),
               fixedText("TdLogs.tvd", Rec::H, hdr::TdLogs.at(1), true)}));
    t.add("Bottom Formation:",
          row({fixedText("BottomFormation", Rec::H, hdr::BottomFormation.at(0)), label("Age:"),
               ageCombo("BottomFormation.age", hdr::BottomFormation.at(1))}));
    for (std::size_t i = 0; i < 3; ++i)
        t.add(i == 0 ? "Producing Formation:" : "",
              row({fixedText(QString("Producing%1").arg(i + 1), Rec::H, hdr::ProducingFormations.at(i)),
                   label("Age:"),
                   ageCombo(QString("Producing%1.age").arg(i + 1), hdr::ProducingFormations.at(i + 3))}));
    QComboBox* status =
        makeCombo("WellStatus", std::vector<std::string_view>(kWellStatuses.begin(), kWellStatuses.end()));
    // A blank stored status shows as "Unknown" and stays blank on disk unless changed.
    bindCombo(status, Static, fixedField(Rec::H, hdr::WellStatus), "Unknown");
    t.add("Well Status:", status);
    t.add("Well Location Coordinates:", fixedText("SurfaceCoordinates.1", Rec::H, hdr::SurfaceCoordinates));
    t.add("", fixedText("SurfaceCoordinates.2", Rec::V2, hdrv2::SurfaceCoordinates2.at(0)));
    t.add("Bottom Hole Coordinates:",
          fixedText("BottomHoleCoordinates.1", Rec::H, hdr::BottomHoleCoordinates));
    t.add("", fixedText("BottomHoleCoordinates.2", Rec::V2, hdrv2::BottomHoleCoordinates2.at(0)));
    t.end();
    SSTab1->addTab(t.scroll, qt::fromUtf8(std::string(kWellPropertiesTabs[1])));
}

// Service: period 1 from, period 2 from, period 1 to, period 2 to.
void WellProperties::addServiceTab() {
    TabPage t;
    t.frame("Service");
    // Period p's from date is ServiceDates[p] and its to date is ServiceDates[p+2], so the list
    // holds both from dates first and then both to dates.
    for (int p = 0; p < 2; ++p)
        t.add(QString("Period %1").arg(p + 1),
              row({dateRow(QString("Service%1.from").arg(p + 1),
                           {Rec::H, hdr::ServiceDates.at(std::size_t(p))}, false),
                   label("to"),
                   dateRow(QString("Service%1.to").arg(p + 1),
                           {Rec::H, hdr::ServiceDates.at(std::size_t(p + 2))}, false)}));
    t.end();
    SSTab1->addTab(t.scroll, qt::fromUtf8(std::string(kWellPropertiesTabs[2])));
}

// Sample Data: six intervals of from, to and sampling interval; the first
// three in the header, the others in the third record.
void WellProperties::addSampleDataTab() {
    TabPage t;
    t.frame("Sample Data");
    for (int r = 0; r < 6; ++r) {
        std::vector<QLineEdit*> v;
        for (int c = 0; c < 3; ++c) {
            const std::size_t i = std::size_t(r * 3 + c);
            // Boxes 1 to 9 (rows 1 to 3) are in the header, and boxes 10 to 18 are in the third
            // record at i-9. Row 4's from box, i=9, is the first third-record span.
            const bool inHeader = i < 9;
            v.push_back(fixedText(QString("Sample.%1").arg(i + 1), inHeader ? Rec::H : Rec::V3,
                                  inHeader ? hdr::SampleIntervals.at(i) : hdrv3::SampleIntervals2.at(i - 9),
                                  true));
        }
        t.add(r == 0 ? "Depth Interval" : "",
              row({label("From:"), v[0], label("To:"), v[1], label("Interval:"), v[2]}));
    }
    t.end();
    SSTab1->addTab(t.scroll, qt::fromUtf8(std::string(kWellPropertiesTabs[3])));
}

// Gas Data
void WellProperties::addGasDataTab() {
    TabPage t;
    t.frame("Gas Data");
    // Row r's from and to boxes are GasIntervals 2r and 2r+1, named Gas.1 to Gas.6.
    for (std::size_t r = 0; r < 3; ++r)
        t.add(r == 0 ? "Depth Interval" : "",
              row({label("From:"),
                   fixedText(QString("Gas.%1").arg(r * 2 + 1), Rec::H, hdr::GasIntervals.at(r * 2), true),
                   label("To:"),
                   fixedText(QString("Gas.%1").arg(r * 2 + 2), Rec::H, hdr::GasIntervals.at(r * 2 + 1),
                             true)}));
    t.end();
    SSTab1->addTab(t.scroll, qt::fromUtf8(std::string(kWellPropertiesTabs[4])));
}

// Spud Date
void WellProperties::addSpudDateTab() {
    TabPage t;
    t.add("Spud Date", dateRow("SpudDate", {Rec::H, hdr::SpudDate}, true));
    t.add("T.D. Date", dateRow("TdDate", {Rec::H, hdr::TdDate}, true));
    t.end();
    SSTab1->addTab(t.scroll, qt::fromUtf8(std::string(kWellPropertiesTabs[5])));
}

// Personnel
void WellProperties::addPersonnelTab() {
    TabPage t;
    t.add("Consulting Firm", fixedText("ConsultingFirm", Rec::H, hdr::ConsultingFirm));
    t.frame("Personnel");
    for (int n = 1; n <= 4; ++n) {
        const auto p = hdr::personnel(n);
        const QString name = QString("Personnel%1.").arg(n);
        t.add(QString("%1)").arg(n), row({fixedText(name + "name", Rec::H, p.name), label("From"),
                                          fixedText(name + "from", Rec::H, p.from, true), label("To"),
                                          fixedText(name + "to", Rec::H, p.to, true)}));
    }
    // The All box has no binding. showAll and acceptProperties handle it directly through the
    // 16-bit flag at AllFlagOffset.
    allBox_ = new QCheckBox("All");
    allBox_->setObjectName("All");
    inputs_.push_back(allBox_);
    t.add("", allBox_);
    // The remarks go in a new form below the Personnel frame.
    t.newForm();
    t.add("Remarks", fixedText("PersonnelRemarks", Rec::H, hdr::PersonnelRemarks));
    t.end();
    SSTab1->addTab(t.scroll, qt::fromUtf8(std::string(kWellPropertiesTabs[6])));
}

// Hole Size and Casing: rows 1 to 5 in the header, 6 to 8 in the second record.
void WellProperties::addSizesTab(const QString& prefix, const QString& unitsCaption, TextSpan first5,
                                 TextSpan more, int tab) {
    // The units caption is taken once from the depth units at construction. The box is read-only,
    // not in inputs_ and not bound, so it is never stored.
    const std::string units = model_.header.depthUnits();
    TabPage t;
    auto* unitBox = new QLineEdit(qt::fromUtf8(sizeUnitsCaption(units)));
    unitBox->setObjectName(prefix + ".units");
    unitBox->setReadOnly(true);
    unitBox->setFixedWidth(60);
    t.add(unitsCaption, unitBox);
    for (int r = 1; r <= 8; ++r) {
        std::vector<QLineEdit*> v;
        for (int c = 0; c < 3; ++c) {
            // Names run like "HoleSize3.from" or "Casing8.to".
            const QString n = QString("%1%2.%3").arg(prefix).arg(r).arg(c == 0   ? "size"
                                                                        : c == 1 ? "from"
                                                                                 : "to");
            // Rows 6 to 8 index the second-record list at (r-6)*3+c, so row 8's to box is index 8.
            v.push_back(r <= 5 ? fixedText(n, Rec::H, hdr::grid(first5, r, c), true)
                               : fixedText(n, Rec::V2, more.at(std::size_t((r - 6) * 3 + c)), true));
        }
        t.add(r == 1 ? "Size" : "", row({v[0], label("Depth Interval  From:"), v[1], label("To:"), v[2]}));
    }
    t.end();
    SSTab1->addTab(t.scroll, qt::fromUtf8(std::string(kWellPropertiesTabs[std::size_t(tab)])));
}

// Mud Type
void WellProperties::addMudTypeTab() {
    TabPage t;
    t.add("Mud Company", fixedText("MudCompany", Rec::V2, hdrv2::MudCompany));
    for (int r = 1; r <= 3; ++r) {
        const QString n = QString("Mud%1.").arg(r);
        t.add("Mud Type",
              row({fixedText(n + "type", Rec::H, hdr::grid(hdr::Mud, r, 0)), label("Depth Interval  From:"),
                   fixedText(n + "from", Rec::H, hdr::grid(hdr::Mud, r, 1), true), label("To:"),
                   fixedText(n + "to", Rec::H, hdr::grid(hdr::Mud, r, 2), true)}));
    }
    t.end();
    SSTab1->addTab(t.scroll, qt::fromUtf8(std::string(kWellPropertiesTabs[9])));
}

// Core Summary: the cores, and the sidewall cores in their own frame.
void WellProperties::addCoreSummaryTab() {
    TabPage t;
    t.add("Select Core No.", entrySelector("CoreNo", 20, CoreGroup, core_));
    // Resolves core_ on each call, so every core box follows the selector's current entry.
    auto core = [this] { return hdr::core(core_); };
    QComboBox* type =
        makeCombo("CoreType", std::vector<std::string_view>(kCoreTypes.begin(), kCoreTypes.end()));
    bindCombo(type, CoreGroup, [core]() -> std::optional<FieldRef> { return FieldRef{Rec::H, core().type}; });
    t.add("Core Type", type);
    t.add("Formation:", entryText(
                            "CoreFormation", CoreGroup,
                            [core]() -> std::optional<FieldRef> {
                                return FieldRef{Rec::H, core().formation};
                            },
                            20));
    t.add("From", row({entryText(
                           "CoreFrom", CoreGroup,
                           [core]() -> std::optional<FieldRef> {
                               return FieldRef{Rec::H, core().from};
                           },
                           10, true),
                       label("To"),
                       entryText(
                           "CoreTo", CoreGroup,
                           [core]() -> std::optional<FieldRef> {
                               return FieldRef{Rec::H, core().to};
                           },
                           10, true)}));
    t.add("Cut:", row({entryText(
                           "CoreCut", CoreGroup,
                           [core]() -> std::optional<FieldRef> {
                               return FieldRef{Rec::H, core().cut};
                           },
                           5, true),
                       label("Recovered:"),
                       entryText(
                           "CoreRecovered", CoreGroup,
                           [core]() -> std::optional<FieldRef> {
                               return FieldRef{Rec::H, core().recovered};
                           },
                           5, true)}));
    for (int l = 0; l < 2; ++l)
        t.add(l == 0 ? "Comments" : "",
              entryText(
                  QString("CoreComment.%1").arg(l + 1), CoreGroup,
                  [this, l]() -> std::optional<FieldRef> {
                      const CoreCommentLines c = coreCommentLines(core_);
                      return FieldRef{Rec::V2, hdrv2::dstLine(c.block, l == 0 ? c.first : c.second)};
                  },
                  56));
    t.frame("Side Wall Cores");
    t.add("Select Side Wall Core No.", entrySelector("SidewallNo", 60, SidewallGroup, sidewall_));
    // Sidewall cores 1 to 20 are in the header, 21 to 40 in the second record and 41 to 60 in the
    // third, each renumbered from 1 at its record's offset. Core 45, for example, is entry 5 at
    // hdrv3::SidewallOffset.
    auto sw = [this]() -> std::pair<Rec, hdr::Sidewall> {
        if (sidewall_ <= 20) return {Rec::H, hdr::sidewallAt(hdr::SidewallOffset, sidewall_)};
        if (sidewall_ <= 40) return {Rec::V2, hdr::sidewallAt(hdrv2::SidewallOffset, sidewall_ - 20)};
        return {Rec::V3, hdr::sidewallAt(hdrv3::SidewallOffset, sidewall_ - 40)};
    };
    t.add("Formation:", entryText(
                            "SidewallFormation", SidewallGroup,
                            [sw]() -> std::optional<FieldRef> {
                                auto [rec, f] = sw();
                                return FieldRef{rec, f.formation};
                            },
                            20));
    t.add("Depth", entryText(
                       "SidewallDepth", SidewallGroup,
                       [sw]() -> std::optional<FieldRef> {
                           auto [rec, f] = sw();
                           return FieldRef{rec, f.depth};
                       },
                       7, true));
    // These two comment lines are fixed fields shared by all sidewall cores; they do not change
    // with the selector.
    for (std::size_t l = 0; l < 2; ++l)
        t.add(l == 0 ? "Comments" : "",
              fixedText(QString("SidewallComment.%1").arg(l + 1), Rec::V2, hdrv2::MoreComments.at(l)));
    t.end();
    SSTab1->addTab(t.scroll, qt::fromUtf8(std::string(kWellPropertiesTabs[10])));
}

// DST / pressure points.
void WellProperties::addDstTab() {
    const std::string units = model_.header.depthUnits();
    TabPage t;
    t.add("Select DST No.", entrySelector("DstNo", 10, DstGroup, dst_));
    auto d = [this] { return hdr::dst(dst_); };
    // Makes a resolver for one member span of the current DST through a pointer to member.
    // hf(&hdr::Dst::from) gives dst(dst_).from on every call.
    auto hf = [d](TextSpan hdr::Dst::*m) {
        return [d, m]() -> std::optional<FieldRef> { return FieldRef{Rec::H, d().*m}; };
    };
    auto v2line = [this](int l) {
        return [this, l]() -> std::optional<FieldRef> { return FieldRef{Rec::V2, hdrv2::dstLine(dst_, l)}; };
    };
    t.add("Company:", entryText("DstCompany", DstGroup, hf(&hdr::Dst::company), 40));
    t.add("Formation:", entryText("DstFormation", DstGroup, hf(&hdr::Dst::formation), 20));
    t.add("From", row({entryText("DstFrom", DstGroup, hf(&hdr::Dst::from), 10, true), label("To"),
                       entryText("DstTo", DstGroup, hf(&hdr::Dst::to), 10, true)}));
    t.add("Type:", entryText("DstType", DstGroup, hf(&hdr::Dst::type), 25));
    t.add("Flow:", entryText("DstFlow", DstGroup, hf(&hdr::Dst::flow), 56));
    t.add("", entryText("DstFlow.2", DstGroup, v2line(0), 56));
    t.add("", entryText("DstFlow.3", DstGroup, v2line(1), 56));
    t.add("Recovery:", entryText("DstRecovery", DstGroup, hf(&hdr::Dst::recovery), 56));
    t.add("", entryText("DstRecovery.2", DstGroup, v2line(5), 56));
    t.add("", entryText("DstRecovery.3", DstGroup, v2line(6), 56));
    t.frame("Pressure Points");
    t.add("Select Pressure Pt. No.", entrySelector("PressureNo", 60, PressureGroup, pressure_));
    auto pp = [this](TextSpan hdrv3::PressurePoint::*m) {
        return [this, m]() -> std::optional<FieldRef> {
            return FieldRef{Rec::V3, hdrv3::pressurePoint(pressure_).*m};
        };
    };
    // The pressure unit caption is fixed from the depth units read at construction.
    auto* unitLabel = label(qt::fromUtf8(pressureUnitsCaption(units)));
    unitLabel->setObjectName("PressureUnits");
    t.add("Depth", entryText("PressureDepth", PressureGroup, pp(&hdrv3::PressurePoint::depth), 10, true));
    t.add("Formation",
          entryText("PressureFormation", PressureGroup, pp(&hdrv3::PressurePoint::formation), 20));
    t.add("Pressure",
          row({entryText("Pressure", PressureGroup, pp(&hdrv3::PressurePoint::pressure), 10, true),
               unitLabel}));
    // Like the sidewall comments, these are fixed fields shared by all pressure points.
    for (std::size_t l = 0; l < 2; ++l)
        t.add(l == 0 ? "Comments" : "",
              fixedText(QString("PressureComment.%1").arg(l + 1), Rec::V3, hdrv3::PressureComments.at(l)));
    t.end();
    SSTab1->addTab(t.scroll, qt::fromUtf8(std::string(kWellPropertiesTabs[11])));
}

// Wireline Summary: the logging runs and the wireline company's log list.
void WellProperties::addWirelineTab() {
    TabPage t;
    t.add("Select Run No.", entrySelector("RunNo", 20, RunGroup, run_));
    auto lr = [this](TextSpan hdr::LoggingRun::*m) {
        return [this, m]() -> std::optional<FieldRef> { return FieldRef{Rec::H, hdr::loggingRun(run_).*m}; };
    };
    runCompany_ = makeCombo(
        "RunCompany", std::vector<std::string_view>(kWirelineCompanies.begin(), kWirelineCompanies.end()));
    // The company belongs to the run group, so it changes with the run selector.
    bindCombo(runCompany_, RunGroup, lr(&hdr::LoggingRun::company));
    // Choosing a company from the list reloads its log file and ticks the logs the current suite
    // already names.
    connect(runCompany_, &QComboBox::textActivated, this, [this] { fillWirelineList(true); });
    t.add("Company:", runCompany_);
    t.add("Interval:  From",
          row({entryText("RunFrom", RunGroup, lr(&hdr::LoggingRun::from), 10, true), label("To:"),
               entryText("RunTo", RunGroup, lr(&hdr::LoggingRun::to), 10, true)}));
    logList_ = new QListWidget;
    logList_->setObjectName("LogList");
    logList_->setMinimumHeight(160);
    inputs_.push_back(logList_);
    // A tick change rewrites the suite text. filling_ keeps the item changes made while the list
    // is being built from doing so.
    connect(logList_, &QListWidget::itemChanged, this, [this] {
        if (!filling_) rebuildSuite();
    });
    t.add("", logList_);
    runSuite_ = entryText("RunSuite", RunGroup, lr(&hdr::LoggingRun::suite), 56);
    t.add("Log Suite:", runSuite_);
    t.add("Remarks", entryText("RunRemarks", RunGroup, lr(&hdr::LoggingRun::remarks), 56));
    addCustomLog_ = new QPushButton("Add Custom Log");
    addCustomLog_->setObjectName("AddCustomLog");
    addCustomLog_->setAutoDefault(false);
    inputs_.push_back(addCustomLog_);
    connect(addCustomLog_, &QPushButton::clicked, this, &WellProperties::addCustomLog);
    t.add("", row({addCustomLog_}));
    t.end();
    SSTab1->addTab(t.scroll, qt::fromUtf8(std::string(kWellPropertiesTabs[12])));
}

// --- Showing and storing ---------------------------------------------------------

void WellProperties::showGroup(int group) {
    // Each binding writes its field's text from work_ into its box, then records what the box now
    // reads. storeGroup compares against this shown text rather than the raw bytes, since a box
    // may show text other than its bytes.
    for (Binding& b : bindings_) {
        if (b.group != group) continue;
        const auto f = b.field();
        // A resolver that yields no field leaves its box untouched.
        if (!f) continue;
        b.write(rawText(*f));
        b.shown = b.read();
    }
}

void WellProperties::storeGroup(int group) {
    for (Binding& b : bindings_) {
        if (b.group != group) continue;
        const auto f = b.field();
        if (!f) continue;
        // Only a box whose text the user changed reaches its field: a field
        // nobody touched keeps its bytes, zero-filled ones included.
        const std::string now = b.read();
        if (now == b.shown) continue;
        setField(*f, now);
        // Updating shown means a second store of the same text writes nothing again.
        b.shown = now;
    }
}

void WellProperties::showAll() {
    for (int g : {Static, CoreGroup, SidewallGroup, DstGroup, PressureGroup, RunGroup})
        showGroup(g);
    // The region code may overwrite the province and country texts that showGroup just put in.
    applyRegionNames();
    // The names a region code shows are what the boxes hold from now on;
    // only a further change is stored.
    for (Binding& b : bindings_)
        if (b.group == Static) b.shown = b.read();
    // Any nonzero flag ticks the box. The flag read here is kept so that OK writes it only on a
    // change.
    allShown_ = work_.header.int16(hdr::AllFlagOffset);
    allBox_->setChecked(allShown_ != 0);
    // A non-empty well type matching an option caption exactly selects that option. Any other
    // non-empty type selects the last option, Other, and an empty type selects none.
    const std::string type = qt::toUtf8(wellType_->text());
    for (QRadioButton* r : wellTypeOptions_)
        r->setChecked(!type.empty() && qt::toUtf8(r->text()) == type);
    if (!type.empty() && std::none_of(wellTypeOptions_.begin(), wellTypeOptions_.end(),
                                      [](QRadioButton* r) { return r->isChecked(); }))
        wellTypeOptions_.back()->setChecked(true);
    // Lists the current run company's logs, ticking those named in the suite.
    fillWirelineList(true);
}

// The region code drives both boxes. "USA", for example, keeps the typed state and sets the
// country, while an unknown code keeps both stored texts.
void WellProperties::applyRegionNames() {
    const RegionNames n = regionNames(qt::toUtf8(region_->currentText()), qt::toUtf8(province_->text()),
                                      qt::toUtf8(country_->text()));
    province_->setText(qt::fromUtf8(n.province));
    country_->setText(qt::fromUtf8(n.country));
}

void WellProperties::setReadOnlyProfile() {
    // Line edits stay enabled but read-only, so their text can still be selected. Every other
    // registered input is disabled. The entry selectors are not in inputs_, so a viewer can still
    // step through cores, DSTs, points and runs.
    for (QWidget* w : inputs_) {
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->setReadOnly(true);
        else
            w->setEnabled(false);
    }
}

void WellProperties::fillWirelineList(bool tickFromSuite) {
    filling_ = true;
    logList_->clear();
    listedLogs_.clear();
    // Stays false when the company has no log file name or the file is missing, and rebuildSuite
    // then leaves the suite alone.
    listedFromFile_ = false;
    const std::string file = companyLogFileName(qt::toUtf8(runCompany_->currentText()));
    if (!file.empty()) {
        std::optional<std::vector<WirelineLog>> logs;
        // A read failure is logged and then treated like a missing file.
        try {
            logs = readCompanyLogs(options_.programFolder / file);
        } catch (const std::exception& e) {
            writeErrorLog("WellProperties.Combo1_Click", 0, e.what());
        }
        if (!logs) {
            // The missing-file note is a plain item that cannot be ticked.
            logList_->addItem(qt::fromUtf8(file + " is missing."));
        } else {
            listedFromFile_ = true;
            listedLogs_ = *logs;
            const std::string suite = qt::toUtf8(runSuite_->text());
            for (const WirelineLog& log : listedLogs_) {
                auto* item = new QListWidgetItem(qt::fromUtf8(wirelineListText(log)), logList_);
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                // A log is ticked only when the suite names its abbreviation as a whole "-" token.
                // Suite "SGR-DT" ticks SGR and DT but not GR.
                item->setCheckState(tickFromSuite && logSuiteHas(suite, log.shorthand) ? Qt::Checked
                                                                                       : Qt::Unchecked);
            }
        }
    }
    // The button is touched only in the editor and is enabled only for a company with a log file.
    // In the read-only profile it stays disabled.
    if (addCustomLog_ && options_.editor) addCustomLog_->setEnabled(!file.empty());
    filling_ = false;
}

void WellProperties::rebuildSuite() {
    if (!listedFromFile_) return;
    std::vector<std::string> ticked;
    // Items and listedLogs_ are built in the same order, so item i is log i. The second bound
    // stops at the shorter of the two.
    for (int i = 0; i < logList_->count() && std::size_t(i) < listedLogs_.size(); ++i)
        if (logList_->item(i)->checkState() == Qt::Checked)
            ticked.push_back(listedLogs_[std::size_t(i)].shorthand);
    // The whole suite is replaced by the ticked abbreviations in list order joined by "-", e.g.
    // "GR-DT". Text typed into the suite that names no listed log is not kept.
    runSuite_->setText(qt::fromUtf8(logSuiteOf(ticked)));
}

void WellProperties::addCustomLog() {
    const std::string file = companyLogFileName(qt::toUtf8(runCompany_->currentText()));
    if (file.empty()) return;
    CustomLogQuestions q = options_.customLogQuestions;
    // Without injected questions, a plain input dialog asks. Cancelling it gives nothing, which
    // ends askCustomLog.
    if (!q.askText)
        q.askText = [this](const std::string& prompt,
                           const std::string& title) -> std::optional<std::string> {
            bool ok = false;
            QString t = QInputDialog::getText(this, qt::fromUtf8(title), qt::fromUtf8(prompt),
                                              QLineEdit::Normal, {}, &ok);
            if (!ok) return std::nullopt;
            return qt::toUtf8(t);
        };
    // askCustomLog keeps asking until the user confirms the log, or cancels, through the dialog's
    // sink.
    const auto log = askCustomLog(q, sink());
    if (!log) return;
    try {
        // The new log goes into the company's file in the program folder, not into the wellfile.
        appendCompanyLog(options_.programFolder / file, *log);
    } catch (const std::exception& e) {
        writeErrorLog("WellProperties.Command3_Click", 0, e.what());
        // The failure is logged and reported, and the list keeps its old contents.
        message("The log list " + file + " could not be written.");
        return;
    }
    // Reloading shows the new log. Ticks come from the suite, so it is unticked unless the suite
    // already names it.
    fillWirelineList(true);
}

MessageSink& WellProperties::sink() {
    // Messages go to the injected sink when there is one, else to the dialog's own message boxes.
    return options_.sink ? *options_.sink : *boxes_;
}

void WellProperties::message(const std::string& text) {
    sink().message(text);
}

void WellProperties::acceptProperties() {
    if (options_.editor) {
        // Every group is stored at its current entry. Entries shown earlier were already stored
        // when their selector moved.
        for (int g : {Static, CoreGroup, SidewallGroup, DstGroup, PressureGroup, RunGroup})
            storeGroup(g);
        // All is stored as -1 when ticked and 0 when not, and only when its ticked state changed.
        // An untouched stored nonzero value therefore keeps its bytes.
        const std::int16_t all = allBox_->isChecked() ? -1 : 0;
        if ((all != 0) != (allShown_ != 0)) work_.header.setInt16(hdr::AllFlagOffset, all);
        try {
            // Only bytes differing between shownRecords_ and work_ are laid over the files, and
            // the model follows them.
            writeHeaderEdits(model_, shownRecords_, work_);
        } catch (const std::exception& e) {
            writeErrorLog("WellProperties.OK_Click", 0, e.what());
            message("The well header could not be written:\n" + std::string(e.what()));
            // The dialog stays open with the edits in place, so the user can press OK again or
            // cancel.
            return;
        }
        // The written state becomes the base for any later write.
        shownRecords_ = work_;
    }
    // In the read-only profile OK closes at once, storing nothing.
    accept();
}

void WellProperties::cancelProperties() {
    // The edits in work_ are dropped; the model and the files were never touched.
    reject();
}

QLineEdit* WellProperties::lineEdit(const QString& name) const {
    // Finds a child by object name, giving null when there is none.
    return findChild<QLineEdit*>(name);
}
QComboBox* WellProperties::comboBox(const QString& name) const {
    return findChild<QComboBox*>(name);
}

void WellProperties::selectEntry(const QString& selector, int number) {
    // The number is 1-based, and an unknown selector or a number out of range does nothing. A real
    // index change fires the selector handler, which stores and shows just as a user's choice
    // would.
    if (QComboBox* box = comboBox(selector); box && number >= 1 && number <= box->count())
        box->setCurrentIndex(number - 1);
}

void WellProperties::keyPressEvent(QKeyEvent* e) {
    // F1 in any box reaches the dialog, as the boxes leave it to their parent.
    if (e->key() == Qt::Key_F1) {
        // The manual page is 40 plus the tab index, so the Casing tab (index 8) opens page 48.
        if (options_.openManual) options_.openManual(40 + SSTab1->currentIndex());
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool WellProperties::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    // Objects other than line edits pass straight on.
    if (!box) return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn) {
        // Entering a box selects its text, after the click has placed the cursor.
        QTimer::singleShot(0, box, [box] { box->selectAll(); });
    } else if (event->type() == QEvent::KeyPress &&
               std::find(numericBoxes_.begin(), numericBoxes_.end(), box) != numericBoxes_.end()) {
        // Only the first UTF-16 unit of the typed text is checked.
        const QString t = static_cast<QKeyEvent*>(event)->text();
        if (!t.isEmpty()) {
            const char32_t c = t.at(0).unicode();
            // Characters below 32, such as control keys, backspace and Enter, always pass. A
            // refused character is swallowed and the cursor moves to the end of the box.
            if (c >= 32 && !numericBoxAccepts(c)) {
                box->end(false);
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool showWellProperties(QWidget* parent, WellModel& model, bool editor,
                        std::function<void(int page)> openManual) {
    // Without an open wellfile no dialog is shown and the result is false.
    if (!model.isOpen()) return false;
    WellPropertiesOptions o;
    o.editor = editor;
    // The sink and the custom log questions are left empty, so the dialog uses its own message
    // boxes and input dialog.
    o.programFolder = programFolderPath();
    o.openManual = std::move(openManual);
    WellProperties dialog(model, std::move(o), parent);
    // True only when closed with OK, which in the editor happens only after the write succeeded.
    return dialog.exec() == QDialog::Accepted;
}

} // namespace vt::header
