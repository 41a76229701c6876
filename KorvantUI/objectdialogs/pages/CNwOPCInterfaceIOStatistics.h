// The "Communication Statistics" page of an OPC DA client object's dialog: how often the
// server's values reached their controls and the methods read and wrote items, and the time
// spent in single and collected reads and writes; the core writes the values.
#pragma once

#include "KorvantUI/framework/CBasePropertyPage.h"

class QLabel;

class KORVANT_UI_API CNwOPCInterfaceIOStatistics : public CBasePropertyPage {
public:
    static constexpr int templateId = 3639;
    static constexpr int valueChangesId = 3411;
    static constexpr int readsId = 3349;
    static constexpr int writesId = 3185;
    static constexpr int singleWriteTimeId = 3772;
    static constexpr int singleReadTimeId = 3771;
    static constexpr int multipleWriteTimeId = 3773;
    static constexpr int multipleReadTimeId = 3774;

    CNwOPCInterfaceIOStatistics();

    // The field of the value with that id, or null.
    QLabel* value(int id) const;
};
