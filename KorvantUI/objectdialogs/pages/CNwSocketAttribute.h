// The "Attributes" page of a socket's dialog: the protocol, the host and port, the most sessions
// a server keeps, the callback method, whether the object is the server, and the local address
// and port a client connects from, each with its inherit state. The client's fields are enabled
// only while the object is no server, the most sessions only while it is one.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBasePropertyPage.h"
#include "KorvantUI/framework/CheckChCtrl.h"
#include "KorvantUI/framework/ComboChCtrl.h"
#include "KorvantUI/framework/EditChCtrl.h"
#include "KorvantUI/framework/EditPushChCtrl.h"

class KORVANT_UI_API CNwSocketAttribute : public CBasePropertyPage {
public:
    static constexpr int templateId = 1441;
    static constexpr int protocolId = 2640;
    static constexpr int hostId = 2641;
    static constexpr int portId = 2642;
    static constexpr int maxConnectionsId = 2643;
    static constexpr int callbackId = 2644;
    static constexpr int serverId = 2645;
    static constexpr int clientHostId = 2646;
    static constexpr int clientPortId = 2647;

    CNwSocketAttribute();

    ComboChCtrl protocol;
    EditChCtrl host;
    EditChCtrl port;
    EditChCtrl maxConnections;
    EditPushChCtrl callback;
    CheckChCtrl server;
    EditChCtrl clientHost;
    EditChCtrl clientPort;

    // The client's fields and the most sessions follow the server box.
    void enableClientFields();

protected:
    bool OnInitDialog() override;
};
