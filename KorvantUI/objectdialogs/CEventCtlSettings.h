// The Settings page of the event controller's dialog: the start date, the end and the start of
// the statistics, and three switches of the run. It has no handlers: the core fills and reads
// every control.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBasePropertyPage.h"

#include <array>
#include <string>

class CBaseEdit;
class QCheckBox;

class KORVANT_UI_API CEventCtlSettings : public CBasePropertyPage {
public:
    static constexpr int templateId = 1282;
    static constexpr int dateFieldId = 1742;
    static constexpr int endFieldId = 1743;
    static constexpr int statisticsFieldId = 1744;
    static constexpr int deleteUnitsBoxId = 3337;
    static constexpr int skipAnimationBoxId = 2105;
    static constexpr int summaryReportBoxId = 3660;

    CEventCtlSettings();

    CBaseEdit* field(int id) const;
    QCheckBox* box(int id) const;
    std::u16string fieldText(int id) const;
    void setFieldText(int id, const std::u16string& text);
    bool isChecked(int id) const;
    void setChecked(int id, bool on);

protected:
    bool OnInitDialog() override;

private:
    // The date, end and statistics fields, in the order of their ids.
    std::array<CBaseEdit*, 3> fields_{};
};
