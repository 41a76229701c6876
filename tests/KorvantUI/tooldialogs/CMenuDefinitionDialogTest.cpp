// "Configure Commands": the title row only when asked, fifteen rows of a text and a method
// path, filled by the core when the dialog opens and read back by it on OK only.
#include "KorvantUI/tooldialogs/CMenuDefinitionDialog.h"

#include "KorvantCore/reports/BaseMenu.h"
#include "platform/ui/UiApplication.h"
#include "tests/support/RecordingFacade.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using Call = RecordingFacade::Call;

// Fixture holding the recording facade and the menu whose address the dialog hands to the core.
// The tests check the order of the exchanges and the menu given with them.
class CMenuDefinitionDialogTest : public testing::Test {
protected:
    // The directions of the exchanges asked of the core, 1 towards the dialog.
    std::vector<long long> exchanges() const {
        // For a dialog opened and confirmed this gives {1, 0}: filled first, read back second.
        // After Cancel it is {1}.
        std::vector<long long> directions;
        for (const Call& call : facade.calls())
            if (call.operation == "MenuDefinitionDlg")
                directions.push_back(call.code);
        return directions;
    }

    void SetUp() override {
        ASSERT_TRUE(UiApplication::ensure());
        facade.installInLibrary();
    }
    RecordingFacade facade;
    BaseMenu menu;
};

TEST_F(CMenuDefinitionDialogTest, TheCoreFillsTheRowsOnOpeningAndReadsThemOnOk) {
    CMenuDefinitionDialog dialog(&menu, nullptr, nullptr, true);
    EXPECT_EQ(dialog.windowTitle(), "Configure Commands");
    // The core fills the dialog it is handed, as the facade's exchange does.
    std::vector<BaseMenu*> exchanged;
    QString readText;
    // Called from inside DoModal, once on opening and once on OK. It captures locals of the test
    // by reference, so it may run only while the test body does.
    facade.onMenuDefinition = [&](BaseMenu* given, bool toDialog) {
        exchanged.push_back(given);
        if (toDialog) {
            dialog.titleField().setText("Tools");
            dialog.textField(0).setText("Start");
            dialog.methodField(0).SetEditFieldUtf8("start");
        } else {
            // Reads row 2 while the dialog is closing with OK, so the controls must still hold
            // what was typed at that moment.
            readText = dialog.textField(2).text();
        }
    };
    QTimer::singleShot(0, [&] {
        // The filling is over before the first step runs, which is why the steps may rely on the
        // texts set above.
        EXPECT_EQ(exchanges(), (std::vector<long long>{1}));
        EXPECT_FALSE(dialog.titleField().isHidden());
        EXPECT_EQ(dialog.titleField().text(), "Tools");
        EXPECT_EQ(dialog.methodField(0).field().text(), "start");
        // The method rows use a field that comes with an inherit button, which has no use here and
        // stays hidden.
        EXPECT_TRUE(dialog.methodField(0).inheritButton().isHidden());
        dialog.textField(2).setText("Stop");
        QTest::mouseClick(dialog.control(CMenuDefinitionDialog::okId), Qt::LeftButton);
    });
    EXPECT_EQ(dialog.DoModal(), QDialog::Accepted);
    EXPECT_EQ(exchanges(), (std::vector<long long>{1, 0}));
    // Both exchanges name the very menu the dialog was built with, compared by address.
    EXPECT_EQ(exchanged, (std::vector<BaseMenu*>{&menu, &menu}));
    EXPECT_EQ(readText, "Stop");
}

TEST_F(CMenuDefinitionDialogTest, CancelReadsNothingAndAMenuWithoutTitleHidesItsRow) {
    // The last argument decides on the title row. Its field and its label are separate controls,
    // so each is checked.
    CMenuDefinitionDialog dialog(&menu, nullptr, nullptr, false);
    EXPECT_FALSE(dialog.isTitleVisible());
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(dialog.titleField().isHidden());
        EXPECT_TRUE(dialog.control(CMenuDefinitionDialog::titleLabelId)->isHidden());
        EXPECT_FALSE(dialog.activeBox().isHidden());
        // The text fields' ids run on without a gap from firstTextId, row 3 being firstTextId + 3.
        // Looking a control up by id and asking for it by row must lead to the same widget.
        for (int row = 0; row < CMenuDefinitionDialog::rows; ++row) {
            EXPECT_EQ(dialog.control(CMenuDefinitionDialog::firstTextId + row),
                      &dialog.textField(row));
            EXPECT_EQ(dialog.methodField(row).field().getMethodType(),
                      CMenuDefinitionDialog::methodKind);
        }
        // Leaves something that an exchange on Cancel could pick up; the missing 0 below shows
        // that none took place.
        dialog.textField(0).setText("typed");
        QTest::mouseClick(dialog.control(CMenuDefinitionDialog::cancelId), Qt::LeftButton);
    });
    EXPECT_EQ(dialog.DoModal(), QDialog::Rejected);
    EXPECT_EQ(exchanges(), (std::vector<long long>{1}));
}

} // namespace
