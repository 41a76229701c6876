// The statistics page of a user-defined attribute: whether statistics are collected ("Active"),
// the five most frequent values and the five longest held, each with its share, and the buttons
// to the statistics table and charts, which ask the core to open them. The core fills the lines and
// says whether the attribute can have statistics at all; the page then enables its controls.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBasePropertyPage.h"
#include "KorvantUI/framework/CheckChCtrl.h"

#include <array>
#include <string>

class QLabel;

class KORVANT_UI_API CCustAttrStats : public CBasePropertyPage {
public:
    static constexpr int templateId = 1247;
    static constexpr int activeId = 2103;
    static constexpr int tableId = 2104;
    static constexpr int chartsId = 2882;
    static constexpr int histogramId = 2816;
    static constexpr int lineCount = 5;
    static constexpr std::array<int, lineCount> frequencyValueIds = {2757, 2758, 2759, 2760, 2761};
    static constexpr std::array<int, lineCount> frequencyShareIds = {2762, 2941, 2942, 2920, 2909};
    static constexpr std::array<int, lineCount> durationValueIds = {2725, 2598, 2531, 2532, 2404};
    static constexpr std::array<int, lineCount> durationShareIds = {2407, 2254, 2249, 2250, 2251};

    CCustAttrStats();

    // Stores the flag and enables the controls by it.
    void setPageEnabled(bool enabled);
    bool isPageEnabled() const { return pageEnabled_; }
    // A line of the frequency (or duration) list: the value's label and its share.
    void setLine(bool byFrequency, int line, const std::string& label, const std::string& share);
    QLabel* label(int id) const;

    CheckChCtrl active;

protected:
    bool OnInitDialog() override;

private:
    // "Active" and the lines follow the page's flag, the buttons also need "Active" checked.
    void enable();

    bool pageEnabled_ = false;
};
