// The "Attributes" page of a PLC emulator coupling's dialog: the instance name, the remote
// runtime manager and the data exchange interval, and the buttons that open the items table.
#pragma once

#include "KorvantUI/framework/CBasePropertyPage.h"

class QLineEdit;

class KORVANT_UI_API CPlcemuAttribute : public CBasePropertyPage {
public:
    static constexpr int templateId = 6911;
    static constexpr int instanceNameId = 6912;
    static constexpr int remoteId = 6913;
    static constexpr int intervalId = 6914;
    static constexpr int itemsId = 6916;
    static constexpr int importItemsId = 6917;
    static constexpr int showValuesId = 6918;
    // The actions of "Items", "Import Items..." and "Show Item Values"; with the Alt key held down
    // the items table shows the Area and Address columns.
    static constexpr int openItems = 4;
    static constexpr int importItems = 5;
    static constexpr int showValues = 6;
    static constexpr int withAddresses = 0x100;

    CPlcemuAttribute();

    bool OnCommand(int command) override;

    QLineEdit* instanceName() const;
    QLineEdit* remote() const;
    // Digits only.
    QLineEdit* interval() const;

protected:
    bool OnInitDialog() override;
};
