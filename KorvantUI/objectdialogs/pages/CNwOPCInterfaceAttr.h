// The "Attributes" page of an OPC UA client object's dialog: the inheritable server name, the
// Active box, and the buttons that open the items table, import items from the server and show
// the items' values.
#pragma once

#include "KorvantUI/framework/CBasePropertyPage.h"
#include "KorvantUI/framework/EditChCtrl.h"

#include <string>

class QCheckBox;

class KORVANT_UI_API CNwOPCInterfaceAttr : public CBasePropertyPage {
public:
    static constexpr int templateId = 6911;
    static constexpr int serverNameId = 6912;
    static constexpr int activeId = 6913;
    static constexpr int itemsId = 6914;
    static constexpr int importItemsId = 6915;
    static constexpr int showValuesId = 6916;
    // The actions of the buttons.
    static constexpr int importItems = 1;
    static constexpr int showValues = 2;
    static constexpr int items = 444;

    CNwOPCInterfaceAttr();

    // Asks for the item-ID prefix and the changed-value method of an item list import; on OK
    // both texts, as UTF-8, replace the arguments and the answer is true. Cancel changes nothing.
    static bool importClassicItems(std::string& connection, std::string& callback);

    bool OnCommand(int command) override;
    QCheckBox* activeBox() const;

    EditChCtrl serverName;

protected:
    bool OnInitDialog() override;
};
