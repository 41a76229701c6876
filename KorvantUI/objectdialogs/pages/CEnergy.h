// The "Energy" page of a station's dialog: whether the station's energy use is modelled, its
// power input in each operating state, the transition times between operational, standby and
// off, and its current energy state. The core fills and reads the fields; the page enables
// them by "Active" and the kind of station the core names, and hands "State Transition" on.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBasePropertyPage.h"
#include "KorvantUI/framework/CheckChCtrl.h"
#include "KorvantUI/framework/EditChCtrl.h"

#include <span>

class QComboBox;

class KORVANT_UI_API CEnergy : public CBasePropertyPage {
public:
    static constexpr int templateId = 1219;
    static constexpr int activeId = 3668;
    static constexpr int stateTransitionId = 3669;
    static constexpr int stateLabelId = 3732;
    static constexpr int stateId = 3670;
    static constexpr int actionStateTransition = 246;

    // The power inputs and transition times, each field with its label.
    enum Field {
        working = 3675,
        settingUp = 3674,
        operational = 3673,
        failed = 3676,
        standby = 3672,
        off = 3671,
        operationalToOff = 3743,
        offToOperational = 3744,
        operationalToStandby = 3680,
        standbyToOperational = 3679,
        standbyToOff = 3678,
        offToStandby = 3677,
    };
    // Which rows a station has beside "Active": every row (0), all but the standby rows and
    // "Setting-up:", which keep their state (1), all but "Setting-up:" (2), all but
    // "Setting-up:" and "Working:" (3).
    enum Kind {
        allRows = 0,
        withoutStandby = 1,
        withoutSettingUp = 2,
        withoutSettingUpAndWorking = 3
    };

    struct Row {
        Field field;
        int labelId;
        const char16_t* label;
    };
    static std::span<const Row> rows();

    CEnergy();
    std::optional<QColor> getTabColor() const override;

    // Enables the rows for the station's kind by "Active"; the core calls it at each fill.
    void OnActiveButton(int kind);
    void OnStateMapping();
    EditChCtrl& field(Field which);
    QComboBox* state() const;
    // The text before the state list: "State:", or while a transition runs the state it comes
    // from and an arrow (null: "State:").
    void SetStateLabel(const char16_t* text);
    // The header's "Failed" or shift state decide the state now: the list chooses nothing.
    void ClearStateSelection();
    // A row's field with its label.
    void enableRow(Field which, bool enabled);
    // The conveyors' look: "Standby:" and "Setting-up:" greyed, and no transitions through
    // standby.
    void showConveyorRows();

    CheckChCtrl active;

private:
    bool OnInitDialog() override;

    EditChCtrl fields_[12];
    int kind_ = allRows;
};
