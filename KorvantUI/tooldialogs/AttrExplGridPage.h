// A table page of the attribute explorer's dialog: a grid of the table's rows, with a row-number
// column, and the inherit box that takes the table from the explorer's class. Toggling the box
// hands the page's action to the core, which shows the table that now holds.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBasePropertyPage.h"
#include "KorvantUI/framework/CInheritButton.h"
#include "KorvantUI/grid/CGridCtrl.h"
#include "KorvantUI/grid/GridOwner.h"

#include <string>
#include <vector>

class KORVANT_UI_API AttrExplGridPage : public CBasePropertyPage, public GridOwner {
public:
    static constexpr int inheritBoxId = 2817;
    static constexpr int gridId = 2816;
    // Rows of cell texts from the first data column.
    using Rows = std::vector<std::vector<std::u16string>>;

    AttrExplGridPage(int templateId, int columns, int inheritAction);
    int OnGridNotify(GridNotification&) override { return 0; }

    // The rows, one empty row when there are none; the grid is editable exactly when the table
    // is not inherited.
    void showRows(const Rows& rows, bool inherited);
    Rows rows();
    bool inherited() const { return inherit.GetCheck(); }

    CInheritButton inherit;
    CGridCtrl grid;

protected:
    bool OnInitDialog() override;
    void resizeEvent(QResizeEvent* event) override;
    // The room the page's own controls keep below the grid.
    virtual int roomBelowGrid() const { return 0; }

private:
    void layOut();

    int columns_;
    int inheritAction_;
};
