// The "Controls" page of a workplace's and a worker pool's dialog: the methods run when a worker
// enters and when it leaves, each with its inherit state. The core fills and reads the fields.
#pragma once

#include "KorvantUI/objectdialogs/FieldPage.h"

class KORVANT_UI_API CNwWorkplaceCtrl : public FieldPage {
public:
    static constexpr int templateId = 1761;
    enum Id {
        entranceId = 1770,
        exitId = 1771,
    };
    // The kinds of control method the fields name.
    static constexpr int entranceMethodType = 30;
    static constexpr int exitMethodType = 74;

    CNwWorkplaceCtrl();
};
