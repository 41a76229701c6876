// The exit page of a station's dialog: the rows its strategy's data and the target selection
// need, the default successor's lower limit, and the actions its buttons hand to the core.
#include "KorvantUI/objectdialogs/pages/CExitBehavior.h"

#include "KorvantBase/OLObject.h"
#include "KorvantUI/objectdialogs/CPlaceDialog.h"
#include "tests/support/RecordingFacade.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFocusEvent>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Works the real widgets of an exit page and checks either what the page then shows or which calls
// reached the recording facade. SetUp creates the dialog, borrows the page from it and clears the
// log last, so calls() holds just what a test itself sets off. The facade also supplies the
// strategy's data: a test sets exitStrategyData first and then makes the page work out its rows.
// Two helpers stand in for the user, one choosing a target and one leaving the successor field.
class CExitBehaviorTest : public testing::Test {
protected:
    void SetUp() override {
        facade.installInLibrary();
        dialog = std::make_unique<CPlaceDialog>(station.getObjLink());
        // A fatal failure here makes gtest skip the test body, so the tests can use page without a
        // null check.
        ASSERT_EQ(dialog->CreateDlg(), 1);
        page = dialog->GetExitBehaviorPage();
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(page->createPage());
        // The order fixes the indexes passed to chooseTarget: 0 is "Strategy", 1 "Object" and 2
        // "Sensor".
        for (const char16_t* entry : {u"Strategy", u"Object", u"Sensor"})
            page->targetSelection.AddString(entry);
        page->targetSelection.SetCurSel(0);
        facade.clearCalls();
    }
    // Setting a combo box's index from code does not emit activated, which Qt keeps for a choice
    // by the user, so the signal is emitted by hand after the index is in place.
    void chooseTarget(int entry) {
        page->targetSelection.list().setCurrentIndex(entry);
        Q_EMIT page->targetSelection.list().activated(entry);
    }
    // sendEvent delivers before it returns and leaves ownership with the caller, so the event can
    // live on the stack and the field can be read right afterwards.
    void leaveDefaultSuccessor() {
        QFocusEvent leaving(QEvent::FocusOut);
        QCoreApplication::sendEvent(&page->defaultSuccessor.field(), &leaving);
    }

    // Members are destroyed in reverse order, so the dialog goes while the station and the facade
    // it was given still exist.
    RecordingFacade facade;
    OLObject station;
    std::unique_ptr<CPlaceDialog> dialog;
    CExitBehavior* page = nullptr;
};

TEST_F(CExitBehaviorTest, ADefaultSuccessorBelowMinusOneReadsMinusOne) {
    const struct {
        const char16_t* typed;
        std::string shown;
    } cases[] = {{u"-7", "-1"}, {u"-1", "-1"}, {u"0", "0"}, {u"4", "4"}};
    // The limit takes effect when the field loses focus: -7 is raised to -1, while -1 itself, 0
    // and 4 stay as typed.
    for (const auto& c : cases) {
        page->defaultSuccessor.SetEditField(c.typed);
        leaveDefaultSuccessor();
        EXPECT_EQ(page->defaultSuccessor.GetEditFieldUtf8(), c.shown);
    }
}

TEST_F(CExitBehaviorTest, TheButtonsAndTheAttributeTypeHandTheirActionsToTheCore) {
    page->button(CExitBehavior::openListId)->click();
    page->button(CExitBehavior::servicesId)->click();
    page->servicesInherit.click();
    // The list needs an entry before activated(0) can refer to one.
    page->attributeType.AddString(u"Integer");
    Q_EMIT page->attributeType.list().activated(0);
    const ObjLink* link = dialog->getObjLink();
    EXPECT_EQ(facade.calls(), (std::vector<RecordingFacade::Call>{
                                  {"InvokeAttribute", link, CExitBehavior::actionOpenList},
                                  {"InvokeAttribute", link, CExitBehavior::actionServices},
                                  {"InvokeAttribute", link, CExitBehavior::actionServicesInherit},
                                  {"InvokeAttribute", link, CExitBehavior::actionAttributeType}}));
}

TEST_F(CExitBehaviorTest, TheStrategysDataAndTheTargetSelectionChooseTheRows) {
    const std::vector<int> attributeRows = {CExitBehavior::attributeTypeId,
                                            CExitBehavior::defaultSuccessorId};
    const std::vector<int> targetRows = {CExitBehavior::targetObjectId,
                                         CExitBehavior::targetSensorId};
    facade.exitStrategyData = 2;
    // Entry 0, the strategy, is still selected, so its data decides: 2 brings the attribute rows
    // and the list button.
    page->OnToggleTargetDefine();
    for (int id : attributeRows)
        EXPECT_TRUE(page->isShown(id)) << id;
    EXPECT_TRUE(page->isShown(CExitBehavior::openListId));
    for (int id : targetRows)
        EXPECT_FALSE(page->isShown(id)) << id;

    chooseTarget(1);
    for (int id : {CExitBehavior::strategyId, CExitBehavior::blockingId, CExitBehavior::openListId,
                   CExitBehavior::attributeTypeId, CExitBehavior::defaultSuccessorId})
        EXPECT_FALSE(page->isShown(id)) << id;
    for (int id : targetRows)
        EXPECT_TRUE(page->isShown(id)) << id;

    // Back to the strategy with one that uses a list: the attribute rows stay hidden.
    facade.exitStrategyData = 1;
    // The data had to change before this selection, which makes the page choose its rows again.
    // With 1 the list button returns without the attribute rows.
    chooseTarget(0);
    EXPECT_TRUE(page->isShown(CExitBehavior::strategyId));
    EXPECT_TRUE(page->isShown(CExitBehavior::openListId));
    for (int id : attributeRows)
        EXPECT_FALSE(page->isShown(id)) << id;
    for (int id : targetRows)
        EXPECT_FALSE(page->isShown(id)) << id;
}

} // namespace
