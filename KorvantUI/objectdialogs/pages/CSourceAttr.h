// The "Attributes" page of a source's dialog: whether it blocks, when it creates units (at an
// interval, at creation times, from a table or by trigger) with its times, how many at a time,
// and which unit it creates. The core fills and reads the controls; the page shows exactly the
// ones the chosen modes need.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBasePropertyPage.h"
#include "KorvantUI/framework/CInheritButton.h"
#include "KorvantUI/framework/CheckChCtrl.h"
#include "KorvantUI/framework/ComboChCtrl.h"
#include "KorvantUI/framework/ComboEditChCtrl.h"
#include "KorvantUI/framework/EditChCtrl.h"

class KORVANT_UI_API CSourceAttr : public CBasePropertyPage {
public:
    static constexpr int templateId = 1266;
    static constexpr int blockingId = 1656;
    static constexpr int timeOfCreationId = 1610;
    static constexpr int amountId = 2056;
    static constexpr int triggerId = 2057;
    static constexpr int triggerInheritId = 2058;
    static constexpr int hintId = 1666;
    static constexpr int intervalId = 1629;
    static constexpr int startId = 1630;
    static constexpr int stopId = 1631;
    static constexpr int selectionId = 1613;
    static constexpr int unitId = 1661;
    static constexpr int tableId = 2050;
    static constexpr int batchId = 2059;
    static constexpr int intervalLabelId = 1657;
    // The creation modes by entry of "Time of creation:".
    enum CreationMode { byInterval = 0, atCreationTimes = 1, fromTable = 2, byTrigger = 3 };
    // The actions of the trigger's button and its inherit box.
    static constexpr int actionTrigger = 2;
    static constexpr int actionTriggerInherit = 3;

    CSourceAttr();
    std::optional<QColor> getTabColor() const override;

    // Shows the controls the creation mode needs; the core calls it after filling.
    void updateControlVisibility();
    // Shows the unit's field, or the table's with the batch box, as the filled creation mode and
    // selection need them.
    void showSelectedUnitControls();
    bool isShown(int id) const;

    CheckChCtrl blocking;
    ComboChCtrl timeOfCreation;
    EditChCtrl amount;
    CInheritButton triggerInherit;
    ComboEditChCtrl interval;
    ComboEditChCtrl start;
    ComboEditChCtrl stop;
    ComboChCtrl selection;
    EditChCtrl unit;
    EditChCtrl table;
    CheckChCtrl batch;

protected:
    bool OnInitDialog() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void show(std::initializer_list<int> ids, bool visible);
    void onCreationModeChanged();
    void onSelectionChanged();
    void showHintOf(ComboEditChCtrl& time);
};
