// The Selection page of an optimisation's dialog: the fitness reference, the rules by which
// parents and offspring are selected, and whether the best solution is cloned.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBasePropertyPage.h"
#include "KorvantUI/framework/CheckChCtrl.h"
#include "KorvantUI/framework/ComboChCtrl.h"

class KORVANT_UI_API GaOptSelection : public CBasePropertyPage {
public:
    static constexpr int templateId = 1400;
    static constexpr int fitnessReferenceId = 2452;
    static constexpr int parentSelectionId = 2453;
    static constexpr int cloneBestId = 2454;
    static constexpr int offspringSelectionId = 2455;
    static constexpr std::uint32_t cloneBestCaption = 1056;

    GaOptSelection();

    ComboChCtrl fitnessReference;
    ComboChCtrl parentSelection;
    ComboChCtrl offspringSelection;
    CheckChCtrl cloneBest;

protected:
    bool OnInitDialog() override;
};
