// The "Attributes" page of an OPC client object's dialog: the inheritable host and server
// names, the Active box, and the buttons that open the items table, import items and show the
// items' values. The hidden "..." asks the core for the servers it finds and offers them in a
// list over the server name; the dialog shows the button, and the host name, where servers are
// reached on a host.
#pragma once

#include "KorvantUI/framework/CBasePropertyPage.h"
#include "KorvantUI/framework/EditChCtrl.h"

#include <string>

class QAbstractButton;
class QCheckBox;
class QComboBox;

class KORVANT_UI_API CNwOPCInterfaceAttr : public CBasePropertyPage {
public:
    static constexpr int templateId = 6911;
    static constexpr int serverNameId = 6912;
    static constexpr int activeId = 6913;
    static constexpr int itemsId = 6914;
    static constexpr int importItemsId = 6915;
    static constexpr int showValuesId = 6916;
    static constexpr int browseServersId = 6917;
    static constexpr int serverListId = 6918;
    static constexpr int hostNameId = 6919;
    static constexpr int hostNameLabelId = 6930;
    // The actions of the buttons.
    static constexpr int importItems = 1;
    static constexpr int showValues = 2;
    static constexpr int items = 444;
    static constexpr int browseServers = 3;

    CNwOPCInterfaceAttr();

    // Asks for the item-ID prefix and the changed-value method of an item list import; on OK
    // both texts, as UTF-8, replace the arguments and the answer is true. Cancel changes nothing.
    static bool importClassicItems(std::string& connection, std::string& callback);

    bool OnCommand(int command) override;
    QCheckBox* activeBox() const;
    QAbstractButton* browseServersButton() const;
    QComboBox* serverList() const;
    // The host name with its caption and "..." show for an OPC DA server, else they hide.
    void showClassicControls(bool classic);
    // The end of a choice in the server list: a chosen server becomes the object's own server
    // name; either way the list gives way to the server name again (emptied when cancelled).
    void onServerListSelectionEnd(bool chosen);

    EditChCtrl hostName;
    EditChCtrl serverName;

protected:
    bool OnInitDialog() override;

private:
    // The list the core filled with the servers it found, over the server name.
    void offerServers();
};
