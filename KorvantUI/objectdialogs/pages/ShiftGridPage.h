// A page of the shift calendar's dialog: a grid of one of the calendar's tables with the box that
// takes the table from the calendar's origin. An edited cell hands its column's action to the
// core, which checks the row at once; the calendar's faulty cells are coloured.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/tooldialogs/AttrExplGridPage.h"

#include <vector>

class KORVANT_UI_API ShiftGridPage : public AttrExplGridPage {
public:
    // The background of a cell the calendar's check refused.
    static constexpr GridColour faultyColour = 0x008484FC;

    // `editActions` holds the action of each data column from column 1 (0: none); without an
    // inherit action the page shows no inherit box.
    ShiftGridPage(int templateId, const char16_t* title, int columns, int inheritAction,
                  std::vector<int> editActions);

    int OnGridNotify(GridNotification& notification) override;
    void markFaulty(int row, int column, bool faulty);
    bool isFaulty(int row, int column);

protected:
    bool OnInitDialog() override;

private:
    int inheritAction_;
    std::vector<int> editActions_;
};
