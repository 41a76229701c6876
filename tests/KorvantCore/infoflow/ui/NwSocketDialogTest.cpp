// A socket's dialog: its pages in order, On and the settings shown with their own states, the
// client's fields enabled only for a client, applying them in order (a derived socket follows its
// origin in what it left alone), a port beyond range refused with its message, and the sessions
// listed as peers come and go.
#include "KorvantCore/infoflow/ui/NwSocketDialog.h"

#include "KorvantCore/infoflow/NwSocket.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantUI/objectdialogs/CNwSocketDialog.h"
#include "KorvantUI/objectdialogs/pages/CNwSocketAttribute.h"
#include "KorvantUI/objectdialogs/pages/CNwSocketSessions.h"
#include "platform/ui/UiApplication.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/infoflow/LoopbackPeer.h"
#include "tests/KorvantCore/util/ConsoleRecorder.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Drives a socket's dialog the way a user would and reads the outcome from the sockets themselves.
// Each test starts with a class socket on a free loopback port and a second one derived from it.
// The tests open a dialog with openDialog, change the controls on its pages directly and send
// actionApply through ObjectDialogs, so nothing reaches the socket before that call. Opened
// sockets are kept in a list, because TearDown has to close their dialogs and run the deferred
// deletes while the model still exists.
class NwSocketDialogTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        ASSERT_TRUE(UiApplication::ensure());
        // No event loop runs between tests, so widgets left to deleteLater would linger; this
        // destroys them before new ones are built.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The callback field is filled with this name later, so a method called Recv has to exist
        // for it to resolve to.
        add<Method>("Recv");
        port = LoopbackPeer::freePort();
        // Checked as an int before the cast below, since a failure value such as -1 would turn
        // into the valid looking port 65535.
        ASSERT_GT(port, 0);
        socket = add<NwSocket>("Srv");
        socket->setClass(true);
        socket->setPort(static_cast<std::uint16_t>(port));
        // Derived after the port is set and never given one of its own, so whatever port it shows
        // comes from the origin.
        derived = static_cast<NwSocket*>(socket->cloneObject(NwObj::modeDerive));
        place(derived, "D");
    }
    void TearDown() override {
        for (NwObj* object : opened)
            ObjectDialogs::close(*object);
        // The closed dialogs may still await deletion, and they must be gone before the model
        // objects they show.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        socket->closeAll();
        ModelTest::TearDown();
    }
    // The checks are EXPECT and not ASSERT because ASSERT returns without a value, which a
    // function returning a reference cannot do. The socket is noted for TearDown, so tests need
    // not close what they open here.
    CNwSocketDialog& openDialog(NwSocket& of) {
        EXPECT_TRUE(of.openDialog(false));
        opened.push_back(&of);
        auto* dialog = dynamic_cast<CNwSocketDialog*>(ObjectDialogs::dialogOf(of));
        EXPECT_NE(dialog, nullptr);
        return *dialog;
    }
    // Tests read and set the controls directly, which needs a page whose widgets have been created
    // already.
    static CNwSocketAttribute& attributesOf(CNwSocketDialog& dialog) {
        CNwSocketAttribute* page = dialog.GetNwSocketAttributePage();
        EXPECT_TRUE(page && page->isCreated());
        return *page;
    }
    static QListWidget& sessionsOf(CNwSocketDialog& dialog) {
        CNwSocketSessions* page = dialog.GetNwSocketSessionsPage();
        EXPECT_TRUE(page && page->isCreated());
        return *page->sessions();
    }
    // Sets the change flag along with the text. For a derived socket the flag decides whether
    // Apply makes the value its own or leaves it to the origin.
    static void type(TextChCtrl& field, const char16_t* text) {
        field.SetEditField(text);
        field.SetChangeFlag(true);
    }

    int port = 0;
    NwSocket* socket = nullptr;
    NwSocket* derived = nullptr;
    std::vector<NwObj*> opened;
};

TEST_F(NwSocketDialogTest, ThePagesComeInOrderAndShowTheSocketsSettings) {
    CNwSocketDialog& dialog = openDialog(*socket);
    ASSERT_EQ(dialog.GetPageCount(), 3);
    const QString titles[] = {"Attributes", "Sessions", "User-defined"};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(dialog.GetPage(i)->windowTitle(), titles[i]);
    ASSERT_NE(dialog.onBox(), nullptr);
    EXPECT_EQ(dialog.onBox()->text(), QStringLiteral("On"));
    EXPECT_FALSE(dialog.onBox()->isChecked());

    CNwSocketAttribute& page = attributesOf(dialog);
    // Asserted because the next step reads entry 1, which needs a second entry to exist.
    ASSERT_EQ(page.protocol.GetCount(), 2);
    const char16_t* text = nullptr;
    page.protocol.GetLBText(1, text);
    // Copied into a string so that the characters are compared and not the two pointers.
    EXPECT_EQ(std::u16string(text), u"UDP");
    EXPECT_EQ(page.protocol.GetCurSel(), 0) << "TCP";
    // Apart from the port, the values here were not set by the fixture: they are what a new socket
    // starts with.
    EXPECT_EQ(page.host.GetEditFieldUtf8(), "127.0.0.1");
    EXPECT_EQ(page.port.GetEditFieldUtf8(), std::to_string(port));
    EXPECT_EQ(page.maxConnections.GetEditFieldUtf8(), "5");
    EXPECT_TRUE(page.callback.GetEditFieldUtf8().empty());
    EXPECT_TRUE(page.server.GetCheckBox());
    EXPECT_EQ(page.clientPort.GetEditFieldUtf8(), "0");
    EXPECT_FALSE(page.clientHost.field().isEnabled()) << "a server has no client fields";
    EXPECT_TRUE(page.maxConnections.field().isEnabled());
    // This socket stands at the head of the derivation, so its values count as its own, unlike
    // those of the derived socket below.
    for (EditChCtrl* field : {&page.host, &page.port, &page.maxConnections})
        EXPECT_TRUE(field->GetChangeFlag());

    // Nothing is applied here: the fields must follow the check box at once, while the socket
    // itself is still a server.
    page.server.SetCheckBox(false);
    EXPECT_TRUE(page.clientHost.field().isEnabled());
    EXPECT_TRUE(page.clientPort.field().isEnabled());
    EXPECT_FALSE(page.maxConnections.field().isEnabled()) << "a client keeps no sessions";

    // Both dialogs are open together. The derived socket shows the same port number, but with its
    // flags clear, which marks the value as inherited.
    CNwSocketAttribute& inherited = attributesOf(openDialog(*derived));
    EXPECT_EQ(inherited.port.GetEditFieldUtf8(), std::to_string(port));
    for (EditChCtrl* field : {&inherited.host, &inherited.port, &inherited.maxConnections})
        EXPECT_FALSE(field->GetChangeFlag());
    EXPECT_FALSE(inherited.protocol.GetChangeFlag());
    EXPECT_FALSE(inherited.server.GetChangeFlag());
}

TEST_F(NwSocketDialogTest, AppliedSettingsReachTheSocketWhichSwitchesOnAsOnSays) {
    CNwSocketDialog& dialog = openDialog(*socket);
    CNwSocketAttribute& page = attributesOf(dialog);
    // Above the limit on purpose. A connection count is cut down to mostConnections, whereas a
    // port beyond range makes the whole Apply fail.
    type(page.maxConnections, u"5000");
    type(page.callback, u"Recv");
    dialog.onBox()->setChecked(true);
    ObjectDialogs::invoke(*socket, NwSocketDialog::actionApply);
    EXPECT_EQ(socket->maxConnections(), NwSocket::mostConnections) << "limited, not refused";
    EXPECT_FALSE(socket->callback().isVoid());
    EXPECT_TRUE(socket->isOn());
    // Settings pass on to the derived socket as part of Apply, but the on state does not, so only
    // the edited socket opens its port.
    EXPECT_EQ(derived->maxConnections(), NwSocket::mostConnections);
    EXPECT_FALSE(derived->isOn()) << "the sockets of derived objects are not touched";

    // A new host closes the listening socket; On checked opens it again.
    type(page.host, u"");
    // An empty host is a valid setting: it is stored as an empty string and the server still comes
    // on.
    ObjectDialogs::invoke(*socket, NwSocketDialog::actionApply);
    EXPECT_EQ(socket->host(), "");
    EXPECT_TRUE(socket->isOn());
    EXPECT_EQ(derived->host(), "");

    dialog.onBox()->setChecked(false);
    // Entry 1 is UDP. Switching off and changing the protocol go through the same Apply, and the
    // derived socket takes over the protocol.
    page.protocol.SetCurSel(1);
    ObjectDialogs::invoke(*socket, NwSocketDialog::actionApply);
    EXPECT_FALSE(socket->isOn());
    EXPECT_FALSE(socket->isTcp());
    EXPECT_FALSE(derived->isTcp());
}

TEST_F(NwSocketDialogTest, AClientTakesItsLocalAddressAndAnUnreachableServerLeavesItOff) {
    CNwSocketDialog& dialog = openDialog(*socket);
    CNwSocketAttribute& page = attributesOf(dialog);
    page.server.SetCheckBox(false);
    // Set by hand, as type() does for the text fields, so that Apply sees the box as changed.
    page.server.SetChangeFlag(true);
    type(page.clientHost, u"127.0.0.1");
    type(page.clientPort, u"0");
    dialog.onBox()->setChecked(true);
    ObjectDialogs::invoke(*socket, NwSocketDialog::actionApply);
    EXPECT_TRUE(socket->isClient());
    EXPECT_EQ(socket->clientHost(), "127.0.0.1");
    // No events are pumped between Apply and this check, so the failed connection must be known by
    // the time invoke returns.
    EXPECT_FALSE(socket->isOn()) << "nobody listens on the port";
    EXPECT_FALSE(dialog.onBox()->isChecked()) << "the box shows that it stayed off";
    EXPECT_TRUE(derived->isClient());
}

TEST_F(NwSocketDialogTest, APortBeyondRangeIsRefusedWithItsMessageAndAppliesNothing) {
    CNwSocketDialog& dialog = openDialog(*socket);
    CNwSocketAttribute& page = attributesOf(dialog);
    // Three ways to miss the range: 70000 is above 65535 and would wrap to 4464 in 16 bits, the
    // empty text holds no number, and the last has twenty digits and does not fit into 64 bits
    // either.
    for (const char16_t* refused : {u"70000", u"", u"99999999999999999999"}) {
        type(page.port, refused);
        type(page.host, u"10.0.0.5");
        type(page.maxConnections, u"7");
        dialog.onBox()->setChecked(true);
        // Created anew in each round, so a message from the round before cannot satisfy the check.
        ConsoleRecorder console;
        ObjectDialogs::invoke(*socket, NwSocketDialog::actionApply);
        EXPECT_NE(console.output.find("Value is out of allowed range."), std::string::npos)
            << console.output;
        EXPECT_EQ(socket->port(), port);
        EXPECT_EQ(socket->host(), "127.0.0.1");
        EXPECT_EQ(socket->maxConnections(), 5);
        EXPECT_FALSE(socket->isOn());
    }
}

TEST_F(NwSocketDialogTest, ADerivedSocketOwnsWhatItChangedAndFollowsItsOriginInTheRest) {
    CNwSocketDialog& dialog = openDialog(*derived);
    CNwSocketAttribute& page = attributesOf(dialog);
    type(page.port, u"4000");
    ObjectDialogs::invoke(*derived, NwSocketDialog::actionApply);
    EXPECT_EQ(derived->port(), 4000);
    // Compared as a whole and not bit by bit, so a mark set for any field that was left alone
    // would fail here.
    EXPECT_EQ(derived->ownMarks(), NwSocket::ownPort);
    socket->setHost("localhost");
    socket->setPort(5000);
    // The origin was changed through its setters and not by a dialog, so the test passes the
    // values on itself. The host arrives, while the port stays 4000 because the derived socket has
    // marked it as its own.
    socket->propagateToDerivatives();
    EXPECT_EQ(derived->host(), "localhost");
    EXPECT_EQ(derived->port(), 4000);

    // Set back to inherit, the port is the origin's again.
    page.port.SetChangeFlag(false);
    // The cleared flag counts, not the number in the field: the own mark goes, and the port
    // changes from 4000 to the 5000 the origin received earlier, with no further propagation.
    ObjectDialogs::invoke(*derived, NwSocketDialog::actionApply);
    EXPECT_EQ(derived->port(), 5000);
    EXPECT_EQ(derived->ownMarks(), 0);
}

TEST_F(NwSocketDialogTest, TheSessionsPageListsThePeersAsTheyComeAndGo) {
    // Switched on before the dialog opens, so the page starts from a listening socket without
    // peers.
    ASSERT_TRUE(socket->setOn(true));
    CNwSocketDialog& dialog = openDialog(*socket);
    QListWidget& sessions = sessionsOf(dialog);
    EXPECT_EQ(sessions.count(), 0);
    LoopbackPeer peer;
    ASSERT_TRUE(peer.connect(port));
    // Accepting a peer needs events to be processed, so the test pumps them until the socket
    // counts the session.
    ASSERT_TRUE(LoopbackPeer::pumpUntil([&] { return socket->activeConnections() == 1; }));
    // Read without further pumping: the list has to be up to date as soon as the count is.
    ASSERT_EQ(sessions.count(), 1);
    EXPECT_EQ(sessions.item(0)->text().toStdString(), socket->sessionNames()[0]);
    // The peer's own port is not known beforehand, so only the address is compared. With start
    // position 0, rfind can match nowhere but at the beginning.
    EXPECT_EQ(sessions.item(0)->text().toStdString().rfind("127.0.0.1:", 0), 0u);

    peer.close();
    ASSERT_TRUE(LoopbackPeer::pumpUntil([&] { return socket->activeConnections() == 0; }));
    EXPECT_EQ(sessions.count(), 0);

    ASSERT_TRUE(peer.connect(port));
    ASSERT_TRUE(LoopbackPeer::pumpUntil([&] { return socket->activeConnections() == 1; }));
    EXPECT_EQ(sessions.count(), 1);
    // Called on the socket and not through the dialog; the open page must still drop the entry
    // before the call returns.
    socket->setOn(false);
    EXPECT_EQ(sessions.count(), 0) << "switched off, no session is left";
}

} // namespace
