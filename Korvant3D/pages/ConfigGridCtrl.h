// The grid of a user-defined extrusion configuration: one row a segment of the extrusion page's
// working list, with its name, placement type, offsets, repetition interval and graphic group
// edited in place, and its profile and material edited in their dialogs from a click. The
// grid never lets the last segment go.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "Korvant3D/dialogs/AnchorPointsOwner.h"
#include "Korvant3D/model/ExtrusionConfiguration.h"
#include "KorvantCore/graphics/DCoordinate3d.h"
#include "KorvantUI/grid/CGridCtrl.h"

#include <string>
#include <vector>

class CPropPageExtrusion;

class KORVANT_3D_API ConfigGridCtrl : public CGridCtrl,
                                      public AnchorPointsOwner<std::vector<DCoordinate3d>> {
public:
    enum Column : int {
        nameColumn,
        typeColumn,
        profileColumn,
        materialColumn,
        startOffsetColumn,
        endOffsetColumn,
        intervalColumn,
        groupColumn,
        columnCount,
    };

    explicit ConfigGridCtrl(CPropPageExtrusion& page);

    // The columns, their headers and widths, no segment rows.
    void setUp();
    // One row a segment of the page's working list, the first selected.
    void fillGrid();
    // The segment as the last row, its name the current cell; the row's number.
    int addGridRow(const ExtrusionConfiguration& segment);
    // The typed fields of every row into its segment; names, profiles and materials are
    // written when they are edited.
    void readGridIntoSegments();
    // Delete is enabled while some rows are selected and some are not.
    void refreshDeleteButton();
    // A click on the selected cell: the profile editor or the material dialog; false for the
    // other columns.
    bool handleClick();
    // Asks for the name of a new segment and appends it.
    void addSegment();
    // Removes the selected rows' segments, from the last.
    void deleteSelectedSegments();
    // The segment row of the profile or material being edited from a click; -1 for none.
    int selectedSegment() const;

    void SetSelectedRange(int minRow, int minCol, int maxRow, int maxCol, bool forceRepaint,
                          bool selectCells) override;
    void SetSelectedRange(const CCellRange& range, bool forceRepaint, bool selectCells) override;
    // Names stay unique (letter case aside); the typed columns mark the configuration changed.
    bool ValidateEdit(int row, int col, const std::wstring& text) override;

    // The profile editor's points: the selected segment's profile, z 0.
    std::vector<DCoordinate3d>* editedPoints() override;
    void pointsWritten() override;

    // The texts of the placement types, by type.
    static std::vector<std::wstring> typeTexts();

private:
    void showSegment(int gridRow, const ExtrusionConfiguration& segment);
    void editMaterial(int segment);

    CPropPageExtrusion& page_;
    std::vector<DCoordinate3d> editedProfile_;
    int editedSegment_ = -1;
};
