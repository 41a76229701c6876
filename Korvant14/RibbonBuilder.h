// The factories that turn the ribbon layout table's entries into the ribbon's elements,
// panels and categories. Each factory starts at an entry index and leaves it on the entry's
// own row, or on its end marker when it has children.
#pragma once

#include "Korvant14/CommandStrings.h"
#include "Korvant14/RibbonLayoutEntry.h"

#include <cstddef>
#include <span>

class CRibbonBar;
class CRibbonCategory;
class CRibbonPanel;
class QMenu;
class QWidget;
struct RibbonElement;

class RibbonBuilder {
public:
    RibbonBuilder(CRibbonBar& ribbon, std::span<const RibbonLayoutEntry> table,
                  CommandStrings::ResourceModule module);

    // Element factories; null when the entry is not of their kind.
    QWidget* CreateButtonElement(CRibbonCategory* category, std::size_t& index);
    QWidget* CreateButtonsGroup(CRibbonCategory* category, std::size_t& index);
    QWidget* CreateSlider(CRibbonCategory* category, std::size_t& index);
    QWidget* CreateEditBox(CRibbonCategory* category, std::size_t& index);
    QWidget* CreateColorButton(CRibbonCategory* category, std::size_t& index);
    QWidget* CreateCheckBox(CRibbonCategory* category, std::size_t& index);
    QWidget* CreateQuickStepsGallery(CRibbonCategory* category, std::size_t& index);
    bool BuildPanel(CRibbonCategory& category, std::size_t& index);
    bool BuildCategory(std::size_t& index);
    // The entries inside the application button or a button with sub-items, up to the end
    // marker of that kind and id, as items of the menu.
    void FillMenu(QMenu& menu, CRibbonCategory* category, std::size_t& index);

private:
    const RibbonLayoutEntry& at(std::size_t index) const { return table_[index]; }
    // The element's record with its texts, key tips, images and command.
    RibbonElement& describe(const RibbonLayoutEntry& entry, CRibbonCategory* category,
                            unsigned command);
    // An element of a panel or group by its kind's factory.
    QWidget* CreateElement(CRibbonCategory* category, std::size_t& index, bool inGroup);

    CRibbonBar& ribbon_;
    std::span<const RibbonLayoutEntry> table_;
    CommandStrings::ResourceModule module_;
};
