// The find dialog and its picker take their captions and entries from the library's texts by
// number, so that a German user interface shows them in German. A program of its own, since the
// texts are chained in once per process.
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/tooldialogs/CFind_Dialog.h"
#include "KorvantUI/tooldialogs/CRegularExpressionDialog.h"
#include "KorvantUI/tooldialogs/CSearchNwObjDialog.h"
#include "platform/ui/UiApplication.h"
#include "tests/support/RecordingFacade.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

constexpr int german = 1031;

class CFind_DialogGermanTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(UiApplication::ensure());
        suiteFacade().installInLibrary();
        DialogIF::InitResourceChain(nullptr);
    }
    // A test that brings a facade of its own leaves the library without one.
    void SetUp() override { suiteFacade().installInLibrary(); }
    // Without main window: one that a window was shown on would go after the application.
    static RecordingFacade& suiteFacade() {
        static RecordingFacade facade(false);
        facade.uiLanguage = german;
        return facade;
    }
};

TEST_F(CFind_DialogGermanTest, CaptionsAndMarkAllReadInTheUsersLanguage) {
    const struct {
        int mode;
        const char* caption;
    } cases[] = {
        {CFind_Dialog::findMode, "Suchen"},
        {CFind_Dialog::replaceMode, "Replace"},
        {CFind_Dialog::replaceInMethodsMode, "In ausgewählten Methoden ersetzen"},
    };
    for (const auto& c : cases) {
        CFind_Dialog dialog(nullptr, nullptr, nullptr, c.mode);
        EXPECT_EQ(dialog.windowTitle().toStdString(), c.caption);
    }
    CFind_Dialog find(nullptr, nullptr, nullptr, CFind_Dialog::findMode);
    EXPECT_EQ(find.findChild<QPushButton*>(QStringLiteral("markAll"))->text().toStdString(),
              "Alle &markieren");
}

TEST_F(CFind_DialogGermanTest, ThePickersEntriesReadInTheUsersLanguage) {
    CRegularExpressionDialog picker(nullptr, 0, 0);
    const QListWidget* list = picker.findChild<QListWidget*>(QStringLiteral("pieces"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), CRegularExpressionDialog::pieceCount);
    EXPECT_EQ(list->item(0)->text().toStdString(), "Beliebiges einzelnes Zeichen");
    EXPECT_EQ(list->item(5)->text().toStdString(), "Gruppe");
    EXPECT_EQ(list->item(11)->text().toStdString(), "Oder");
}

TEST_F(CFind_DialogGermanTest, TheFindObjectWindowReadsInTheUsersLanguage) {
    // A main window for the window, gone before the application is.
    RecordingFacade facade;
    facade.uiLanguage = german;
    facade.installInLibrary();
    CSearchNwObjDialog* window = CSearchNwObjDialog::ShowDialog(nullptr);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle().toStdString(), "Objekt suchen");
    const auto* modes = qobject_cast<QComboBox*>(window->control(CSearchNwObjDialog::modeId));
    ASSERT_NE(modes, nullptr);
    QStringList shown;
    for (int index = 0; index < modes->count(); ++index)
        shown << modes->itemText(index);
    EXPECT_EQ(shown.join(QLatin1Char(';')).toStdString(),
              "Name;Bedingung;Attribut;Quelltext;Tabelle");
    delete window;
}

} // namespace
