// The grid of a robot's arm paths: one row a path, its start and its end station, either of
// which renames the path when an edit ends. An empty name shows as "Default Orientation" and
// is edited as an empty text. Every change of the selection refreshes the page's buttons.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "KorvantUI/grid/CGridCtrl.h"

#include <string>

class CPropPageRobotArmAnimation;

class KORVANT_3D_API ArmAniGridCtrl : public CGridCtrl {
public:
    static constexpr int fromColumn = 0;
    static constexpr int toColumn = 1;

    explicit ArmAniGridCtrl(CPropPageRobotArmAnimation& page);

    // Two columns headed "From" and "To", 100 pixels each at 96 dpi, and the header row.
    void setUp();
    void showRow(int gridRow, const std::string& from, const std::string& to);
    // The text a name shows as.
    static std::wstring displayText(const std::string& name);

    void SetSelectedRange(int minRow, int minCol, int maxRow, int maxCol, bool forceRepaint,
                          bool selectCells) override;
    void SetSelectedRange(const CCellRange& range, bool forceRepaint, bool selectCells) override;
    bool ValidateEdit(int row, int col, const std::wstring& text) override;
    void OnEditCell(int row, int col, int key) override;

private:
    CPropPageRobotArmAnimation& page_;
};
