// The data page of a chart's dialog: where the values come from (a table's range or the input
// channels), how the table is read, and when the chart samples, each with its inherit state.
// The table's fields show only for a table source, the interval only when sampling at
// intervals.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBasePropertyPage.h"
#include "KorvantUI/framework/CInheritButton.h"
#include "KorvantUI/framework/ComboChCtrl.h"
#include "KorvantUI/framework/EditChCtrl.h"
#include "KorvantUI/framework/EditPushChCtrl.h"

class QPushButton;

class KORVANT_UI_API CNwChart_Data : public CBasePropertyPage {
public:
    static constexpr int templateId = 1361;
    static constexpr int sourceId = 2386;
    static constexpr int tableId = 2315;
    static constexpr int rangeId = 2316;
    static constexpr int orderId = 2320;
    static constexpr int modeId = 2317;
    static constexpr int intervalId = 2318;
    static constexpr int tableLabelId = 2062;
    static constexpr int rangeLabelId = 2385;
    static constexpr int intervalLabelId = 1657;
    static constexpr int channelsId = 2313;
    static constexpr int channelsInheritId = 2314;
    // The actions "Input Channels" and its inherit button ask of the chart.
    static constexpr int channelsAction = 780;
    static constexpr int channelsInheritAction = 12;
    // The source's entry of a table; every other entry means the input channels.
    static constexpr long tableSource = 0;
    // The mode's entry that samples at intervals.
    static constexpr long intervalMode = 1;

    CNwChart_Data();

    // Entries filled by the core.
    ComboChCtrl source;
    EditPushChCtrl table;
    EditChCtrl range;
    ComboChCtrl order;
    ComboChCtrl mode;
    EditChCtrl interval;
    // Pressed while the channel table is the origin's.
    CInheritButton channelsInherit;
    QPushButton* channelsButton() const;
    // The table's fields for entry 0 of the source, else the channel table's.
    void showSourceFields();
    // The interval for the mode that samples at intervals.
    void showInterval();

protected:
    bool OnInitDialog() override;
};
