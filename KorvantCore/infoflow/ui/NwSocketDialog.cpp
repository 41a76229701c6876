/*
 * Moves a socket's settings between the object and the pages of its dialog. Events arrive at
 * onDialogEvent, which sorts them by code: a fill writes the attributes and the open sessions, an
 * apply reads the attributes back, and a change of sessions touches the list alone. An apply
 * gathers the whole page into one DialogValues and hands it over in a single call, after both
 * ports have been read. Nothing is kept here between events; the socket and the page's change
 * flags hold all the state.
 */
#include "KorvantCore/infoflow/ui/NwSocketDialog.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/infoflow/NwSocket.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/objects/ui/PathFieldContext.h"
#include "KorvantCore/util/MessageBox.h"
#include "KorvantCore/util/ui/DialogFields.h"
#include "KorvantUI/objectdialogs/CNwSocketDialog.h"
#include "KorvantUI/objectdialogs/pages/CNwSocketAttribute.h"
#include "KorvantUI/objectdialogs/pages/CNwSocketSessions.h"

#include <QAbstractButton>
#include <QListWidget>

#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

namespace {

CVantrixDialog* createSocketDialog(NwObj& object) {
    return new CNwSocketDialog(object.getObjLink());
}

void showText(EditChCtrl& field, const std::string& text, bool own) {
    field.SetEditField(BaseDLL::toUnicodeString(text.c_str()).c_str());
    field.SetChangeFlag(own);
}

void showNumber(EditChCtrl& field, std::int64_t number, bool own) {
    showText(field, std::to_string(number), own);
}

void fillAttributes(NwSocket& socket, CNwSocketAttribute& page) {
    const bool derived = socket.origin() != nullptr;
    // A socket without an origin owns every setting, whatever its marks say; a derived one owns
    // just those whose bit is set.
    auto own = [&](std::uint8_t mark) { return !derived || (socket.ownMarks() & mark); };
    page.protocol.ResetContent();
    page.protocol.AddString(u"TCP");
    page.protocol.AddString(u"UDP");
    page.protocol.SetCurSel(socket.isTcp() ? 0 : 1);
    page.protocol.SetChangeFlag(own(NwSocket::ownTcp));
    showText(page.host, socket.host(), own(NwSocket::ownHost));
    showNumber(page.port, socket.port(), own(NwSocket::ownPort));
    showNumber(page.maxConnections, socket.maxConnections(), own(NwSocket::ownMaxConnections));
    PathFieldContext::linkToFrame(socket, page.callback);
    const PathVar& callback = socket.callback();
    // A void callback goes over as null, not as a pointer to an empty path.
    DialogFields::writeBoxPathVar(page.callback, own(NwSocket::ownCallback),
                                  callback.isVoid() ? nullptr : &callback);
    // The box says server while the socket keeps client mode, so the value is turned round here
    // and turned back in apply.
    page.server.WriteChBox(!socket.isClient(), own(NwSocket::ownClientMode));
    showText(page.clientHost, socket.clientHost(), own(NwSocket::ownClientHost));
    showNumber(page.clientPort, socket.clientPort(), own(NwSocket::ownClientPort));
    page.enableClientFields();
}

void listSessions(const NwSocket& socket, CNwSocketSessions& page) {
    QListWidget* list = page.sessions();
    if (!list)
        return;
    list->clear();
    // The list has been cleared by now, so a socket with no connection shows an empty one.
    if (socket.activeConnections() <= 0)
        return;
    // Closed slots are left out, so a row of the list is not the slot's number: with slots 0 and 2
    // open, slot 2 stands in row 1.
    for (std::size_t slot = 0; slot < socket.sessionNames().size(); ++slot)
        if (socket.sessionOpen(slot))
            list->addItem(QString::fromStdString(socket.sessionNames()[slot]));
}

// The field's port; none, with the message shown, for a text that is no port.
std::optional<std::uint16_t> readPort(EditChCtrl& field) {
    const std::string text = field.GetEditFieldUtf8();
    char* end = nullptr;
    const unsigned long long port = std::strtoull(text.c_str(), &end, 10);
    // The whole text must be a number: an empty one leaves end at its start, and "80a" stops at
    // the "a". The minus is looked for by itself because strtoull accepts a sign and wraps the
    // result round to an unsigned value.
    if (end == text.c_str() || *end != '\0' || text[0] == '-' ||
        port > std::numeric_limits<std::uint16_t>::max()) {
        showMessageId(NwSocketDialog::outOfRangeMessage, buttonsOk, iconError);
        return std::nullopt;
    }
    return static_cast<std::uint16_t>(port);
}

void apply(NwSocket& socket, CNwSocketDialog& dialog, CNwSocketAttribute& page) {
    const bool derived = socket.origin() != nullptr;
    NwSocket::DialogValues values;
    // Read first: a refused port leaves every setting as it was.
    const std::optional<std::uint16_t> port =
        !derived || page.port.GetChangeFlag() ? readPort(page.port) : socket.port();
    const bool client = !page.server.GetCheckBox();
    // The local port matters to a client only. For a server, or for an inherited port, the field
    // is not parsed and the socket's present port is passed on, so odd text there cannot stop the
    // apply.
    const std::optional<std::uint16_t> clientPort =
        client && (!derived || page.clientPort.GetChangeFlag()) ? readPort(page.clientPort)
                                                                : socket.clientPort();
    if (!port || !clientPort)
        return;
    // Any selection but the second entry counts as TCP, also when none is selected.
    values.tcp = page.protocol.GetCurSel() != 1;
    values.tcpOwn = page.protocol.GetChangeFlag();
    values.host = page.host.GetEditFieldUtf8();
    values.hostOwn = page.host.GetChangeFlag();
    values.port = *port;
    values.portOwn = page.port.GetChangeFlag();
    // No message here: text that does not begin with a number reads as 0.
    values.maxConnections =
        std::strtoll(page.maxConnections.GetEditFieldUtf8().c_str(), nullptr, 10);
    values.maxConnectionsOwn = page.maxConnections.GetChangeFlag();
    values.callback = page.callback.GetEditFieldUtf8();
    values.callbackOwn = page.callback.GetChangeFlag();
    values.server = !client;
    values.serverOwn = page.server.GetChangeFlag();
    values.clientHost = page.clientHost.GetEditFieldUtf8();
    values.clientHostOwn = page.clientHost.GetChangeFlag();
    values.clientPort = *clientPort;
    values.clientPortOwn = page.clientPort.GetChangeFlag();
    QAbstractButton* on = dialog.onBox();
    values.on = on ? on->isChecked() : socket.isOn();
    socket.applyDialog(values);
    // A failed opening leaves the object off.
    if (on)
        on->setChecked(socket.isOn());
}

} // namespace

void NwSocketDialog::onDialogEvent(NwObj& object, int code, CVantrixDialog* dialog) {
    auto* socket = dynamic_cast<NwSocket*>(&object);
    auto* socketDialog = dynamic_cast<CNwSocketDialog*>(dialog);
    if (!socket || !socketDialog)
        return;
    CNwSocketSessions* sessions = socketDialog->GetNwSocketSessionsPage();
    const bool sessionsShown = sessions && sessions->isCreated();
    // Answered before the attribute page is looked at, so the session list follows the socket even
    // while that page has not been created.
    if (code == NwSocket::sessionsChangedEvent) {
        if (sessionsShown)
            listSessions(*socket, *sessions);
        return;
    }
    CNwSocketAttribute* page = socketDialog->GetNwSocketAttributePage();
    if (!page || !page->isCreated())
        return;
    if (code == actionFill) {
        if (QAbstractButton* on = socketDialog->onBox())
            on->setChecked(socket->isOn());
        fillAttributes(*socket, *page);
        if (sessionsShown)
            listSessions(*socket, *sessions);
    } else if (code == actionApply) {
        apply(*socket, *socketDialog, *page);
    }
}

void NwSocketDialog::install() {
    ObjectDialogs::registerClass({NwSocket::Class(), createSocketDialog, onDialogEvent, false});
}
