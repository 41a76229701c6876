// A sorter's dialog opened from its frame: its pages in order with the rows a sorter has, the
// Attributes page filled from the sorter, the criterion's controls following the criterion and
// the property's group through the core, what was chosen applied to the sorter, and a refused
// capacity kept out.
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/blocks/Sorter.h"
#include "KorvantCore/blocks/ui/SorterDialog.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/elements/PE_Sorter.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/framework/EditChCtrl.h"
#include "KorvantUI/objectdialogs/CControls.h"
#include "KorvantUI/objectdialogs/CSorterDialog.h"
#include "KorvantUI/objectdialogs/pages/CEnergy.h"
#include "KorvantUI/objectdialogs/pages/CSorterAttributes.h"
#include "KorvantUI/objectdialogs/pages/CTimes.h"
#include "tests/KorvantCore/api/FacadeHandedOver.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/objects/ui/DialogDriving.h"
#include "tests/KorvantCore/util/ConsoleRecorder.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QTabBar>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using DialogDriving::apply;
using DialogDriving::retype;
using Page = CSorterAttributes;

// Works a sorter's dialog that SetUp has already opened, so each test begins with dialog and page
// in place. Picks go through choose(), which emits activated itself because Qt does not send it
// for setCurrentIndex. The page answers a pick at once by showing, hiding or refilling controls,
// while the settings reach the sorter with apply(). After closeAll() both pointers are stale until
// open() sets them again.
void choose(ComboChCtrl& list, int entry) {
    list.list().setCurrentIndex(entry);
    Q_EMIT list.list().activated(entry);
}

// Keeps the order of the list, so a comparison also pins the indices that the tests pass to
// choose().
std::vector<QString> entriesOf(ComboChCtrl& list) {
    std::vector<QString> entries;
    for (int index = 0; index < list.list().count(); ++index)
        entries.push_back(list.list().itemText(index));
    return entries;
}

class SorterWindowTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        sorter = add<Sorter>("Sorter");
        open();
    }
    void TearDown() override {
        // The dialog shows a sorter that belongs to the model, so it closes before the model is
        // torn down.
        dialogs.closeAll();
        ModelTest::TearDown();
    }
    // Called again by tests that close the dialog and want to see what a new one shows. It returns
    // void because ASSERT requires that.
    void open() {
        dialog = dialogs.open<CSorterDialog>(*sorter);
        ASSERT_NE(dialog, nullptr);
        page = dialog->GetSorterAttrPage();
        ASSERT_NE(page, nullptr);
    }

    const FacadeHandedOver facade;
    // Declared after facade and so destroyed before it, as members go in reverse order.
    OpenedDialogs dialogs;
    Sorter* sorter = nullptr;
    CSorterDialog* dialog = nullptr;
    CSorterAttributes* page = nullptr;
};

TEST_F(SorterWindowTest, ListsItsPagesWithTheRowsASorterHas) {
    std::vector<QString> titles;
    for (int index = 0; index < dialog->GetTabControl()->count(); ++index)
        titles.push_back(dialog->GetTabControl()->tabText(index));
    EXPECT_EQ(titles, (std::vector<QString>{"Attributes", "Times", "Failures", "Controls", "Exit",
                                            "Statistics", "Energy", "User-defined"}));
    EXPECT_EQ(dialog->GetTabControl()->tabTextColor(0), QColor(178, 0, 255));
    CTimes* times = dialog->GetTimesPage();
    ASSERT_NE(times, nullptr);
    // isHidden and not isVisible, since a page behind another tab is not visible anyway; isHidden
    // tells whether the row itself was taken away.
    EXPECT_TRUE(times->processingTime.isHidden());
    EXPECT_TRUE(times->setupTime.isHidden());
    EXPECT_FALSE(times->recoveryTime.isHidden());
    ASSERT_NE(dialog->GetControlsPage(), nullptr);
    EXPECT_TRUE(dialog->GetControlsPage()->isShown(CControls::beforeActionsId));
    CEnergy* energy = dialog->GetEnergyPage();
    ASSERT_NE(energy, nullptr);
    // These two fields stay on the page but cannot be edited, unlike the Times rows above, which
    // are hidden.
    for (CEnergy::Field field : {CEnergy::settingUp, CEnergy::working})
        EXPECT_FALSE(energy->field(field).field().isEnabled()) << field;
    EXPECT_EQ(page->zDimension(), nullptr) << "a sorter keeps its units in one place";
}

TEST_F(SorterWindowTest, AFreshSorterShowsItsSettingsAndOnlyTheCriterionsControls) {
    // The page hands out a pointer that may be null, as zDimension() is for a sorter, so it is
    // checked before use.
    ASSERT_NE(page->capacity(), nullptr);
    EXPECT_EQ(page->capacity()->GetEditFieldUtf8(), "4");
    EXPECT_EQ(entriesOf(page->order), (std::vector<QString>{"Ascending", "Descending"}));
    EXPECT_EQ(entriesOf(page->timeOfSort), (std::vector<QString>{"On Entrance", "On Sort"}));
    EXPECT_EQ(entriesOf(page->criterion),
              (std::vector<QString>{"Time of Entrance", "Property", "Method"}));
    for (ComboChCtrl* choice : {&page->order, &page->timeOfSort, &page->criterion}) {
        // Entry 0 stands for Ascending, On Entrance and Time of Entrance in turn.
        EXPECT_EQ(choice->GetCurSel(), 0);
        EXPECT_TRUE(choice->GetChangeFlag()) << "a fresh sorter owns its settings";
    }
    // Sorting by time of entrance needs no further input, so the controls of the other two
    // criteria are all hidden.
    for (int hidden : {Page::groupId, Page::propertyListId, Page::attributeId, Page::methodId,
                       Page::methodLabelId})
        EXPECT_FALSE(page->isShown(hidden)) << hidden;
}

TEST_F(SorterWindowTest, ThePropertysGroupDecidesBetweenItsListAndTheAttributesField) {
    choose(page->criterion, Page::byProperty);
    EXPECT_TRUE(page->isShown(Page::groupId));
    EXPECT_TRUE(page->isShown(Page::propertyListId));
    EXPECT_FALSE(page->isShown(Page::attributeId));
    // The group box still stands at its first entry, whose four properties are listed next.
    EXPECT_EQ(page->group.list().count(), 6);
    EXPECT_EQ(entriesOf(page->propertyList),
              (std::vector<QString>{"Length", "Booking Point", "Capacity", "Speed"}));

    // Entries count from zero, so 2 is the third group. Picking it refills the property list, from
    // four entries to seven.
    choose(page->group, 2);
    EXPECT_EQ(page->propertyList.list().count(), 7) << "the station's counts";
    // The constant counts groups from one and the box from zero, hence the minus one.
    choose(page->group, SorterPage::userAttributeGroup - 1);
    EXPECT_FALSE(page->isShown(Page::propertyListId));
    EXPECT_TRUE(page->isShown(Page::attributeId));
    retype(page->attribute, "Weight");
    apply(*dialog);
    EXPECT_EQ(sorter->sortCriterion(), Sorter::byProperty);
    // A user attribute is kept in two parts: this marker as the property and the name in
    // customAttribute().
    EXPECT_EQ(sorter->sortProperty(), Sorter::userAttributeProperty);
    EXPECT_STREQ(sorter->customAttribute().getText(), "Weight");

    // Starts with the attribute field showing, so the switch has to hide it along with the group,
    // not just the property list.
    choose(page->criterion, Page::byMethod);
    for (int hidden : {Page::groupId, Page::propertyListId, Page::attributeId})
        EXPECT_FALSE(page->isShown(hidden)) << hidden;
    EXPECT_TRUE(page->isShown(Page::methodId));
    choose(page->criterion, Page::byEntryTime);
    EXPECT_FALSE(page->isShown(Page::methodId));
}

TEST_F(SorterWindowTest, AChosenPropertyAndOrderReachTheSorterAndShowAgain) {
    choose(page->order, 1);
    choose(page->criterion, Page::byProperty);
    choose(page->group, 2);
    // The last of the seven entries in this group.
    choose(page->propertyList, 6);
    apply(*dialog);
    EXPECT_EQ(sorter->order(), Sorter::descending);
    // Group 2 and entry 6 have become a single property number. The reopened dialog has to find
    // its way back from 308 to the same pair.
    EXPECT_EQ(sorter->sortProperty(), 308);
    // A new dialog has nothing but the sorter to fill itself from, so the picks seen below were
    // really stored.
    dialogs.closeAll();
    open();
    EXPECT_EQ(page->order.GetCurSel(), 1);
    EXPECT_EQ(page->group.GetCurSel(), 2);
    EXPECT_EQ(page->propertyList.GetCurSel(), 6);
    EXPECT_EQ(page->propertyList.list().currentText(), "Relative Occupation");
}

TEST_F(SorterWindowTest, TheMethodFieldNamesTheSortMethod) {
    // The method has to exist in the frame before its name is applied, for the name to lead to it.
    method(frame, "Key");
    choose(page->criterion, Page::byMethod);
    retype(page->method, "Key");
    apply(*dialog);
    EXPECT_EQ(sorter->sortCriterion(), Sorter::byMethod);
    ASSERT_NE(sorter->sortMethod(), nullptr);
    EXPECT_EQ(sorter->sortMethod()->getPath(), std::optional<std::string>("Key"));
}

TEST_F(SorterWindowTest, ARememberedSelectionLastsAsLongAsTheDialog) {
    choose(page->criterion, Page::byProperty);
    choose(page->group, 2);
    choose(page->propertyList, 4);
    // Leaves the group and comes back, which refills the property list twice; entry 4 has to
    // survive that.
    choose(page->group, 0);
    choose(page->group, 2);
    EXPECT_EQ(page->propertyList.GetCurSel(), 4) << "kept while the group was away";
    choose(page->group, 0);
    dialogs.closeAll();
    open();
    // Nothing was applied, so the new dialog is back at the first criterion and both picks have to
    // be made again.
    choose(page->criterion, Page::byProperty);
    choose(page->group, 2);
    EXPECT_EQ(page->propertyList.GetCurSel(), 0) << "a dialog opened anew starts at the first";
}

// "Start Sorting" evaluates the keys again: the method turned round makes the last unit first.
TEST_F(SorterWindowTest, StartSortingEvaluatesTheKeysAgain) {
    auto* source = add<NwSource>("Source");
    auto* place = add<Place>("Place");
    connect(source, sorter);
    connect(sorter, place);
    connect(place, add<Drain>("Drain"));
    source->path().assignObject(part);
    source->setNumber(-1);
    source->interval().setConstant(10);
    std::uint32_t error = 0;
    ASSERT_TRUE(MatCarrier::carrierOf(sorter)->changeCapacity(5, true, error));
    MatCarrier::carrierOf(place)->procTime().setConstant(34);
    auto* key = method(frame, "Key");
    // The key is the creation time, and with the ascending order the oldest unit stands first.
    key->core().setSource("-> integer\nreturn @.CreationTime");
    choose(page->criterion, Page::byMethod);
    retype(page->method, "Key");
    apply(*dialog);
    // Units come at 0, 10, 20, 30 and 40. The place takes the first at 0 and the second at 34,
    // when its 34 are over, so at 45 the three from 20, 30 and 40 wait in the sorter.
    run(45);
    auto& element = static_cast<PE_Sorter&>(*MatCarrier::carrierOf(sorter)->getElement());
    ASSERT_EQ(element.unitCount(), 3);
    // Index 2 is the last of three, the youngest unit. Its number is remembered, to be looked for
    // at the front later.
    const std::int32_t last = element.unitAt(2)->number();
    // Negated, the keys order as -40, -30, -20, which puts the youngest first. Keys are taken on
    // entrance here, so the waiting units keep their order until the button is clicked.
    key->core().setSource("-> integer\nreturn -@.CreationTime");
    auto* start =
        qobject_cast<QAbstractButton*>(DialogTemplates::findControl(*page, Page::startSortingId));
    ASSERT_NE(start, nullptr);
    // Acts on the sorter directly; no apply and no further run is needed.
    start->click();
    EXPECT_EQ(element.unitAt(0)->number(), last);
}

TEST_F(SorterWindowTest, ARefusedCapacityIsShownAndChangesNothing) {
    retype(*page->capacity(), "-3");
    ConsoleRecorder console;
    apply(*dialog);
    EXPECT_FALSE(console.lines().empty()) << "the refusal is shown";
    auto* carrier = MatCarrier::carrierOf(sorter);
    ASSERT_NE(carrier, nullptr);
    // Still the capacity a fresh sorter has; the page goes back to it as well and does not keep
    // the -3.
    EXPECT_EQ(carrier->capacity(), 4);
    EXPECT_EQ(page->capacity()->GetEditFieldUtf8(), "4");
}

} // namespace
