// The objects page of a Sankey diagram's dialog: a grid of the paths of the workplaces and
// worker pools whose workers the diagram shows, one per row, and the inherit box of the whole
// list. Each typed path is handed to the core, which tells whether it takes it; a refused one
// is shown red.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CGridCtrlPropertyPage.h"

#include <string>

class KORVANT_UI_API CNwSankey_Objects : public CGridCtrlPropertyPage {
public:
    static constexpr int templateId = 3621;
    // The actions the page asks of the diagram: the inherit box was clicked, a path was typed.
    static constexpr int inheritAction = 2817;
    static constexpr int validateAction = 2;
    // The background of a cell whose path the diagram refused (0x00BBGGRR).
    static constexpr GridColour refusedColour = 252 | 132 << 8 | 132 << 16;

    CNwSankey_Objects();

    std::optional<QColor> getTabColor() const override;

    // The core reads the text of the cell being checked and sets the flag when it takes it.
    bool validity = false;
    std::string validatedText; // UTF-8

protected:
    void initGrid() override;
    void onGridCheck() override;
    void validateGridCell(CCellID cell) override;
    // The number column takes 6 % of the grid's width, the paths the rest.
    void sizeGridColumns() override;
};
