// The "Attributes" page of a process-simulation coupling's dialog: the inheritable shared-memory
// name and update interval, the check box that connects, and the commands of its item tables.
#pragma once

#include "KorvantUI/framework/CBasePropertyPage.h"
#include "KorvantUI/framework/EditChCtrl.h"

class QCheckBox;

class KORVANT_UI_API CSimbrookAttr : public CBasePropertyPage {
public:
    static constexpr int templateId = 6921;
    static constexpr int sharedMemoryNameId = 6922;
    static constexpr int updateIntervalId = 6923;
    static constexpr int activeId = 6924;
    static constexpr int itemsId = 6925;
    static constexpr int importItemsId = 6926;
    static constexpr int showValuesId = 6927;
    // The actions of the buttons.
    static constexpr int showItems = 3;
    static constexpr int importItems = 4;
    static constexpr int showItemValues = 5;

    CSimbrookAttr();

    bool OnCommand(int command) override;
    QCheckBox* active() const;

    EditChCtrl sharedMemoryName;
    EditChCtrl updateInterval;

protected:
    bool OnInitDialog() override;
};
