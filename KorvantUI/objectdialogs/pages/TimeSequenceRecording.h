// The "Record" page of a time-sequence object's dialog: the path of the value to record (from
// the frame that holds the object), the mode, the interval of the sampling mode and whether
// recording is active. The interval and its label show only for a mode that samples.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBasePropertyPage.h"
#include "KorvantUI/framework/ComboChCtrl.h"
#include "KorvantUI/framework/EditChCtrl.h"
#include "KorvantUI/framework/EditPushChCtrl.h"

class QCheckBox;

class KORVANT_UI_API TimeSequenceRecording : public CBasePropertyPage {
public:
    static constexpr int templateId = 1339;
    static constexpr int valueId = 2190;
    static constexpr int modeId = 2191;
    static constexpr int activeId = 2192;
    static constexpr int intervalLabelId = 2309;
    static constexpr int intervalId = 2310;
    static constexpr int valueLabelId = 2311;

    TimeSequenceRecording();

    // The interval and its label for a mode other than 0.
    void showMode(int index);
    QCheckBox* activeBox() const;

    EditPushChCtrl value;
    // Entry 0 records each change of the value, entry 1 samples it once an interval.
    ComboChCtrl mode;
    EditChCtrl interval;

protected:
    bool OnInitDialog() override;
};
