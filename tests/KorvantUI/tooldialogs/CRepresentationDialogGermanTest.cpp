// The representation dialog names its modes from the library's texts, so that a German user
// interface shows them in German.
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/tooldialogs/CRepresentationDialog.h"
#include "platform/ui/UiApplication.h"
#include "tests/support/RecordingFacade.h"

#include <QComboBox>

#include <gtest/gtest.h>

namespace {

TEST(CRepresentationDialogGermanTest, TheModesReadInTheUsersLanguage) {
    ASSERT_TRUE(UiApplication::ensure());
    RecordingFacade facade;
    facade.uiLanguage = 1031; // German
    facade.installInLibrary();
    DialogIF::InitResourceChain(nullptr);
    auto* dialog = new CRepresentationDialog(nullptr);
    ASSERT_TRUE(dialog->CreateDlg());
    const auto* mode = dialog->findChild<QComboBox*>();
    ASSERT_NE(mode, nullptr);
    const char* names[] = {"Symbol", "Ausschnitt", "Ausschnitt mit Hintergrund"};
    ASSERT_EQ(mode->count(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(mode->itemText(i).toStdString(), names[i]);
    delete dialog;
}

} // namespace
