#pragma once
// The "&Symbols" menu of the main window: "Symbol Hints" and one submenu per
// symbol family, each item showing its symbol picture at the picture's real
// width (instead of its caption), ticked while it is the current tool; the
// "Tool Family" submenus that choose the tool family of the lithology column and
// the "Delete Item" entries.

#include <QObject>

#include <map>
#include <utility>

#include "editing/symbol_tools.h"
#include "logview/symbol_bitmaps.h"

class QAction;
class QMenu;
class QStyle;

namespace vt::mainscreen {

class SymbolMenus : public QObject {
    Q_OBJECT
public:
    // Fills `symbols` (the "&Symbols" menu) and shows `tools`.
    SymbolMenus(QMenu* symbols, const SymbolTools& tools, QObject* parent = nullptr);
    ~SymbolMenus() override;

    // Puts the bitmaps of the tables into the menu items (after they were built
    // or rebuilt).
    void setBitmaps(const logview::SymbolBitmaps& bitmaps);
    // Ticks the item of each family's current tool and the tool family items.
    void showTools();

    QAction* symbolHints() const { return hints_; }
    QAction* item(SymbolFamily family, int code) const;
    QMenu* familyMenu(SymbolFamily family) const;
    QMenu* depthColumnMenu() const { return depthColumn_; }
    // The item of tool family `f` in the "Tool Family" submenu of `family`'s menu.
    QAction* toolFamilyItem(SymbolFamily family, ToolFamily f) const;
    QAction* deleteItem(SymbolFamily family) const;

signals:
    void toolChosen(vt::SymbolFamily family, int code);
    void toolFamilyChosen(vt::ToolFamily family);
    void hintsToggled(bool ticked);
    void deleteItemChosen(vt::SymbolFamily family);

private:
    QMenu* addFamilyMenu(QMenu* parent, SymbolFamily family);
    QAction* addToolItem(QMenu* menu, SymbolFamily family, const SymbolEntry& e);

    const SymbolTools& tools_;
    QStyle* style_ = nullptr; // draws the pictures at their real width
    QAction* hints_ = nullptr;
    QMenu* depthColumn_ = nullptr;
    std::map<SymbolFamily, QMenu*> menus_;
    std::map<std::pair<SymbolFamily, int>, QAction*> items_;
    std::map<std::pair<SymbolFamily, ToolFamily>, QAction*> toolFamilyItems_;
    std::map<SymbolFamily, QAction*> deleteItems_;
};

} // namespace vt::mainscreen
