// The "Start Values" page of the time-sequence dialogs: whether the times count from a relative
// reference time or from a calendar date, that time or date, and the value before the first
// point, each with its inherit state. Picking the kind of reference shows its field and label.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBasePropertyPage.h"
#include "KorvantUI/framework/ComboChCtrl.h"
#include "KorvantUI/framework/EditChCtrl.h"

class KORVANT_UI_API TimeSequenceStartValue : public CBasePropertyPage {
public:
    static constexpr int templateId = 1337;
    static constexpr int referenceKindId = 2187;
    static constexpr int referenceTimeId = 2188;
    static constexpr int defaultValueId = 2189;
    static constexpr int referenceDateId = 2306;
    static constexpr int referenceTimeLabelId = 2307;
    static constexpr int referenceDateLabelId = 2308;

    TimeSequenceStartValue();

    // The reference time and its label for index 0, else the date and its label.
    void showReferenceKind(int index);

    // Entry 0 a relative time, entry 1 a calendar date.
    ComboChCtrl referenceKind;
    EditChCtrl referenceTime;
    EditChCtrl referenceDate;
    EditChCtrl defaultValue;

protected:
    bool OnInitDialog() override;
};
