// The "Exit" page of a station's dialog: how the station passes a leaving unit on, by its exit
// strategy with the list, attribute type and default successor the strategy uses, or to a
// target chosen otherwise, and what the exit asks of workers. The strategy and its lists live
// in the core; the page shows the rows the choices need and hands its buttons to the core.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBasePropertyPage.h"
#include "KorvantUI/framework/CInheritButton.h"
#include "KorvantUI/framework/CheckChCtrl.h"
#include "KorvantUI/framework/ComboChCtrl.h"
#include "KorvantUI/framework/ComboEditChCtrl.h"
#include "KorvantUI/framework/EditChCtrl.h"

class KORVANT_UI_API CExitBehavior : public CBasePropertyPage {
public:
    static constexpr int templateId = 1492;
    static constexpr int strategyLabelId = 3933;
    static constexpr int blockingId = 1701;
    static constexpr int strategyId = 1749;
    static constexpr int targetSelectionLabelId = 3934;
    static constexpr int targetSelectionId = 3935;
    static constexpr int targetObjectLabelId = 3936;
    static constexpr int targetObjectId = 3937;
    static constexpr int targetSensorLabelId = 3938;
    static constexpr int targetSensorId = 3939;
    static constexpr int openListId = 2862;
    static constexpr int listInheritId = 2919;
    static constexpr int servicesId = 3346;
    static constexpr int servicesInheritId = 3347;
    static constexpr int interruptibleId = 3576;
    static constexpr int priorityId = 3348;
    static constexpr int brokerId = 3343;
    static constexpr int unitTargetId = 3345;
    static constexpr int maxDwellTimeId = 3344;
    static constexpr int dwellTimeHintId = 3354;
    static constexpr int defaultSuccessorLabelId = 3283;
    static constexpr int defaultSuccessorId = 3284;
    static constexpr int attributeTypeLabelId = 3285;
    static constexpr int attributeTypeId = 3286;
    // The actions the page hands to the core.
    static constexpr int actionOpenList = 252;
    static constexpr int actionServices = 481;
    static constexpr int actionServicesInherit = 482;
    static constexpr int actionAttributeType = 6;

    CExitBehavior();
    std::optional<QColor> getTabColor() const override;

    // Shows the strategy rows, with the ones the strategy's data needs, or the target rows
    // when a target selection other than the first is chosen; the core calls it after filling.
    void OnToggleTargetDefine();
    // The parameter hint of the maximum dwell time's distribution.
    void updateMaxDwellTimeParameterText();
    bool isShown(int id) const;
    // A block that only chooses among its successors keeps the strategy row alone, also when
    // the strategy changes.
    void showStrategyOnly();

    CheckChCtrl blocking;
    ComboChCtrl strategy;
    ComboChCtrl targetSelection;
    EditChCtrl targetObject;
    EditChCtrl targetSensor;
    CInheritButton listInherit;
    CInheritButton servicesInherit;
    CheckChCtrl interruptible;
    EditChCtrl priority;
    EditChCtrl broker;
    EditChCtrl unitTarget;
    ComboEditChCtrl maxDwellTime;
    EditChCtrl defaultSuccessor;
    ComboChCtrl attributeType;

protected:
    bool OnInitDialog() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void show(std::initializer_list<int> ids, bool visible);

    bool strategyOnly_ = false;
};
