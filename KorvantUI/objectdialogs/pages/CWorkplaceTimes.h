// The "Times" page of a workplace's dialog: the times a worker takes to load a unit there and
// to unload one, each a distribution with its parameters. The core fills and reads the fields;
// the line above them shows the parameters of the distribution last picked or entered.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBasePropertyPage.h"
#include "KorvantUI/framework/ComboEditChCtrl.h"

class KORVANT_UI_API CWorkplaceTimes : public CBasePropertyPage {
public:
    static constexpr int templateId = 3624;
    static constexpr int hintId = 1666;
    static constexpr int loadingTimeId = 3626;
    static constexpr int unloadingTimeId = 3625;

    CWorkplaceTimes();
    std::optional<QColor> getTabColor() const override;

    ComboEditChCtrl loadingTime;
    ComboEditChCtrl unloadingTime;

protected:
    bool OnInitDialog() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showHintOf(ComboEditChCtrl& time);
};
