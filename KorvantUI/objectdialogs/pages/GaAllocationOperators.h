// The "Genetic Operators" page of the allocation codings' dialogs: the start probability of
// crossover and mutation and their change from one generation to the next.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBasePropertyPage.h"
#include "KorvantUI/framework/EditChCtrl.h"

class KORVANT_UI_API GaAllocationOperators : public CBasePropertyPage {
public:
    static constexpr int templateId = 1382;
    static constexpr int crossoverStartId = 2435;
    static constexpr int mutationStartId = 2436;
    static constexpr int crossoverDeltaId = 2437;
    static constexpr int mutationDeltaId = 2438;

    GaAllocationOperators();

    EditChCtrl crossoverStart;
    EditChCtrl crossoverDelta;
    EditChCtrl mutationStart;
    EditChCtrl mutationDelta;

protected:
    bool OnInitDialog() override;
};
