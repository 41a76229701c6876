// "Sensor List" of a tank: its level sensors with their id, position, whether a rising or a
// falling level fires them, their control and whether they were created here. The core fills
// the rows and titles the window; the buttons go to it as actions of the list's link.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CSensorListBase.h"

class KORVANT_UI_API CFluidSensorListDialog : public CSensorListBase {
public:
    static constexpr int templateId = 3872;
    static constexpr int listId = 3873;

    // The core's sensor list of a tank.
    explicit CFluidSensorListDialog(OLObject* sensorList);

    int CreateDlg();
};
