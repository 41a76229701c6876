// The grid of an animation page's paths: a name column that renames a path when an edit ends,
// and a read-only type column. Every change of the selection refreshes the page's buttons.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "KorvantUI/grid/CGridCtrl.h"

class AnimationPathsPage;

class KORVANT_3D_API AniPathGridCtrl : public CGridCtrl {
public:
    static constexpr int nameColumn = 0;
    static constexpr int typeColumn = 1;

    explicit AniPathGridCtrl(AnimationPathsPage& page);

    // Two columns headed "Name" and "Type", 100 and 70 pixels at 96 dpi, and the header row.
    void setUp();
    // Grid row index + 1 shows row `index`: its name and its type text, read-only.
    void showRow(int gridRow, const QString& name, const QString& type);

    void SetSelectedRange(int minRow, int minCol, int maxRow, int maxCol, bool forceRepaint,
                          bool selectCells) override;
    void SetSelectedRange(const CCellRange& range, bool forceRepaint, bool selectCells) override;
    bool ValidateEdit(int row, int col, const std::wstring& text) override;
    // A generated path's name is not edited.
    void OnEditCell(int row, int col, int key) override;

private:
    AnimationPathsPage& page_;
};
