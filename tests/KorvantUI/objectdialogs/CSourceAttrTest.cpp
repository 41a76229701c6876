// The source's attributes page shows exactly the controls its creation mode and its unit
// selection need, and keeps the amount and the selection fitting the creation times.
#include "KorvantUI/objectdialogs/pages/CSourceAttr.h"

#include "platform/ui/UiApplication.h"

#include <QComboBox>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Imitates a choice by the user. Setting the index from code does not make a combo box emit
// activated(), so the signal is sent by hand; without it, handlers listening to it would not run.
void pick(ComboChCtrl& list, int entry) {
    list.list().setCurrentIndex(entry);
    Q_EMIT list.list().activated(entry);
}

// The lists have to be filled before an entry can be picked, since a combo box has no entry to
// select while empty. For the selection this gives 0 constant, 1 sequence, 2 cyclical, 3 random
// and 4 percent, the numbers the tests use.
void fillLists(CSourceAttr& page) {
    for (const char16_t* name : {u"Interval", u"Number", u"Delivery table", u"Trigger"})
        page.timeOfCreation.AddString(name);
    for (const char16_t* name : {u"Constant", u"Sequence", u"Cyclical", u"Random", u"Percent"})
        page.selection.AddString(name);
}

TEST(CSourceAttr, EachCreationModeShowsItsControls) {
    ASSERT_TRUE(UiApplication::ensure());
    // An id named in neither list is not checked in that case, as with stopId for the table. The
    // trigger case has selection 1 on purpose: even a selection other than constant must not bring
    // the table or the batch back.
    const struct {
        int mode;
        int selection;
        std::vector<int> shown;
        std::vector<int> hidden;
    } cases[] = {
        {CSourceAttr::byInterval,
         0,
         {CSourceAttr::intervalId, CSourceAttr::startId, CSourceAttr::stopId, CSourceAttr::amountId,
          CSourceAttr::unitId},
         {CSourceAttr::tableId, CSourceAttr::batchId, CSourceAttr::triggerId}},
        {CSourceAttr::fromTable,
         0,
         {CSourceAttr::tableId},
         {CSourceAttr::intervalId, CSourceAttr::startId, CSourceAttr::amountId,
          CSourceAttr::selectionId, CSourceAttr::unitId, CSourceAttr::triggerId}},
        {CSourceAttr::byTrigger,
         1,
         {CSourceAttr::triggerId, CSourceAttr::triggerInheritId},
         {CSourceAttr::intervalId, CSourceAttr::startId, CSourceAttr::stopId, CSourceAttr::amountId,
          CSourceAttr::selectionId, CSourceAttr::unitId, CSourceAttr::tableId,
          CSourceAttr::batchId}},
    };
    for (const auto& c : cases) {
        CSourceAttr page;
        ASSERT_TRUE(page.createPage());
        fillLists(page);
        // Set before the mode is picked, so that the handler of the pick finds both values in
        // place.
        page.selection.SetCurSel(c.selection);
        pick(page.timeOfCreation, c.mode);
        for (int id : c.shown)
            EXPECT_TRUE(page.isShown(id)) << c.mode << ": " << id;
        for (int id : c.hidden)
            EXPECT_FALSE(page.isShown(id)) << c.mode << ": " << id;
    }
}

TEST(CSourceAttr, CreationTimesTakeAnAmountOfOneForMinusOneAndNoCyclicalSelection) {
    ASSERT_TRUE(UiApplication::ensure());
    const struct {
        const char16_t* amount;
        std::string shown;
    } cases[] = {{u"-1", "1"}, {u"5", "5"}, {u"-2", "-2"}};
    // Just -1 itself is replaced: "-1" becomes "1", while "5" and even "-2" stay as they are.
    for (const auto& c : cases) {
        CSourceAttr page;
        ASSERT_TRUE(page.createPage());
        fillLists(page);
        page.amount.SetEditField(c.amount);
        // Cleared so that the mark can come from the pick. It is expected in each case, also where
        // the amount's text does not change.
        page.amount.SetChangeFlag(false);
        // Cyclical, entry 2, does not go with creation times; after the pick the selection must
        // stand at 1, the sequence.
        page.selection.SetCurSel(2);
        pick(page.timeOfCreation, CSourceAttr::atCreationTimes);
        EXPECT_EQ(page.amount.GetEditFieldUtf8(), c.shown);
        EXPECT_TRUE(page.amount.GetChangeFlag());
        EXPECT_EQ(page.selection.GetCurSel(), 1);
        EXPECT_TRUE(page.isShown(CSourceAttr::tableId));
        EXPECT_FALSE(page.isShown(CSourceAttr::startId));
    }
}

TEST(CSourceAttr, TheSingleUnitSelectionShowsTheUnitInPlaceOfTheTable) {
    ASSERT_TRUE(UiApplication::ensure());
    CSourceAttr page;
    ASSERT_TRUE(page.createPage());
    fillLists(page);
    // Random needs the table and the batch, so the single unit goes. Going back to 0, constant,
    // must reverse all three.
    pick(page.selection, 3);
    EXPECT_TRUE(page.isShown(CSourceAttr::tableId));
    EXPECT_TRUE(page.isShown(CSourceAttr::batchId));
    EXPECT_FALSE(page.isShown(CSourceAttr::unitId));
    pick(page.selection, 0);
    EXPECT_FALSE(page.isShown(CSourceAttr::tableId));
    EXPECT_FALSE(page.isShown(CSourceAttr::batchId));
    EXPECT_TRUE(page.isShown(CSourceAttr::unitId));
    // The mark is looked for on the creation time's control, although the picks were made in the
    // selection list.
    EXPECT_TRUE(page.timeOfCreation.GetChangeFlag());
}

} // namespace
