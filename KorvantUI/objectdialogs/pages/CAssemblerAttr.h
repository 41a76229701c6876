// The "Attributes" page of an assembly station's dialog: which parts the assembly table asks for
// and the button that opens it, the predecessor the main part comes from, whether the mounting
// parts are loaded or deleted, which unit leaves (a new one of the class given, or the main
// part), and whether services or parts come first. The page shows the new unit's class only
// while a new unit leaves; the core fills and reads the rest and opens the table.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBasePropertyPage.h"
#include "KorvantUI/framework/ComboChCtrl.h"
#include "KorvantUI/framework/EditChCtrl.h"
#include "KorvantUI/framework/EditPushChCtrl.h"

class QAbstractButton;

class KORVANT_UI_API CAssemblerAttr : public CBasePropertyPage {
public:
    static constexpr int templateId = 1270;
    static constexpr int partListLabelId = 1682;
    static constexpr int partListId = 1612;
    static constexpr int openTableId = 1683;
    static constexpr int mainPartLabelId = 1684;
    static constexpr int mainPartId = 1685;
    static constexpr int assemblyModeLabelId = 1686;
    static constexpr int assemblyModeId = 1689;
    static constexpr int exitingLabelId = 1687;
    static constexpr int exitingId = 1690;
    static constexpr int unitLabelId = 1662;
    static constexpr int unitId = 1661;
    static constexpr int sequenceLabelId = 1688;
    static constexpr int sequenceId = 1691;
    // The actions the page hands to the core.
    static constexpr int actionOpenTable = 2;
    static constexpr int actionTableInherit = 4;
    static constexpr int actionPartListMode = 5;

    CAssemblerAttr();
    std::optional<QColor> getTabColor() const override;

    // The new unit's class only while a unit other than the first of "Exiting MU:" leaves.
    void OnExitingUnitChanged();
    bool isShown(int id) const;
    QAbstractButton* tableButton() const;

    ComboChCtrl partList;
    EditChCtrl mainPart;
    ComboChCtrl assemblyMode;
    ComboChCtrl exiting;
    EditPushChCtrl unit;
    ComboChCtrl sequence;

protected:
    bool OnInitDialog() override;
};
