// The channel page of an XY plotter's dialog: the list of channels by their formulas, and the
// buttons that insert, edit and delete a channel, fit the scales to the points and erase them.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBasePropertyPage.h"

#include <string>
#include <vector>

class QListWidget;
class QPushButton;

class KORVANT_UI_API CXYPlot_YChannels : public CBasePropertyPage {
public:
    static constexpr int templateId = 1692;
    static constexpr int listId = 7731;
    static constexpr int insertId = 7732;
    static constexpr int deleteId = 7733;
    static constexpr int rescaleId = 7734;
    static constexpr int eraseId = 7735;
    static constexpr int editId = 7736;
    // The actions the buttons ask of the plotter.
    static constexpr int insertAction = 1;
    static constexpr int deleteAction = 2;
    static constexpr int rescaleAction = 3;
    static constexpr int eraseAction = 4;
    static constexpr int editAction = 5;

    CXYPlot_YChannels();

    QListWidget* list() const;
    QPushButton* button(int id) const;
    // The lines anew; the selected line stays when it still exists, else the last is selected.
    void setLines(const std::vector<std::string>& lines);
    // -1 when none is selected.
    int selectedLine() const;

protected:
    bool OnInitDialog() override;
};
