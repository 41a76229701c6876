// The Settings page of an optimisation's dialog: the generation size, the number of
// generations, and the button that opens the task table with the table's inherit button,
// whose every change the core hears of.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBasePropertyPage.h"
#include "KorvantUI/framework/ChangeCtrl.h"
#include "KorvantUI/framework/EditChCtrl.h"

class KORVANT_UI_API GaOptSettings : public CBasePropertyPage {
public:
    static constexpr int templateId = 1396;
    static constexpr int generationLevelId = 2445;
    static constexpr int generationsId = 2446;
    static constexpr int taskId = 2447;
    static constexpr int taskInheritId = 2448;
    static constexpr int openTaskTable = 1;
    static constexpr int taskInheritChanged = 8;

    GaOptSettings();

    bool OnCommand(int command) override;

    EditChCtrl generationLevel;
    EditChCtrl generations;
    // Own: the task table is the object's.
    ChangeCtrl taskTable;

protected:
    bool OnInitDialog() override;
};
