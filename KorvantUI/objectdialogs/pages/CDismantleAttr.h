// The "Attributes" page of a dismantling station's dialog: in which order the parts leave and
// from which table, how the station dismantles, how many main parts go to the successor, and
// which unit leaves with its class. The page shows the table button only for an order that
// uses a table and the unit's path only when a unit other than the first leaves; the core
// fills and reads the rest.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBasePropertyPage.h"
#include "KorvantUI/framework/CInheritButton.h"
#include "KorvantUI/framework/ComboChCtrl.h"
#include "KorvantUI/framework/EditChCtrl.h"

class QAbstractButton;

class KORVANT_UI_API CDismantleAttr : public CBasePropertyPage {
public:
    static constexpr int templateId = 1343;
    static constexpr int sequenceLabelId = 2194;
    static constexpr int sequenceId = 2195;
    static constexpr int tableId = 2196;
    static constexpr int tableInheritId = 2197;
    static constexpr int modeLabelId = 2198;
    static constexpr int modeId = 2199;
    static constexpr int mainToSuccessorLabelId = 2200;
    static constexpr int mainToSuccessorId = 2201;
    static constexpr int exitingLabelId = 2202;
    static constexpr int exitingId = 2203;
    static constexpr int unitLabelId = 1662;
    static constexpr int unitId = 2204;
    // The actions the page hands to the core.
    static constexpr int actionOpenTable = 2;
    static constexpr int actionTableInherit = 4;
    static constexpr int actionSequence = 5;

    CDismantleAttr();
    std::optional<QColor> getTabColor() const override;

    // The unit's path only while a unit other than the first of "Exiting MU:" leaves.
    void OnExitingUnitChanged();
    // The table button with its inherit button only for an order other than the first; the
    // core then hears of the new order.
    void OnSequenceChanged();
    bool isShown(int id) const;
    QAbstractButton* tableButton() const;

    ComboChCtrl sequence;
    CInheritButton tableInherit;
    ComboChCtrl mode;
    EditChCtrl mainToSuccessor;
    ComboChCtrl exiting;
    EditChCtrl unit;

protected:
    bool OnInitDialog() override;
};
