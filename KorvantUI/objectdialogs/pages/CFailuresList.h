// The "Failures" page of a block's dialog: whether the block's failures are active, a grid
// with a row per failure profile, and "New...", "Edit..." and "Delete". The core fills the
// rows and does all editing; the page lays the grid out and enables "Delete" for the profiles
// the block may delete.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBasePropertyPage.h"
#include "KorvantUI/framework/CheckChCtrl.h"
#include "KorvantUI/grid/CGridCtrl.h"
#include "KorvantUI/grid/GridOwner.h"

class KORVANT_UI_API CFailuresList : public CBasePropertyPage, public GridOwner {
public:
    static constexpr int templateId = 1335;
    static constexpr int activeId = 1593;
    static constexpr int newId = 3377;
    static constexpr int editId = 3378;
    static constexpr int deleteId = 3379;
    static constexpr int gridId = 3374;
    // The actions the page hands to the core.
    static constexpr int actionEdit = 445;
    static constexpr int actionNew = 446;
    static constexpr int actionDelete = 447;
    static constexpr int columnCount = 9;

    CFailuresList();
    std::optional<QColor> getTabColor() const override;
    int OnGridNotify(GridNotification& notification) override;

    // Makes a row's first cell a check box and aligns its cells as their columns.
    void formatRow(int row);

    CheckChCtrl active;
    CGridCtrl grid;

protected:
    bool OnInitDialog() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layOutGrid();
    void setUpColumns();
    void onClick();
    // Edit and Delete act on the selected row only; the row is selected again afterwards.
    void actOnSelection(int action);
};
