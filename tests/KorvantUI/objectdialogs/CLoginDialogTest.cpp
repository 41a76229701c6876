// The login dialog: the caret goes to an empty password, "Brightdesk" proposes the web client's
// address, and what the user changed is handed over with its marks.
#include "KorvantUI/objectdialogs/CLoginDialog.h"

#include "platform/ui/UiApplication.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Constructs login dialogs directly, without running them modally, and plays the user by setting
// texts and clicking with simulated mouse events. The outcome is read from the widgets or fetched
// through getStrings and getPassword, which compare with the starting values and fill in the
// caller's strings. The constructor's last argument is a mode that decides which rows appear and
// which can be changed; the short form without a server leaves it out.
class CLoginDialogTest : public testing::Test {
protected:
    // Qt widgets cannot be constructed before the application object exists, so a failure here
    // must stop the test.
    void SetUp() override { ASSERT_TRUE(UiApplication::ensure()); }
};

using Login = CLoginDialog;

TEST_F(CLoginDialogTest, AUserWithoutPasswordPutsTheCaretIntoThePassword) {
    Login dialog("anna", "");
    // For a window, focusWidget() names the child that will get the focus on activation, so the
    // dialog need not be shown.
    EXPECT_EQ(dialog.focusWidget(), &dialog.edit(Login::passwordId));
    EXPECT_EQ(dialog.edit(Login::userNameId).text(), QStringLiteral("anna"));
    EXPECT_EQ(dialog.edit(Login::passwordId).echoMode(), QLineEdit::Password);
    EXPECT_TRUE(dialog.edit(Login::serverId).isHidden()) << "no server rows without a mode";
}

TEST_F(CLoginDialogTest, TickingBrightdeskProposesTheWebClientOfTheServer) {
    struct Case {
        const char* server;
        const char* webClientTyped;
        const char* expected;
    };
    // The proposal replaces a closing "dorv" of the server's address with "brdwc". An address that
    // ends otherwise is proposed unchanged, and a text already in the field is kept.
    for (const Case& c : {Case{"https://pdm.example/dorv", "", "https://pdm.example/brdwc"},
                          Case{"https://pdm.example/soa", "", "https://pdm.example/soa"},
                          Case{"https://pdm.example/dorv", "https://other/", "https://other/"}}) {
        Login dialog("anna", "", c.server, "", 0);
        dialog.show();
        EXPECT_FALSE(dialog.edit(Login::serverId).isHidden());
        EXPECT_FALSE(dialog.edit(Login::webClientId).isEnabled());
        // setText works on a disabled field too, so the text can be in place before the box is
        // ticked.
        dialog.edit(Login::webClientId).setText(QString::fromUtf8(c.webClientTyped));
        QTest::mouseClick(&dialog.webClientCheck(), Qt::LeftButton);
        EXPECT_TRUE(dialog.edit(Login::webClientId).isEnabled());
        EXPECT_EQ(dialog.edit(Login::webClientId).text(), QString::fromUtf8(c.expected))
            << c.server;
    }
}

TEST_F(CLoginDialogTest, UntickingBrightdeskReportsTheWebClientAsChangedToEmpty) {
    Login dialog("anna", "", "https://pdm.example/dorv", "https://pdm.example/brdwc", 1);
    dialog.show();
    EXPECT_TRUE(dialog.webClientCheck().isChecked());
    QTest::mouseClick(&dialog.webClientCheck(), Qt::LeftButton);
    dialog.edit(Login::passwordId).setText(QStringLiteral("secret"));
    QTest::mouseClick(dialog.button(Login::okId), Qt::LeftButton);
    // The strings go in with the values the dialog started from and come back updated where the
    // user changed something.
    std::string user = "anna";
    std::string password;
    std::string server = "https://pdm.example/dorv";
    std::string webClient = "https://pdm.example/brdwc";
    // The marks are combined bits, and equality rules out one for the user or the server. An
    // emptied web client counts as a change, so "" replaces the old address.
    EXPECT_EQ(dialog.getStrings(user, password, server, webClient),
              Login::changedPassword | Login::changedWebClient);
    EXPECT_EQ(password, "secret");
    EXPECT_EQ(webClient, "");
    EXPECT_EQ(user, "anna");
}

TEST_F(CLoginDialogTest, FromModeTwoOnlyThePasswordCanBeChanged) {
    Login dialog("anna", "", "https://pdm.example/dorv", "", 2);
    // The casts give the braced list a single element type; QLineEdit and QCheckBox pointers side
    // by side would not deduce one.
    for (QWidget* fixed : {static_cast<QWidget*>(&dialog.edit(Login::userNameId)),
                           static_cast<QWidget*>(&dialog.edit(Login::serverId)),
                           static_cast<QWidget*>(&dialog.webClientCheck()),
                           static_cast<QWidget*>(&dialog.edit(Login::webClientId))})
        EXPECT_FALSE(fixed->isEnabled());
    EXPECT_TRUE(dialog.edit(Login::passwordId).isEnabled());
}

TEST_F(CLoginDialogTest, AnUnchangedPasswordIsNotHandedOver) {
    Login dialog("anna", "kept");
    dialog.show();
    QTest::mouseClick(dialog.button(Login::okId), Qt::LeftButton);
    // Starts equal to the dialog's password, so false and an untouched string are the expected
    // answer to OK without typing.
    std::string password = "kept";
    EXPECT_FALSE(dialog.getPassword(password));
    EXPECT_EQ(password, "kept");
}

} // namespace
