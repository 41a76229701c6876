// The "Genetic Operators" page of a selection coding's dialog: the crossover kind with its
// start probability and change per generation, and the second operator, whose own pair of
// fields shows for its first entry and another pair for every other entry.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBasePropertyPage.h"
#include "KorvantUI/framework/ComboChCtrl.h"
#include "KorvantUI/framework/EditChCtrl.h"

class KORVANT_UI_API GaSelectionOperators : public CBasePropertyPage {
public:
    static constexpr int templateId = 1374;
    static constexpr int crossoverKindId = 2401;
    static constexpr int secondKindId = 2402;
    static constexpr int crossoverStartId = 2403;
    static constexpr int secondStartId = 2405;
    static constexpr int crossoverDeltaId = 2406;
    static constexpr int secondDeltaId = 2408;
    static constexpr int firstEntryStartId = 2410;
    static constexpr int firstEntryDeltaId = 2412;

    GaSelectionOperators();

    // The fields the second operator's entry calls for; the core calls it after the fill.
    void showControls();
    bool isShown(int id) const;

    ComboChCtrl crossoverKind;
    EditChCtrl crossoverStart;
    EditChCtrl crossoverDelta;
    ComboChCtrl secondKind;
    EditChCtrl secondStart;
    EditChCtrl secondDelta;
    EditChCtrl firstEntryStart;
    EditChCtrl firstEntryDelta;

protected:
    bool OnInitDialog() override;
};
