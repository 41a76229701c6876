// The "Controls" page of a mixer's dialog: the method called each time an ingredient is
// complete, and the mixer's shift calendar.
#pragma once

#include "KorvantUI/objectdialogs/FieldPage.h"

class KORVANT_UI_API CNwMixerControls : public FieldPage {
public:
    static constexpr int templateId = 3922;
    static constexpr int ingredientCompleteId = 3923;
    static constexpr int shiftCalendarId = 2859;
    // The kind of method the ingredient control names.
    static constexpr int ingredientMethodType = 77;

    CNwMixerControls();

protected:
    bool OnInitDialog() override;
};
