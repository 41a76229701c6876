// What the ribbon knows of each element it built from its layout table, whether a widget on a
// panel or an item of a menu: its command, texts, key tips, images and category. The ribbon's
// command queries search these records in build order.
#pragma once

#include <QString>

class CRibbonCategory;
class QAction;
class QWidget;

struct RibbonElement {
    // The layout table's kind of the entry.
    int kind = 0;
    // The command the element runs; 0 for a pure drop-down.
    unsigned command = 0;
    QString label;
    QString toolTip;
    QString description;
    QString keyTips;
    int smallImage = -1;
    int largeImage = -1;
    // Null for the application menu's items and the quick-access toolbar's copies.
    CRibbonCategory* category = nullptr;
    // Null for a menu item.
    QWidget* widget = nullptr;
    // The command's action, shared by every element of that command; null for separators and
    // elements without command.
    QAction* action = nullptr;
};
