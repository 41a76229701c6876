// The "Product Statistics" page of a moving unit's dialog: whether units collect statistics,
// the shares of their time working, setting up, waiting, stopped, failed and paused in
// production, transport and storage, and for a class of units how many there are and were
// deleted and their mean life span. The core writes every value; the page shows or hides them.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBasePropertyPage.h"
#include "KorvantUI/framework/CheckChCtrl.h"

#include <array>

class QLabel;

class KORVANT_UI_API CProdStat : public CBasePropertyPage {
public:
    static constexpr int templateId = 1292;
    static constexpr int statisticsId = 1833;
    static constexpr std::uint32_t statisticsText = 1078;
    static constexpr int separatorId = 2970;

    enum Area { production, transport, storage };
    enum State { working, settingUp, waiting, stopped, failed, paused };
    // The value statics of the class rows.
    enum ClassValue { amount = 1851, deleted = 1858, averageLifespan = 1850 };

    static int totalId(Area area);
    static int shareId(Area area, State state);

    CProdStat();
    std::optional<QColor> getTabColor() const override;

    // Every label and value of the page, the class rows among them.
    void SetStatValuesVisible(bool visible);
    void SetClassStatValuesVisible(bool visible);
    QLabel* value(int id) const;
    bool isShown(int id) const;

    CheckChCtrl statistics;

protected:
    bool OnInitDialog() override;
};
