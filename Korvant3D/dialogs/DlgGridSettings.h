// The grid the 3D views draw on the ground: the base plate and its colour, the colour of the
// axes and the grid lines (colour, interval, visibility), one of which may be snapped to. It
// edits a record of the caller's (the default grid of new models, modal) or the grid of the
// current model's root object (modeless, one at a time).
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "Korvant3D/dialogs/DlgBase.h"
#include "KorvantUI/grid/CGridCtrl.h"
#include "KorvantUI/grid/GridOwner.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class CColorBtn;
class GridConfigurationData;
class GroupCheckChCtrl;
class QPushButton;

class KORVANT_3D_API DlgGridSettings : public DlgBase, public GridOwner {
public:
    static constexpr int templateId = 5022;
    static constexpr int basePlateId = 5261;
    static constexpr int basePlateLabelId = 5262;
    static constexpr int basePlateColorId = 5263;
    static constexpr int axesColorId = 5264;
    static constexpr int linesPlaceholderId = 5265;
    static constexpr int addId = 5266;
    static constexpr int deleteId = 5267;

    enum Column : int { colorColumn, intervalColumn, visibleColumn, snapColumn, columnCount };

    // The line grid: setting its selection either way lets the dialog follow it.
    class KORVANT_3D_API LineDefsGridControl : public CGridCtrl {
    public:
        explicit LineDefsGridControl(DlgGridSettings& dialog) : dialog_(dialog) {}
        void SetSelectedRange(int minRow, int minCol, int maxRow, int maxCol,
                              bool forceRepaint = false, bool selectCells = true) override;
        void SetSelectedRange(const CCellRange& range, bool forceRepaint = false,
                              bool selectCells = true) override;

    private:
        DlgGridSettings& dialog_;
    };

    // With a record the dialog edits it; without, the root object's grid.
    explicit DlgGridSettings(GridConfigurationData* grid, QWidget* parent = nullptr);
    ~DlgGridSettings() override;

    // With a record: a modal dialog edits it, and the answer is its result. Without: the one
    // modeless dialog of the model's grid shows (nothing when it is open already): 1 when it
    // is open, 0 when it could not be made.
    static int openGridSettingsDialog(GridConfigurationData* grid);
    // The modeless dialog while it is open.
    static DlgGridSettings* openInstance();

    void LoadValues() override;
    void ApplyValues() override;

    // A row of black lines every metre, not shown and not snapped to.
    void onAdd();
    // The selected rows go, the last first.
    void onDelete();
    void onBasePlateClicked();

    int OnGridNotify(GridNotification& notification) override;

    LineDefsGridControl& lineGrid() { return grid_; }
    CColorBtn* basePlateColor() const { return basePlateColor_; }
    CColorBtn* axesColor() const { return axesColor_; }
    GroupCheckChCtrl* basePlate() const { return basePlate_.get(); }
    QPushButton* deleteButton() const;
    // Where the colour of a line comes from; the colour dialog unless a test says otherwise.
    std::function<std::optional<std::uint32_t>(std::uint32_t)> chooseColour;

protected:
    void OnInitDialog() override;

private:
    void createGrid();
    void appendRow(bool visible, std::uint32_t colour, double interval, bool snapped);
    void setCheck(int row, int col, bool checked);
    bool isChecked(int row, int col);
    void followSelection();
    void followBasePlate();
    // The dialog's values over the record.
    void readInto(GridConfigurationData& grid);

    GridConfigurationData* callersGrid_;
    LineDefsGridControl grid_;
    bool gridMade_ = false;
    std::unique_ptr<GroupCheckChCtrl> basePlate_;
    CColorBtn* basePlateColor_ = nullptr;
    CColorBtn* axesColor_ = nullptr;
};
