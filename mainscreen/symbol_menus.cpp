/*
 * Builds the symbol menus under a given menu and keeps their ticks in step with a SymbolTools
 * object held by reference, which must outlive this object. The constructor adds the hints toggle,
 * one submenu per symbol family (the two depth families go under a depth column submenu) and each
 * family's tool, tool-family and delete items, and records every action in maps keyed by family
 * and code. Triggered items emit a signal and then call showTools, which reads the tools again and
 * re-ticks the checkable items. setBitmaps later gives items their pictures as icons, and the
 * shared proxy style then draws those items as framed pictures with a tick of its own instead of
 * captions.
 */
#include "mainscreen/symbol_menus.h"
#include "mainscreen/commands.h"
#include "widgets/qt_text.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>

namespace vt::mainscreen {
namespace {

// A menu item that carries a symbol picture as its icon shows the picture at
// its own size in place of the caption (a plain menu icon would be squeezed
// into a 16 pixel square), with a tick in front while it is the current tool.
class SymbolMenuStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    // The picture's natural size is the first size the icon reports; an icon built from one pixmap
    // reports just that pixmap's size, and an icon with no sizes gives an invalid QSize.
    static QSize pictureSize(const QStyleOptionMenuItem& mi) {
        const auto sizes = mi.icon.availableSizes();
        return sizes.isEmpty() ? QSize() : sizes.first();
    }
    // Width of the tick column at the left of a row, shared by drawing and sizing so both agree.
    // For example a 24 pixel row gives int(18.96) = 18, and with maxIconWidth at most 21 the
    // column is 21 pixels wide.
    static int checkColumn(const QStyleOptionMenuItem& mi, int height) {
        return qMax(int(height * 0.79), qMax(mi.maxIconWidth, 21));
    }

    // Draws the row in two passes: the base style first paints background, highlight, caption and
    // submenu arrow from a copy stripped of icon and check state, then this code paints its own
    // tick and, for picture items, the framed picture over it.
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        const auto* mi = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        // Separators and rows that have neither a picture nor a check box are left wholly to the
        // base style.
        if (element != CE_MenuItem || !mi || mi->menuItemType == QStyleOptionMenuItem::Separator ||
            (mi->icon.isNull() && mi->checkType == QStyleOptionMenuItem::NotCheckable)) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        // Ticks are drawn alike for picture items and text items (no empty boxes).
        const bool picture = !mi->icon.isNull();
        // Clearing the check state stops the base style from drawing its own check box; clearing
        // the text of picture items stops the caption from showing under the picture.
        QStyleOptionMenuItem plain = *mi;
        plain.icon = QIcon();
        if (picture) plain.text.clear();
        plain.checkType = QStyleOptionMenuItem::NotCheckable;
        plain.checked = false;
        QProxyStyle::drawControl(element, &plain, painter, widget);

        const QRect r = mi->rect;
        const int col = checkColumn(*mi, r.height());
        const bool selected = mi->state & State_Selected;
        const bool enabled = mi->state & State_Enabled;
        // The tick and the frame share one ink colour, so they stay readable on a highlighted row
        // and fade on a disabled one.
        const QColor ink = mi->palette.color(enabled ? QPalette::Active : QPalette::Disabled,
                                             selected ? QPalette::HighlightedText : QPalette::Text);
        painter->save();
        if (mi->checkType != QStyleOptionMenuItem::NotCheckable && mi->checked) {
            painter->setRenderHint(QPainter::Antialiasing);
            painter->setPen(QPen(ink, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            // The tick sits centred in the check column, one pixel to the right: with a 21 pixel
            // column it is centred 11.5 pixels from the row's left edge.
            const QPointF c(r.left() + col / 2.0 + 1, r.center().y() + 0.5);
            QPainterPath tick;
            tick.moveTo(c.x() - 4, c.y());
            tick.lineTo(c.x() - 1.5, c.y() + 3);
            tick.lineTo(c.x() + 4, c.y() - 4);
            painter->drawPath(tick);
        }
        // Text items only needed the tick; the saved painter state must still be restored before
        // leaving.
        if (!picture) {
            painter->restore();
            return;
        }
        const QSize size = pictureSize(*mi);
        // A disabled item gets the icon's disabled rendering, so an unavailable symbol looks
        // greyed.
        const QPixmap pm = mi->icon.pixmap(size, enabled ? QIcon::Normal : QIcon::Disabled);
        // The picture starts 6 pixels past the tick column and is centred vertically in the row.
        const QPoint at(r.left() + col + 6, r.top() + (r.height() - size.height()) / 2);
        // A thin frame keeps the white parts of a picture apart from a highlighted row.
        painter->setPen(QPen(selected ? ink : mi->palette.color(QPalette::Mid), 1));
        painter->setBrush(Qt::NoBrush);
        // The frame starts one pixel up and left of the picture and is one pixel larger, so its
        // one pixel line runs just outside the picture on every side.
        painter->drawRect(QRect(at - QPoint(1, 1), size + QSize(1, 1)));
        painter->drawPixmap(at, pm);
        painter->restore();
    }

    // Makes a picture row as wide as its picture instead of its caption; items without a picture
    // keep the base size.
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                           const QWidget* widget) const override {
        const auto* mi = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        if (type != CT_MenuItem || !mi || mi->icon.isNull() ||
            mi->menuItemType == QStyleOptionMenuItem::Separator)
            return QProxyStyle::sizeFromContents(type, option, contents, widget);
        const QSize pic = pictureSize(*mi);
        QStyleOptionMenuItem plain = *mi;
        plain.icon = QIcon();
        plain.text.clear();
        // The base height is measured without icon or text, giving the style's minimum row height.
        QSize base = QProxyStyle::sizeFromContents(type, &plain, QSize(0, contents.height()), widget);
        // For example a 40 by 16 picture with a base height of 22 gives max(22, 24) = 24, a 21
        // pixel tick column and a width of 21 + 6 + 40 + 12 = 79; a submenu adds 24 instead of 12
        // to leave room for its arrow, and no row is narrower than 60.
        const int height = qMax(base.height(), pic.height() + 8);
        const int arrow = mi->menuItemType == QStyleOptionMenuItem::SubMenu ? 24 : 12;
        const int width = checkColumn(*mi, height) + 6 + pic.width() + arrow;
        return QSize(qMax(width, 60), height);
    }
};

// One row of the Tool Family submenu: the family it chooses, the suffix of its object name and the
// caption shown.
struct ToolFamilyItem {
    ToolFamily family;
    const char* suffix;
    const char* caption;
};
constexpr ToolFamilyItem kToolFamilyItems[] = {
    {ToolFamily::Lithology, "Lithology", "Lithology"},
    {ToolFamily::Accessories, "Min", "Accessories"},
    {ToolFamily::StringersTexture, "String", "Stringers + Texture"},
    {ToolFamily::Fossil, "Foss", "Fossil"},
};

// One style for every symbol menu of the run. A style must outlive every
// widget it is set on, so it belongs to the application and goes with it.
QStyle* symbolMenuStyle() {
    // The QPointer turns null once the application deletes the style, so a later call creates a
    // fresh one instead of returning a dangling pointer.
    static QPointer<QStyle> style;
    if (!style) {
        style = new SymbolMenuStyle;
        style->setParent(QCoreApplication::instance());
    }
    return style;
}

} // namespace

// Only menus given style_ draw pictures; each family menu and the depth column menu set it
// themselves, since a submenu is a widget of its own.
SymbolMenus::SymbolMenus(QMenu* symbols, const SymbolTools& tools, QObject* parent)
    : QObject(parent), tools_(tools), style_(symbolMenuStyle()) {
    symbols->setStyle(style_);
    hints_ = symbols->addAction(qt::fromUtf8(kSymbolHintsCaption));
    hints_->setObjectName(symbolMenuNames::hints());
    hints_->setCheckable(true);
    // The hints item is ticked before its signal is connected, so its starting state does not emit
    // hintsToggled.
    hints_->setChecked(true);
    connect(hints_, &QAction::toggled, this, &SymbolMenus::hintsToggled);

    for (SymbolFamily f : allSymbolFamilies()) {
        // The two depth families are skipped here and built under the depth column submenu below.
        if (f == SymbolFamily::DepthLeft || f == SymbolFamily::DepthRight) continue;
        addFamilyMenu(symbols, f);
    }
    depthColumn_ = symbols->addMenu(qt::fromUtf8(kDepthColumnCaption));
    depthColumn_->setObjectName(symbolMenuNames::depthColumn());
    depthColumn_->setStyle(style_);
    addFamilyMenu(depthColumn_, SymbolFamily::DepthLeft);
    addFamilyMenu(depthColumn_, SymbolFamily::DepthRight);
    // Ticks the current tools once every item exists.
    showTools();
}

SymbolMenus::~SymbolMenus() = default;

// Adds one checkable tool item and records it under (family, code); a repeated pair leaves the map
// pointing at the later action.
QAction* SymbolMenus::addToolItem(QMenu* menu, SymbolFamily family, const SymbolEntry& e) {
    QAction* a = menu->addAction(qt::fromUtf8(e.caption));
    a->setObjectName(qt::fromUtf8(e.menuItem));
    a->setCheckable(true);
    // Falls back to the caption when the entry has no name.
    a->setToolTip(qt::fromUtf8(e.name.empty() ? e.caption : e.name));
    // Invisible entries are still built and recorded, so item() finds them, but they can neither
    // be seen nor triggered.
    if (!e.visible) {
        a->setVisible(false);
        a->setEnabled(false);
    }
    const int code = e.code;
    // After emitting the choice, showTools re-ticks every item from the tools, which also clears
    // the tick of whatever was current before.
    connect(a, &QAction::triggered, this, [this, family, code] {
        emit toolChosen(family, code);
        showTools();
    });
    items_[{family, code}] = a;
    return a;
}

// Fills one family submenu from its entries in order, then adds the Tool Family submenu and the
// delete item where they apply.
QMenu* SymbolMenus::addFamilyMenu(QMenu* parent, SymbolFamily family) {
    const SymbolFamilyInfo& info = symbolFamilyInfo(family);
    QMenu* menu = parent->addMenu(qt::fromUtf8(info.submenuCaption));
    menu->setStyle(style_);
    menus_[family] = menu;
    const QString stem = symbolMenuNames::stem(family);
    menu->setObjectName(symbolMenuNames::familyMenu(family));

    QMenu* moreShales = nullptr;
    QMenu* moreClaystone = nullptr;
    // expected is the code the next entry would have if codes ran on without gaps; each gap
    // becomes one separator.
    int expected = info.firstCode;
    for (const SymbolEntry& e : info.entries) {
        // Stringers keep a separator where code 60 would stand.
        for (; expected < e.code; ++expected) {
            QAction* sep = menu->addSeparator();
            // A separator is named after its position in the family, counted from 1: with
            // firstCode 1 and a jump from 59 to 61, one separator named stem(60) is added.
            sep->setObjectName(QStringLiteral("%1(%2)").arg(stem).arg(expected - info.firstCode + 1));
        }
        expected = e.code + 1;
        if (family == SymbolFamily::Lithology && (e.code == 9 || e.code == 11)) {
            // MnuLitho(9) and MnuLitho(11) only open the submenus of further shales and claystones.
            QMenu* sub = menu->addMenu(qt::fromUtf8(e.caption));
            sub->setStyle(style_);
            sub->menuAction()->setObjectName(qt::fromUtf8(e.menuItem));
            sub->setObjectName(e.code == 9 ? symbolMenuNames::moreShales()
                                           : symbolMenuNames::moreClaystone());
            // The submenu's own action is stored under the code; it is not checkable, so showTools
            // passes it by, yet setBitmaps still gives it a picture.
            items_[{family, e.code}] = sub->menuAction();
            (e.code == 9 ? moreShales : moreClaystone) = sub;
            continue;
        }
        // Codes 39 and 40 go into the further shales submenu and higher codes into the claystone
        // one; this needs the entries for codes 9 and 11 to come earlier in the list, since those
        // create the submenus.
        if (family == SymbolFamily::Lithology && e.code >= 39) {
            addToolItem(e.code <= 40 ? moreShales : moreClaystone, family, e);
            continue;
        }
        addToolItem(menu, family, e);
    }

    const bool hasMenuItem = family == SymbolFamily::Lithology || family == SymbolFamily::Accessory ||
                             family == SymbolFamily::StringerTexture || family == SymbolFamily::Fossil;
    if (hasMenuItem || family != SymbolFamily::Lithology) menu->addSeparator();
    if (hasMenuItem) {
        // Captioned by what it does: it chooses the tool family.
        QMenu* sub = menu->addMenu("Tool Family");
        sub->setObjectName(symbolMenuNames::toolFamilyMenu(family));
        // Each of the four families that get this submenu holds its own four tool family items,
        // all ticked by showTools from the same tool family.
        for (const auto& t : kToolFamilyItems) {
            QAction* a = sub->addAction(t.caption);
            a->setObjectName(symbolMenuNames::toolFamilyItem(family, t.suffix));
            a->setCheckable(true);
            const ToolFamily tf = t.family;
            connect(a, &QAction::triggered, this, [this, tf] {
                emit toolFamilyChosen(tf);
                showTools();
            });
            toolFamilyItems_[{family, tf}] = a;
        }
    }
    if (family != SymbolFamily::Lithology) {
        QAction* del = menu->addAction(qt::fromUtf8(kDeleteItemCaption));
        del->setObjectName(symbolMenuNames::deleteItem(family));
        // Lithology gets no delete item, so deleteItem returns null for it.
        connect(del, &QAction::triggered, this, [this, family] { emit deleteItemChosen(family); });
        deleteItems_[family] = del;
    }
    return menu;
}

// Items whose family and code have no bitmap, or only a null image, lose their icon and are then
// drawn as plain text items.
void SymbolMenus::setBitmaps(const logview::SymbolBitmaps& bitmaps) {
    for (auto& [key, action] : items_) {
        const QImage* image = bitmaps.bitmap(key.first, key.second);
        action->setIcon(image && !image->isNull() ? QIcon(QPixmap::fromImage(*image)) : QIcon());
    }
}

void SymbolMenus::showTools() {
    for (auto& [key, action] : items_) {
        if (!action->isCheckable()) continue;
        // No item is ticked while no tool is picked; otherwise only the item whose code matches
        // its family's current code is.
        action->setChecked(tools_.picked() && tools_.code(key.first) == key.second);
    }
    for (auto& [key, action] : toolFamilyItems_)
        action->setChecked(tools_.picked() && key.second == tools_.toolFamily());
}

// Each lookup returns null for a key that was never built, for example deleteItem for Lithology.
QAction* SymbolMenus::item(SymbolFamily family, int code) const {
    auto it = items_.find({family, code});
    return it == items_.end() ? nullptr : it->second;
}

QMenu* SymbolMenus::familyMenu(SymbolFamily family) const {
    auto it = menus_.find(family);
    return it == menus_.end() ? nullptr : it->second;
}

QAction* SymbolMenus::toolFamilyItem(SymbolFamily family, ToolFamily f) const {
    auto it = toolFamilyItems_.find({family, f});
    return it == toolFamilyItems_.end() ? nullptr : it->second;
}

QAction* SymbolMenus::deleteItem(SymbolFamily family) const {
    auto it = deleteItems_.find(family);
    return it == deleteItems_.end() ? nullptr : it->second;
}

} // namespace vt::mainscreen
