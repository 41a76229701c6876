// The Goal page of an optimisation's dialog: the direction of the goal and the fitness and
// average fitness at which a run ends.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBasePropertyPage.h"
#include "KorvantUI/framework/ComboChCtrl.h"
#include "KorvantUI/framework/EditChCtrl.h"

class KORVANT_UI_API GaOptGoal : public CBasePropertyPage {
public:
    static constexpr int templateId = 1398;
    static constexpr int directionId = 2449;
    static constexpr int fitnessId = 2450;
    static constexpr int averageFitnessId = 2451;

    GaOptGoal();

    ComboChCtrl direction;
    // Empty: no target.
    EditChCtrl fitness;
    EditChCtrl averageFitness;

protected:
    bool OnInitDialog() override;
};
