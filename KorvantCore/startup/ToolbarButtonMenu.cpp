/*
 * Decides what a toolbox button offers and carries out the item picked. A fixed table gives the
 * order, the texts and the default; entries filters it by the button's class and its left
 * neighbour. run asks entries again before acting, so an item that no longer applies is refused.
 * Button indices count from 0 here, whereas the position given to addObject counts from 1.
 */
#include "KorvantCore/startup/ToolbarButtonMenu.h"

#include "KorvantCore/attributes/HierarchyWindows.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/startup/NwToolbar.h"
#include "KorvantCore/startup/ToolboxChoice.h"

#include <algorithm>
#include <array>

namespace {

struct MenuRow {
    ToolbarButtonMenu::Item item;
    const char* text;
    bool isDefault;
};

constexpr std::array<MenuRow, 7> menuRows = {{
    {ToolbarButtonMenu::open, "Open", true},
    {ToolbarButtonMenu::removeFromToolbar, "Remove from Toolbar", false},
    {ToolbarButtonMenu::insertSeparator, "Insert a Separator", false},
    {ToolbarButtonMenu::removeSeparator, "Remove the Separator", false},
    {ToolbarButtonMenu::showStructure, "Show Structure", false},
    {ToolbarButtonMenu::showInheritance, "Show Inheritance", false},
    {ToolbarButtonMenu::showAttributes, "Show Attributes and Methods", false},
}};

// The first button has no left neighbour, hence the test of index before index - 1 is looked up.
bool separatorBefore(const NwToolbar& toolbar, std::int32_t index) {
    return index > 0 && toolbar.isSeparator(index - 1);
}

// showStructure needs a class that is not null; entries has checked that before it calls this.
bool offers(const NwToolbar& toolbar, std::int32_t index, ToolbarButtonMenu::Item item) {
    switch (item) {
    case ToolbarButtonMenu::insertSeparator:
        return !separatorBefore(toolbar, index);
    case ToolbarButtonMenu::removeSeparator:
        return separatorBefore(toolbar, index);
    case ToolbarButtonMenu::showStructure:
        return toolbar.buttonClass(index)->isKindOf(Network::Class());
    default:
        return true;
    }
}

} // namespace

std::vector<ToolbarButtonMenu::Entry> ToolbarButtonMenu::entries(const NwToolbar& toolbar,
                                                                 std::int32_t index) {
    std::vector<Entry> found;
    if (index < 0 || index >= toolbar.buttonCount() || !toolbar.buttonClass(index)) {
        return found;
    }
    for (const MenuRow& row : menuRows) {
        if (offers(toolbar, index, row.item)) {
            found.push_back({row.item, row.text, row.isDefault});
        }
    }
    return found;
}

bool ToolbarButtonMenu::run(NwToolbar& toolbar, std::int32_t index, Item item) {
    // This also covers the dereferences below: for an index out of range or a null class the list
    // is empty, and so no item passes.
    const std::vector<Entry> offered = entries(toolbar, index);
    if (std::none_of(offered.begin(), offered.end(),
                     [item](const Entry& entry) { return entry.item == item; })) {
        return false;
    }
    switch (item) {
    case open:
        toolbar.buttonClass(index)->open();
        return true;
    case removeFromToolbar:
        // Forced, so that a sticky choice goes too. The choice is a button position, which could
        // name another button once this one is removed.
        ToolboxChoice::resetToArrow(true);
        return toolbar.removeButton(index);
    case insertSeparator:
        // Position index + 1 counts from 1: the separator stands before the button.
        return toolbar.addObject(nullptr, index + 1);
    case removeSeparator:
        // The separator is the left neighbour: for button 3 it is at 2. The item is offered only
        // for an index above 0, so the position is never negative.
        return toolbar.removeButton(index - 1);
    case showStructure:
    case showInheritance:
        return HierarchyWindows::openFor(*toolbar.buttonClass(index),
                                         item == showStructure ? HierarchyWindows::structureTree
                                                               : HierarchyWindows::derivationTree);
    case showAttributes:
        return toolbar.buttonClass(index)->showAttributeDialog();
    }
    return false;
}
