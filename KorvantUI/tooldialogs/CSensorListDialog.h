// "Sensor List": the sensors of a line or a track, with their id, position, where they fire,
// whether they are a light barrier, their path and whether they were created here. The core
// fills the rows and titles the window; the buttons go to it as actions of the list's link.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CSensorListBase.h"

class KORVANT_UI_API CSensorListDialog : public CSensorListBase {
public:
    static constexpr int templateId = 1306;
    static constexpr int listId = 1930;

    // The core's sensor list.
    explicit CSensorListDialog(OLObject* sensorList);

    int CreateDlg();
};
