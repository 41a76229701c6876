// The "Attributes" page of a sequence coding's dialog: the share of the initial population the
// coding fills, the data type of its genes, and how hard the operators try to keep the
// positions the coding restricts.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBasePropertyPage.h"
#include "KorvantUI/framework/ComboChCtrl.h"
#include "KorvantUI/framework/EditChCtrl.h"

class KORVANT_UI_API GaSequenceAttributes : public CBasePropertyPage {
public:
    static constexpr int templateId = 1378;
    static constexpr int initialRateId = 2409;
    static constexpr int dataTypeId = 2411;
    static constexpr int samplesId = 2413;
    static constexpr int crossoverTrialsId = 2414;
    static constexpr int mutationTrialsId = 2415;
    static constexpr int mutationCorrectionId = 2416;

    GaSequenceAttributes();

    EditChCtrl initialRate;
    ComboChCtrl dataType;
    EditChCtrl samples;
    EditChCtrl crossoverTrials;
    EditChCtrl mutationTrials;
    EditChCtrl mutationCorrection;

protected:
    bool OnInitDialog() override;
};
