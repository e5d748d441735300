#include "controls/picker/style_picker.h"

#include <QComboBox>
#include <QEvent>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QWidget>

#include <cmath>

namespace vt::controls {
namespace {

constexpr double kTwipsPerInch = 1440.0;
// The line picker's prompt ends this far before the list.
constexpr double kLabelGapTwips = 36.0;

// Points of a font, also for one given in pixels.
double pointsOf(const QFont& font, int dpi) {
    if (font.pointSizeF() > 0) return font.pointSizeF();
    return font.pixelSize() * 72.0 / dpi;
}

} // namespace

QImage drawPicture(const std::function<bool(int x, int y)>& ink) {
    QImage picture(kPictureWidth, kPictureHeight, QImage::Format_RGB888);
    picture.fill(Qt::white);
    for (int y = 0; y < kPictureHeight; ++y) {
        for (int x = 0; x < kPictureWidth; ++x) {
            if (ink(x, y)) picture.setPixel(x, y, qRgb(0, 0, 0));
        }
    }
    return picture;
}

StylePicker::StylePicker(QWidget& owner, const std::vector<QImage>& pictures, LabelPlacement placement,
                         std::function<void()> onClick)
    : QObject(&owner), owner_(owner), label_(new QLabel(QStringLiteral("[text]"), &owner)),
      list_(new QComboBox(&owner)), placement_(placement) {
    label_->setObjectName(QStringLiteral("lblPrompt"));
    list_->setObjectName(QStringLiteral("ImageCombo1"));
    list_->setIconSize(QSize(kPictureWidth, kPictureHeight));
    list_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    for (const QImage& picture : pictures) {
        // The same picture when the item is selected: a tinted sample would show another colour.
        const QPixmap pixmap = QPixmap::fromImage(picture);
        QIcon icon;
        icon.addPixmap(pixmap, QIcon::Normal);
        icon.addPixmap(pixmap, QIcon::Selected);
        list_->addItem(icon, QString());
    }
    list_->setCurrentIndex(-1);
    // activated comes only from the user (mouse or keys), never from select().
    QObject::connect(list_, &QComboBox::activated, this, [onClick = std::move(onClick)](int) { onClick(); });
    owner.setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    owner.installEventFilter(this);
    layOut();
}

int StylePicker::count() const {
    return list_->count();
}

int StylePicker::selected() const {
    return list_->currentIndex();
}

bool StylePicker::select(int index) {
    if (index < 0 || index >= list_->count()) return false;
    list_->setCurrentIndex(index);
    return true;
}

QString StylePicker::prompt() const {
    return label_->text();
}

bool StylePicker::setPrompt(const QString& text) {
    const bool changed = text != label_->text();
    label_->setText(text);
    layOut();
    return changed;
}

QFont StylePicker::labelFont() const {
    return label_->font();
}

bool StylePicker::setLabelFont(const QFont& font) {
    const bool changed = font != label_->font();
    label_->setFont(font);
    layOut();
    return changed;
}

int StylePicker::labelGap() const {
    if (placement_ == LabelPlacement::TopTouching) return 0;
    return int(std::lround(kLabelGapTwips * owner_.logicalDpiX() / kTwipsPerInch));
}

QSize StylePicker::sizeHint() const {
    const QSize list = list_->sizeHint();
    return {label_->sizeHint().width() + labelGap() + list.width(), list.height()};
}

void StylePicker::layOut() {
    // The list sits at the top, right-aligned, at its natural size; the control
    // is as high as the list, and the prompt ends left of the list, so a longer
    // prompt grows to the left.
    const QSize listSize = list_->sizeHint();
    const int listLeft = owner_.width() - listSize.width();
    list_->setGeometry(listLeft, 0, listSize.width(), listSize.height());
    owner_.setFixedHeight(listSize.height());

    const QSize labelSize = label_->sizeHint();
    int labelTop = 0;
    if (placement_ == LabelPlacement::CentredWithGap) {
        // Centred on the list, then raised by a quarter of the label's leading
        // (its height beyond the font's size), reckoned in whole twips.
        const int dpi = owner_.logicalDpiY();
        const double twipsPerPixel = kTwipsPerInch / dpi;
        const double listHeight = std::round(listSize.height() * twipsPerPixel);
        const double labelHeight = std::round(labelSize.height() * twipsPerPixel);
        const double fontHeight = std::round(pointsOf(label_->font(), dpi) * 20.0);
        const double top = (listHeight - labelHeight) / 2.0 - (labelHeight - fontHeight) / 4.0;
        labelTop = int(std::lround(top / twipsPerPixel));
    }
    label_->setGeometry(listLeft - labelGap() - labelSize.width(), labelTop, labelSize.width(),
                        labelSize.height());
}

bool StylePicker::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &owner_ && (event->type() == QEvent::Resize || event->type() == QEvent::FontChange ||
                               event->type() == QEvent::StyleChange)) {
        layOut();
    }
    return QObject::eventFilter(watched, event);
}

QVariantMap savedProperties(const QString& prompt, const QFont& labelFont) {
    return {{QString::fromLatin1(kPromptKey), prompt}, {QString::fromLatin1(kLabelFontKey), labelFont}};
}

std::optional<QString> storedPrompt(const QVariantMap& bag) {
    const QVariant value = bag.value(QString::fromLatin1(kPromptKey));
    if (value.typeId() != QMetaType::QString) return std::nullopt;
    return value.toString();
}

std::optional<QFont> storedLabelFont(const QVariantMap& bag) {
    const QVariant value = bag.value(QString::fromLatin1(kLabelFontKey));
    if (value.typeId() == QMetaType::QFont) return value.value<QFont>();
    // A settings file may hold the font as its text description.
    if (value.typeId() == QMetaType::QString) {
        QFont font;
        if (font.fromString(value.toString())) return font;
    }
    return std::nullopt;
}

} // namespace vt::controls
