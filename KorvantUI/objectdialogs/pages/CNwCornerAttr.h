// The "Attributes" page of an angular converter's dialog: the lengths and speeds of its entry
// and exit parts, its width and the automatic stop. The core fills and reads the fields and
// writes the unit labels; a speed left is handed to the core to check.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CMatFlowPropertyPage.h"
#include "KorvantUI/framework/CheckChCtrl.h"
#include "KorvantUI/framework/EditChCtrl.h"

class QLabel;

class KORVANT_UI_API CNwCornerAttr : public CMatFlowPropertyPage {
public:
    static constexpr int templateId = 1555;
    static constexpr int entryLengthId = 3166;
    static constexpr int exitLengthId = 3167;
    static constexpr int widthId = 3867;
    static constexpr int entrySpeedId = 3168;
    static constexpr int exitSpeedId = 3169;
    static constexpr int automaticStopId = 3760;
    static constexpr int entryLengthUnitId = 1711;
    static constexpr int exitLengthUnitId = 3042;
    static constexpr int widthUnitId = 3129;
    static constexpr int entrySpeedUnitId = 1722;
    static constexpr int exitSpeedUnitId = 3170;

    static constexpr int actionExitSpeedTyped = 10;
    static constexpr int actionEntrySpeedTyped = 12;

    CNwCornerAttr();
    std::optional<QColor> getTabColor() const override;
    QLabel* unitLabel(int id) const;

    EditChCtrl entryLength;
    EditChCtrl exitLength;
    EditChCtrl width;
    EditChCtrl entrySpeed;
    EditChCtrl exitSpeed;
    CheckChCtrl automaticStop;

protected:
    bool OnInitDialog() override;
};
