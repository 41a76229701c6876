// A page holding one grid, laid out beside the page's inherit box: the derived page fills the
// grid once it exists and hears of the grid's edits, clicks and menu through virtual
// operations. The page answers every report of its grid itself.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBasePropertyPage.h"
#include "KorvantUI/framework/CInheritButton.h"
#include "KorvantUI/grid/CGridCtrl.h"
#include "KorvantUI/grid/GridOwner.h"

class QMenu;

class KORVANT_UI_API CGridCtrlPropertyPage : public CBasePropertyPage, public GridOwner {
public:
    static constexpr int gridId = 2726;
    static constexpr int inheritBoxId = 2817;
    // The commands of the grid's menu.
    static constexpr int cutCommand = 34004;
    static constexpr int copyCommand = 34005;
    static constexpr int pasteCommand = 34006;
    static constexpr int deleteCommand = 34007;
    static constexpr int selectAllCommand = 34002;

    explicit CGridCtrlPropertyPage(int templateId);

    int OnGridNotify(GridNotification& notification) override;
    // Four points in pixels: the spacing the page's controls keep.
    int getFrameDistance() const;
    bool isInheritButtonVisible() const;
    // The grid's edit commands, those that change it disabled while the page is not editable.
    virtual void createGridMenuItems(QMenu& menu, int col, int row);
    // True when the page ran the command.
    virtual bool onGridMenuCommand(int command, int col, int row);

    CGridCtrl grid;
    // Shown only when the template has its place.
    CInheritButton inherit;
    // Whether the menu offers the commands that change the grid.
    bool gridEditable = true;

protected:
    bool OnInitDialog() override;
    void resizeEvent(QResizeEvent* event) override;

    // The derived page fills its grid, once it exists.
    virtual void initGrid() = 0;
    virtual void onGridCheck() {}
    // After an edit of the cell has ended, its text stored.
    virtual void validateGridCell(CCellID /*cell*/) {}
    virtual void onGridDblClick() {}
    virtual void onGridCellEndLabelEdit(CCellID /*cell*/) {}
    // The menu of createGridMenuItems at the mouse; its command goes to onGridMenuCommand.
    virtual void openGridContextMenu();
    // The client area less a pixel at the top and four at the bottom, to the inherit box's left
    // less the frame distance, or three pixels in from the right without the box.
    virtual QRect getGridRectangle();

    // The grid takes its rectangle again, and the page sizes its columns to it.
    void placeGrid();
    virtual void sizeGridColumns() {}

private:
    bool hasInheritButton_ = false;
};
