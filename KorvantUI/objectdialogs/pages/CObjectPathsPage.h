// A page of one grid of object paths, one per row beside its number, and the inherit box of the
// whole list: the pages on which a dialog lists the objects its object watches or controls.
// Each typed path is handed to the core, which tells whether it takes it; a refused one is
// shown red.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CGridCtrlPropertyPage.h"

#include <string>

class KORVANT_UI_API CObjectPathsPage : public CGridCtrlPropertyPage {
public:
    static constexpr int templateId = 3621;
    // The background of a cell whose path the core refused (0x00BBGGRR).
    static constexpr GridColour refusedColour = 252 | 132 << 8 | 132 << 16;

    std::optional<QColor> getTabColor() const override;

    // While a path is checked: its text, and the flag the core sets when it takes it.
    bool nameAccepted = false;
    std::string checkedName; // UTF-8

protected:
    // The actions the page asks of the core: the inherit box was clicked, a path was typed.
    CObjectPathsPage(int inheritAction, int validateAction);

    void initGrid() override;
    void onGridCheck() override;
    void validateGridCell(CCellID cell) override;
    // The number column takes 6 % of the grid's width, the paths the rest.
    void sizeGridColumns() override;
    // Whether the typed path is worth asking the core about.
    virtual bool mayAsk(const std::string& /*path*/) const { return true; }

private:
    int inheritAction_;
    int validateAction_;
};
