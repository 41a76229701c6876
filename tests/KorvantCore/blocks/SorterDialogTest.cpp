// The sorter's attribute page as the sorter fills and reads it: its choices own where the page
// changed them and else its class's, the property groups, the attribute and the sort method.
#include "KorvantCore/blocks/Sorter.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/objects/ObjectDialogWindows.h"
#include "KorvantCore/util/PathVar.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/blocks/RecordingSorterPage.h"
#include "tests/KorvantCore/events/MemberRequest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Choice = SorterPage::Choice;
using Codes = std::vector<std::int32_t>;

// Runs the sorter's dialog events against a RecordingSorterPage in place of a real dialog: a test
// fills a page, changes it as a user would, sends it back with dialogApply and asks the sorter
// what it took.
class SorterDialogTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        sorter = add<Sorter>("Sorter");
    }
    static RecordingSorterPage filled(Sorter& of) {
        RecordingSorterPage page;
        of.onDialogEvent(ObjectDialogWindows::dialogFill, page);
        return page;
    }
    // The copy follows `sorter` in each choice it does not own, so a later write to `sorter` shows
    // in the copy there.
    Sorter* derived() {
        auto* made = static_cast<Sorter*>(sorter->cloneObject(NwObj::modeDerive));
        place(made, "Derived");
        return made;
    }

    Sorter* sorter = nullptr;
};

TEST_F(SorterDialogTest, AFreshSortersPageShowsItsDefaultsAsOwnWithTheCriterionsControlsOnly) {
    const RecordingSorterPage page = filled(*sorter);
    for (Choice which : {Choice::order, Choice::timeOfSort, Choice::criterion}) {
        EXPECT_EQ(page.choices.at(which).value, 1);
        EXPECT_TRUE(page.choices.at(which).own);
    }
    EXPECT_FALSE(page.propertyControls) << "sorted by the time of entry";
    EXPECT_FALSE(page.methodField);
    EXPECT_EQ(page.group, 1);
    EXPECT_EQ(page.codes, (Codes{101, 102, 103, 104}));
    EXPECT_EQ(page.selectedCode(), 101);
    EXPECT_EQ(page.attribute, "");
    EXPECT_EQ(page.method, "");
}

// Each property shows its group, and in the group's list its code; the user's attribute its
// field in place of the list.
struct GroupOfProperty {
    const char* property;
    int group;
    std::int32_t code;
};

// Each row runs as a test of its own with a new sorter from SetUp, so no property is left over
// from the row before.
class SorterPropertyGroupTest : public SorterDialogTest,
                                public ::testing::WithParamInterface<GroupOfProperty> {};

TEST_P(SorterPropertyGroupTest, ThePageShowsThePropertysGroupAndCode) {
    const GroupOfProperty& expected = GetParam();
    // Writing the property also switches the criterion to byProperty, so the property controls
    // show without a separate write.
    ASSERT_EQ(Request("SortProperty").text(expected.property).assign(*sorter).getErrorNumber(), 0u);
    const RecordingSorterPage page = filled(*sorter);
    EXPECT_TRUE(page.propertyControls);
    EXPECT_FALSE(page.methodField);
    EXPECT_EQ(page.group, expected.group);
    EXPECT_EQ(page.listed, expected.group);
    EXPECT_EQ(page.attributeField, expected.group == SorterPage::userAttributeGroup);
    EXPECT_EQ(page.selectedCode(), expected.code);
}

// One row for each group. The hundreds of a code do not give its group: attrBatChargeT has 503 in
// group 4, attrBatCharge 501 in group 5. attrFree has 0, as its group shows a field and no list
// entry.
INSTANTIATE_TEST_SUITE_P(Properties, SorterPropertyGroupTest,
                         ::testing::Values(GroupOfProperty{"attrSpeed", 1, 104},
                                           GroupOfProperty{"attrSetUp", 2, 208},
                                           GroupOfProperty{"attrRelOccu", 3, 308},
                                           GroupOfProperty{"attrBatChargeT", 4, 503},
                                           GroupOfProperty{"attrBatCharge", 5, 501},
                                           GroupOfProperty{"attrFree", 6, 0}));

TEST_F(SorterDialogTest, ADerivedSorterOwnsTheChangedChoiceAndFollowsItsClassInTheOthers) {
    Sorter* copy = derived();
    RecordingSorterPage page = filled(*copy);
    EXPECT_FALSE(page.choices.at(Choice::order).own);
    page.pick(Choice::order, Sorter::descending);
    // Shown other than the class's value, but not changed by the user: the class's stays.
    page.choices[Choice::timeOfSort].value = Sorter::onSort;
    // Apply takes over only the choices marked as own: the order goes to the copy, the onSort
    // shown for the time of sorting is dropped.
    copy->onDialogEvent(ObjectDialogWindows::dialogApply, page);
    EXPECT_EQ(copy->order(), Sorter::descending);
    // Still onEntry before the class is written, so the onSort read further down can only come
    // from the class.
    EXPECT_EQ(copy->timeOfSort(), Sorter::onEntry);
    ASSERT_EQ(Request("Order").text("Ascending").assign(*sorter).getErrorNumber(), 0u);
    ASSERT_EQ(Request("TimeOfSort").text("OnSort").assign(*sorter).getErrorNumber(), 0u);
    EXPECT_EQ(copy->order(), Sorter::descending) << "its own now";
    EXPECT_EQ(copy->timeOfSort(), Sorter::onSort) << "still its class's";
    const RecordingSorterPage again = filled(*copy);
    EXPECT_TRUE(again.choices.at(Choice::order).own);
    EXPECT_FALSE(again.choices.at(Choice::timeOfSort).own);
}

TEST_F(SorterDialogTest, AChoiceTheSortersClassTakesAgainFromThePageReachesTheDerivedOne) {
    Sorter* copy = derived();
    ASSERT_EQ(Request("Order").text("Descending").assign(*copy).getErrorNumber(), 0u);
    RecordingSorterPage page = filled(*copy);
    // The user clears the change flag: the class's order again.
    page.choices[Choice::order].own = false;
    // The page still shows descending; with the flag cleared that value does not count, and the
    // copy gives up its own order.
    copy->onDialogEvent(ObjectDialogWindows::dialogApply, page);
    EXPECT_EQ(copy->order(), Sorter::ascending);
    // A second write to the class tells a restored link from a copied value: a copied ascending
    // would stay, a linked order turns descending.
    ASSERT_EQ(Request("Order").text("Descending").assign(*sorter).getErrorNumber(), 0u);
    EXPECT_EQ(copy->order(), Sorter::descending);
}

TEST_F(SorterDialogTest, ThePropertyAndTheAttributeComeFromTheirControls) {
    RecordingSorterPage page = filled(*sorter);
    page.pick(Choice::criterion, Sorter::byProperty);
    // Set by hand, since the fill hid these controls while the sorter sorted by the time of entry.
    page.propertyControls = true;
    page.group = 3;
    // An index into the list of group 3, counted from 0, not a code: the list runs from 301 to 306
    // and then 308, so index 6 gives 308.
    page.selected = 6;
    sorter->onDialogEvent(ObjectDialogWindows::dialogApply, page);
    EXPECT_EQ(sorter->sortCriterion(), Sorter::byProperty);
    EXPECT_EQ(sorter->sortProperty(), 308);

    page.group = SorterPage::userAttributeGroup;
    page.attribute = "  Weight ";
    // The same page goes in again with `selected` still 6: in the user's group the text decides
    // instead of the index, and the blanks around it are cut off.
    sorter->onDialogEvent(ObjectDialogWindows::dialogApply, page);
    EXPECT_EQ(sorter->sortProperty(), Sorter::userAttributeProperty);
    EXPECT_STREQ(sorter->customAttribute().getText(), "Weight");
}

TEST_F(SorterDialogTest, TheMethodFieldNamesTheSortMethodAndANewMethodGetsAKeySkeleton) {
    auto* key = method(frame, "Key");
    key->core().setSource("");
    RecordingSorterPage page = filled(*sorter);
    page.pick(Choice::criterion, Sorter::byMethod);
    page.method = " Key ";
    sorter->onDialogEvent(ObjectDialogWindows::dialogApply, page);
    ASSERT_NE(sorter->sortMethod(), nullptr);
    EXPECT_EQ(sorter->sortMethod()->getPath(), std::optional<std::string>("Key"));
    // The apply that names the method also writes its source: a real result and a return of 1,
    // which gives every unit the same key until it is edited.
    EXPECT_STREQ(key->core().source(), "-> real\n\n-- @ is the movable unit\nreturn 1");
    const RecordingSorterPage again = filled(*sorter);
    EXPECT_TRUE(again.methodField);
    EXPECT_FALSE(again.propertyControls);
    EXPECT_EQ(again.method, "Key");

    // A method that fits is left as it is; an empty field leaves no method.
    key->core().setSource("-> real\nreturn @.Length");
    sorter->onDialogEvent(ObjectDialogWindows::dialogApply, page);
    EXPECT_STREQ(key->core().source(), "-> real\nreturn @.Length");
    page.method = "";
    sorter->onDialogEvent(ObjectDialogWindows::dialogApply, page);
    // Having no method shows as a void path here, not as a null pointer, so a null check alone
    // does not find it.
    EXPECT_TRUE(sorter->sortMethod()->isVoid());
}

TEST_F(SorterDialogTest, EachGroupsListKeepsItsSelectionWhileAnotherGroupIsShown) {
    RecordingSorterPage page = filled(*sorter);
    page.selected = 2;
    page.group = 3;
    // Index 2 belongs to group 1, whose list is still the one shown: the call must keep it for
    // that group before it lists group 3.
    sorter->onPropertyGroupChanged(page);
    EXPECT_EQ(page.listed, 3);
    EXPECT_EQ(page.codes, (Codes{301, 302, 303, 304, 305, 306, 308}));
    page.selected = 4;
    page.group = SorterPage::userAttributeGroup;
    sorter->onPropertyGroupChanged(page);
    EXPECT_TRUE(page.attributeField);
    page.group = 1;
    sorter->onPropertyGroupChanged(page);
    EXPECT_FALSE(page.attributeField);
    // Index 2 of 101 to 104 is 103, the choice made before group 3 was shown.
    EXPECT_EQ(page.selectedCode(), 103);
    page.group = 3;
    sorter->onPropertyGroupChanged(page);
    // Index 4 of group 3 is 305: it has outlasted both the attribute field and the return to group
    // 1.
    EXPECT_EQ(page.selectedCode(), 305);
}

} // namespace
