#include "KorvantUI/objectdialogs/pages/CNwSocketAttribute.h"

#include "KorvantUI/framework/DialogTemplate.h"

#include <QCheckBox>

#include <array>

namespace {

using AttributePage = CNwSocketAttribute;
constexpr std::array<DialogControlRow, 15> socketAttributeRows = {{
    {0, DialogControlKind::staticText, 0, 7, 9, 80, 10, u"Protocol:"},
    {AttributePage::protocolId, DialogControlKind::placeholder, 0, 90, 7, 80, 12},
    {0, DialogControlKind::staticText, 0, 7, 25, 80, 10, u"Host:"},
    {AttributePage::hostId, DialogControlKind::placeholder, 0, 90, 23, 160, 12},
    {0, DialogControlKind::staticText, 0, 7, 41, 80, 10, u"Port:"},
    {AttributePage::portId, DialogControlKind::placeholder, 0, 90, 39, 60, 12},
    {0, DialogControlKind::staticText, 0, 7, 57, 80, 10, u"Max. connections:"},
    {AttributePage::maxConnectionsId, DialogControlKind::placeholder, 0, 90, 55, 60, 12},
    {0, DialogControlKind::staticText, 0, 7, 73, 80, 10, u"Callback method:"},
    {AttributePage::callbackId, DialogControlKind::placeholder, 0, 90, 71, 160, 12},
    {AttributePage::serverId, DialogControlKind::placeholder, 0, 7, 89, 100, 12, u"Server"},
    {0, DialogControlKind::staticText, 0, 7, 107, 80, 10, u"Client host:"},
    {AttributePage::clientHostId, DialogControlKind::placeholder, 0, 90, 105, 160, 12},
    {0, DialogControlKind::staticText, 0, 7, 123, 80, 10, u"Client port:"},
    {AttributePage::clientPortId, DialogControlKind::placeholder, 0, 90, 121, 60, 12},
}};
constexpr DialogTemplate socketAttributeLayout{AttributePage::templateId, 0, 270, 140,
                                               socketAttributeRows};

} // namespace

CNwSocketAttribute::CNwSocketAttribute() : CBasePropertyPage(templateId) {
    DialogTemplates::add(socketAttributeLayout);
    setWindowTitle(QStringLiteral("Attributes"));
}

void CNwSocketAttribute::enableClientFields() {
    const int client = server.GetCheckBox() ? 0 : 1;
    maxConnections.EnableWindow(1 - client);
    clientHost.EnableWindow(client);
    clientPort.EnableWindow(client);
}

bool CNwSocketAttribute::OnInitDialog() {
    if (!protocol.createControl(*this, protocolId, 0) || !host.createControl(*this, hostId, 0) ||
        !port.createControl(*this, portId, 0) ||
        !maxConnections.createControl(*this, maxConnectionsId, 0) ||
        !callback.createControl(*this, callbackId, 0) ||
        !server.createControl(*this, serverId, 0) ||
        !clientHost.createControl(*this, clientHostId, 0) ||
        !clientPort.createControl(*this, clientPortId, 0))
        return false;
    port.SetCharSet(ValidSyntax::unsignedDecimal);
    maxConnections.SetCharSet(ValidSyntax::unsignedDecimal);
    clientPort.SetCharSet(ValidSyntax::unsignedDecimal);
    QObject::connect(&server.checkBox(), &QCheckBox::toggled, this,
                     [this] { enableClientFields(); });
    return true;
}
