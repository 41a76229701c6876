// Opening a locked folder with Shift held asks for its password in the password dialog, typed
// as a user types, until it fits or the user cancels.
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/util/LockText.h"
#include "KorvantUI/tooldialogs/CPasswordDialog.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"
#include "tests/support/QtTestSupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>

namespace {

// Types the text into the password dialog when it shows, as a user would, and presses Enter.
void typePasswordWhenAsked(QString text, int turnsLeft = 100) {
    QTimer::singleShot(0, [text, turnsLeft] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* dialog = dynamic_cast<CPasswordDialog*>(window);
                dialog && dialog->isVisible()) {
                EXPECT_EQ(dialog->passwordControl().echoMode(), QLineEdit::Password);
                EXPECT_FALSE(dialog->confirmationControl().isVisibleTo(dialog));
                QTest::keyClicks(&dialog->passwordControl(), text);
                QTest::keyClick(&dialog->passwordControl(), Qt::Key_Return);
                return;
            }
        if (turnsLeft > 0)
            typePasswordWhenAsked(text, turnsLeft - 1);
        else
            ADD_FAILURE() << "no password dialog shows";
    });
}

class FolderUnlockTest : public ObjectModelTest {
protected:
    void SetUp() override {
        ObjectModelTest::SetUp();
        CommandLineOptions::setNoMessageBox(false);
    }
    NwObjFolder* locked(const char* name, const char* password) {
        NwObjFolder* made = folder(root, name);
        made->setLockText(encryptToLockText(password).value());
        return made;
    }
    ScreenPresumed presumed;
};

TEST_F(FolderUnlockTest, WithShiftThePasswordIsAskedAgainUntilItIsRight) {
    NwObjFolder* lib = locked("Lib", "secret");
    QString lockedText;
    QString refusal;
    whenBoxShows([&](QMessageBox& box) {
        lockedText = box.text();
        typePasswordWhenAsked("wrong");
        QTimer::singleShot(0, [&refusal] {
            whenBoxShows([&refusal](QMessageBox& wrong) {
                refusal = wrong.text();
                typePasswordWhenAsked("secret");
                press(wrong, "OK");
            });
        });
        press(box, "OK");
    });
    EXPECT_EQ(lib->askUnlockPassword(true), 0);
    EXPECT_EQ(lockedText, QStringLiteral("The folder '.Lib' is locked.\nYou are not allowed to "
                                         "make changes."));
    EXPECT_EQ(refusal, QStringLiteral("Incorrect password."));
    EXPECT_TRUE(lib->hasFolderFlag(NwObjFolder::folderUnlocked));
    EXPECT_EQ(NwObjFolder::lockingFolder(lib), nullptr);
}

TEST_F(FolderUnlockTest, CancelKeepsTheLock) {
    NwObjFolder* lib = locked("Lib", "secret");
    QString caption;
    whenBoxShows([&caption](QMessageBox& box) {
        whenPasswordAsked(std::nullopt, &caption);
        press(box, "OK");
    });
    EXPECT_EQ(lib->askUnlockPassword(true), 1);
    EXPECT_EQ(caption, QStringLiteral("Password")) << "the dialog's own caption";
    EXPECT_FALSE(lib->hasFolderFlag(NwObjFolder::folderUnlocked));
    EXPECT_EQ(NwObjFolder::lockingFolder(lib), lib);
}

} // namespace
