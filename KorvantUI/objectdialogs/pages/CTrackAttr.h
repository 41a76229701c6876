// The "Attributes" page of a track's dialog: its capacity and length, its width, and the lists
// of the destinations reached by driving it backwards and forwards, each with its inherit
// state. The core fills and reads the fields and writes the unit labels.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CMatFlowPropertyPage.h"
#include "KorvantUI/framework/EditChCtrl.h"
#include "KorvantUI/framework/EditPushChCtrl.h"

class QLabel;

class KORVANT_UI_API CTrackAttr : public CMatFlowPropertyPage {
public:
    static constexpr int templateId = 1274;
    static constexpr int trackLengthId = 3244;
    static constexpr int widthId = 3867;
    static constexpr int backwardListId = 1713;
    static constexpr int forwardListId = 1717;
    static constexpr int lengthUnitId = 1711;
    static constexpr int widthUnitId = 3129;

    CTrackAttr();
    std::optional<QColor> getTabColor() const override;
    QLabel* unitLabel(int id) const;

    EditChCtrl trackLength;
    EditChCtrl width;
    EditPushChCtrl backwardList;
    EditPushChCtrl forwardList;

protected:
    bool OnInitDialog() override;
};
