// The dialog of a shift calendar: its shift plan on "Shift Times", its availability calendar on
// "Calendar" (each with the box that takes the table from the calendar's origin) and the objects
// it controls on "Resources", with Active in its header, filled, checked while edited and applied
// by the core. Its "&File" menu imports and exports the two tables.
#pragma once

#include "KorvantUI/framework/CVtxd_PropertySheetDlg.h"
#include "KorvantUI/framework/CheckChCtrl.h"

class ShiftGridPage;

class KORVANT_UI_API ShiftDlg : public CVtxd_PropertySheetDlg {
public:
    static constexpr int templateId = 1468;
    static constexpr int acceleratorId = 1745;
    static constexpr int periodsTemplateId = 1469;
    static constexpr int resourcesTemplateId = 1470;
    static constexpr int calendarTemplateId = 1471;
    static constexpr int activeId = 2865;
    // The static text beside Active, whose text the core may set.
    static constexpr int formatId = 2908;
    // The actions the pages hand to the core.
    enum Action : int {
        planInheritToggled = 1,
        calendarInheritToggled = 2,
        planCellEdited = 3,
        calendarDateEdited = 5,
        calendarWindowEdited = 6,
    };
    // The visible columns of the plan (shift, from, to, the seven days, pauses) and of the
    // calendar (from, to, time windows, comment).
    static constexpr int planColumns = 11;
    static constexpr int calendarColumns = 4;

    // Takes over one user of the link.
    explicit ShiftDlg(ObjLink* link);

    int CreateDlg() override;
    // The "&File" menu's imports and exports of the plan and the calendar go to the core.
    bool OnCommand(int command) override;
    ShiftGridPage* GetShiftPeriodsPage() const { return periods_; }
    ShiftGridPage* GetShiftCalendarPage() const { return calendar_; }
    ShiftGridPage* GetShiftResourcesPage() const { return resources_; }

    // Active with its inherit state, in the dialog's header.
    CheckChCtrl active;

protected:
    void OnInitDialog() override;

private:
    ShiftGridPage* periods_;
    ShiftGridPage* calendar_;
    ShiftGridPage* resources_;
};
