// The data page of a Gantt link's dialog: the buttons that open the settings table ("Options")
// and the data table ("Data") in the table editor, each with its inherit button.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBasePropertyPage.h"
#include "KorvantUI/framework/CInheritButton.h"

class KORVANT_UI_API CNwGanttData : public CBasePropertyPage {
public:
    static constexpr int templateId = 1438;
    static constexpr int optionsId = 2628;
    static constexpr int optionsInheritId = 2629;
    static constexpr int dataId = 2630;
    static constexpr int dataInheritId = 2631;
    // The actions its controls send.
    static constexpr int actionDataInheritChanged = 11;
    static constexpr int actionOptionsInheritChanged = 12;
    static constexpr int actionOpenData = 778;
    static constexpr int actionOpenOptions = 779;

    CNwGanttData();

    bool OnCommand(int command) override;

    // Pressed while the table is the origin's.
    CInheritButton optionsInherit;
    CInheritButton dataInherit;

protected:
    bool OnInitDialog() override;
};
