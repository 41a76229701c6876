// The pages of an optimisation's dialog: the codes their buttons hand to the core, and the
// control-method fields with the methods they name.
#include "KorvantUI/objectdialogs/GaOptimizationDlg.h"

#include "KorvantBase/OLObject.h"
#include "KorvantUI/objectdialogs/pages/GaOptControls.h"
#include "KorvantUI/objectdialogs/pages/GaOptRecording.h"
#include "KorvantUI/objectdialogs/pages/GaOptSettings.h"
#include "platform/ui/UiApplication.h"
#include "tests/support/RecordingFacade.h"

#include <QAbstractButton>
#include <QCheckBox>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class GaOptimizationDlgTest : public testing::Test {
protected:
    // The facade is installed before the dialog is built, so calls made during construction
    // already reach it.
    void SetUp() override {
        facade.installInLibrary();
        dialog = std::make_unique<GaOptimizationDlg>(optimization.getObjLink());
        ASSERT_EQ(dialog->CreateDlg(), 1);
        dialog->show();
    }
    // Takes the dialog's getter for the page, so the page type follows from the argument. The page
    // belongs to the open dialog, and calls recorded while it was being prepared are cleared
    // before it is returned.
    template <class Page> Page& page(Page* (GaOptimizationDlg::*pageOf)() const) {
        Page* shown = (dialog.get()->*pageOf)();
        EXPECT_NE(shown, nullptr);
        EXPECT_TRUE(shown->createPage());
        dialog->SetActivePage(shown);
        facade.clearCalls();
        return *shown;
    }
    // The expected calls carry the dialog's own link, and their order counts because whole vectors
    // are compared.
    std::vector<RecordingFacade::Call> invoked(std::initializer_list<int> codes) const {
        std::vector<RecordingFacade::Call> calls;
        for (int code : codes)
            calls.push_back({"InvokeAttribute", dialog->getObjLink(), code});
        return calls;
    }

    RecordingFacade facade;
    OLObject optimization;
    std::unique_ptr<GaOptimizationDlg> dialog;
};

TEST_F(GaOptimizationDlgTest, EachRecordingButtonSendsItsOwnCodeAndTheEvolutionBoxNone) {
    GaOptRecording& recording = page(&GaOptimizationDlg::GetGaOptRecordingPage);
    // The ids stand in the order of the expected codes: adultsId is clicked first and must give 2,
    // evolutionId last and must give 7.
    for (int id : {GaOptRecording::adultsId, GaOptRecording::childrenId, GaOptRecording::familiesId,
                   GaOptRecording::bestSolutionsId, GaOptRecording::statisticsId,
                   GaOptRecording::evolutionId}) {
        QAbstractButton* button = recording.button(id);
        ASSERT_NE(button, nullptr) << id;
        button->click();
    }
    ASSERT_NE(recording.recordEvolution(), nullptr);
    // This seventh click only ticks the box. A call from it would follow the 7 and break the
    // comparison below.
    recording.recordEvolution()->click();
    EXPECT_TRUE(recording.recordEvolution()->isChecked());
    EXPECT_EQ(facade.calls(), invoked({2, 3, 4, 5, 6, 7}));
}

TEST_F(GaOptimizationDlgTest, TheTaskButtonOpensTheTableAndItsInheritButtonReportsEachChange) {
    GaOptSettings& settings = page(&GaOptimizationDlg::GetGaOptSettingsPage);
    settings.taskTable.SetEnableChangeFlagWindow(true);
    // The flag is set in code with change reporting enabled, and still nothing may be recorded;
    // only clicks on the inherit button count as the user's changes.
    settings.taskTable.SetChangeFlag(false);
    EXPECT_TRUE(facade.calls().empty()) << "a change the core makes is not reported";
    settings.button(GaOptSettings::taskId)->click();
    settings.taskTable.inheritButton().click();
    EXPECT_TRUE(settings.taskTable.GetChangeFlag());
    settings.taskTable.inheritButton().click();
    EXPECT_FALSE(settings.taskTable.GetChangeFlag());
    // The task button gives 1, then each click on the inherit button gives 8, both when the flag
    // goes on and when it goes off again.
    EXPECT_EQ(facade.calls(), invoked({1, 8, 8}));
}

TEST_F(GaOptimizationDlgTest, TheControlFieldsNameTheirOwnMethods) {
    GaOptControls& controls = page(&GaOptimizationDlg::GetGaOptControlsPage);
    const struct {
        EditPushChCtrl& field;
        const char* method;
    } fields[] = {
        {controls.evaluation, "OnEvaluation"},
        {controls.generationChange, "OnChangeOfGeneration"},
        {controls.termination, "OnTermination"},
        {controls.errorHandling, "OnErrorHandling"},
    };
    for (const auto& row : fields) {
        // The name may come back null, and a std::string must not be built from a null pointer.
        // The empty string used instead makes the comparison fail with a readable message.
        const char* named =
            CObjectEdit::defaultControlName(row.field.field().getMethodType(), false);
        EXPECT_EQ(std::string(named ? named : ""), row.method);
    }
}

// No fixture prepares this test, so it sets up the application and the facade itself. The page is
// created without a sheet around it, and a click must then pass without a call to the core.
TEST(GaOptimizationPagesAlone, ARecordingPageWithoutItsDialogSendsNothing) {
    ASSERT_TRUE(UiApplication::ensure());
    RecordingFacade facade;
    facade.installInLibrary();
    GaOptRecording page;
    ASSERT_TRUE(page.createPage());
    page.button(GaOptRecording::adultsId)->click();
    EXPECT_TRUE(facade.calls().empty());
}

} // namespace
