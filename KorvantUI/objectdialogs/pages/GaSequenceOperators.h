// The "Genetic Operators" page of a sequence coding's dialog: the crossover kind, the inversion
// kind and the mutation type, each with its start probability and change per generation. An
// inversion other than the first entry shows only its own fields; otherwise the mutation type
// shows with its fields, or, for a type other than the first, with the button that opens the
// mutation plan and the plan's inherit button.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBasePropertyPage.h"
#include "KorvantUI/framework/CInheritButton.h"
#include "KorvantUI/framework/ComboChCtrl.h"
#include "KorvantUI/framework/EditChCtrl.h"

class KORVANT_UI_API GaSequenceOperators : public CBasePropertyPage {
public:
    static constexpr int templateId = 1379;
    static constexpr int crossoverKindId = 2417;
    static constexpr int crossoverStartId = 2418;
    static constexpr int crossoverDeltaId = 2419;
    static constexpr int inversionKindId = 2420;
    static constexpr int mutationTypeId = 2421;
    static constexpr int mutationStartId = 2422;
    static constexpr int mutationDeltaId = 2423;
    static constexpr int inversionStartId = 2425;
    static constexpr int inversionDeltaId = 2427;
    static constexpr int planId = 2439;
    static constexpr int planInheritId = 2440;
    static constexpr int mutationTypeLabelId = 2441;
    static constexpr int actionOpenPlan = 1;
    static constexpr int actionPlanInherit = 2;

    GaSequenceOperators();

    // The rows the inversion kind and the mutation type call for; the core calls it after the
    // fill.
    void showControls();
    bool isShown(int id) const;

    ComboChCtrl crossoverKind;
    EditChCtrl crossoverStart;
    EditChCtrl crossoverDelta;
    ComboChCtrl inversionKind;
    EditChCtrl inversionStart;
    EditChCtrl inversionDelta;
    ComboChCtrl mutationType;
    EditChCtrl mutationStart;
    EditChCtrl mutationDelta;
    CInheritButton planInherit;

protected:
    bool OnInitDialog() override;
};
