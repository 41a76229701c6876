/*
 * Checks which name, label, icon list, current icon and placement an icon object shows, and
 * whether each is its own or its origin's. The typical case puts a station below the root, derives
 * objects from it, changes one side and compares both; own flags, shared records and equal
 * addresses tell sharing from copying. Parameterised suites run the state icon codes and two
 * rotation members over several cases or classes. The later tests feed hand-written keyword text
 * to an object or a bare icon table, and several write the result again to compare the texts.
 * Where values come from an origin or a default, they are complete only after the afterLoad passes
 * that follow reading.
 */
#include "KorvantCore/objects/NwIcon.h"

#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/displays/PredefinedIcons.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/objects/ObjectDialogWindows.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRow.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/startup/IconBitmap.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/transport/NwFootPath.h"
#include "KorvantCore/units/Goods.h"
#include "KorvantCore/units/Piece.h"
#include "KorvantCore/util/CommonMessages.h"
#include "tests/KorvantCore/objects/NodeTestClasses.h"
#include "tests/KorvantCore/objects/NwObjRequest.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"
#include "tests/support/KeywordTextFile.h"
#include "tests/support/ParamName.h"
#include "tests/support/RecordingDialogs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

class NwIconTest : public ObjectModelTest {
protected:
    // The root holds the object afterwards, so tests do not delete it. The name has to be free in
    // the root, as the result of the adoption is not checked.
    TestIcon* icon(const char* name) {
        auto* made = new TestIcon(name);
        root->adopt(made, false);
        return made;
    }
    // Derived objects live in a folder of their own, where the origin's name is free.
    TestIcon* derive(TestIcon* origin, const char* name = nullptr) {
        // The folder is made at the first derivation and used for the later ones of the same test.
        // Without a name the object goes on showing its origin's; a given name is stored with mode
        // 4, which makes no checks.
        if (!derivedFolder)
            derivedFolder = folder(root, "Derived");
        auto* made = static_cast<TestIcon*>(origin->cloneObject(NwObj::modeDerive));
        derivedFolder->adopt(made, false);
        if (name)
            made->setName(name, 4);
        return made;
    }
    // Adds icons of these names behind "Default".
    static void addIcons(NwIcon& object, const std::vector<const char*>& names) {
        // New icons go to the end of the list: for an object with just "Default", the names {"a",
        // "b"} become icons 1 and 2. Apart from the name an added icon keeps its initial values.
        for (const char* name : names) {
            IconTable::Icon added;
            added.name.assign(name);
            object.addIcon(added);
        }
    }
    // Needs an object that has icons; one constructed for reading has none until it is read.
    static std::string currentName(const NwIcon& object) {
        return object.icons().currentIcon().name.getText();
    }

    NwObjFolder* derivedFolder = nullptr;
};

TEST_F(NwIconTest, APredefinedIconIsAddedOnceUnderItsNameAndBecomesCurrent) {
    TestIcon* station = icon("Station");
    TestIcon* follower = derive(station);
    const TolvaneImage* predefined = PredefinedIcons::find(490);
    ASSERT_NE(predefined, nullptr);
    EXPECT_TRUE(station->selectIconByNameId(490));
    ASSERT_EQ(station->icons().count(), 2);
    EXPECT_EQ(station->icons().current(), 1);
    EXPECT_EQ(station->icons().currentIcon().name, predefined->name);
    // The derived object shares the list and follows the current icon.
    EXPECT_EQ(follower->icons().count(), 2);
    EXPECT_EQ(follower->icons().current(), 1);

    // Going back to icon 0 makes the second selection visible. It has to find the pictogram by
    // name at index 1, where a second insertion would give a count of 3 and index 2.
    ASSERT_TRUE(station->setIcon(0));
    EXPECT_TRUE(station->selectIconByNameId(490));
    EXPECT_EQ(station->icons().count(), 2);
    EXPECT_EQ(station->icons().current(), 1);
}

TEST_F(NwIconTest, ANameNumberWithoutAPredefinedIconKeepsTheCurrentIcon) {
    TestIcon* station = icon("Station");
    addIcons(*station, {"Other"});
    ASSERT_TRUE(station->setIcon(1));
    // 0 and 1 are valid indexes in this list of two icons, and 489 lies next to the known 490.
    // Name numbers must thus not be mistaken for indexes or rounded to a neighbour.
    for (std::int32_t unknown : {-1, 0, 1, 489, 100000}) {
        EXPECT_FALSE(station->selectIconByNameId(unknown)) << unknown;
        EXPECT_EQ(station->icons().count(), 2) << unknown;
        EXPECT_EQ(currentName(*station), "Other") << unknown;
    }
}

TEST_F(NwIconTest, EachPredefinedIconIsAPictogramOfItsOwn) {
    std::vector<std::string> names;
    for (std::int32_t id : {455, 488, 490, 493}) {
        const TolvaneImage* predefined = PredefinedIcons::find(id);
        ASSERT_NE(predefined, nullptr) << id;
        // A second lookup must return the same address, so a caller may compare predefined icons
        // by pointer.
        EXPECT_EQ(PredefinedIcons::find(id), predefined) << id;
        ASSERT_NE(predefined->bitmap, nullptr) << id;
        const IconBitmap& picture = *predefined->bitmap;
        EXPECT_EQ(predefined->width, 40) << id;
        EXPECT_EQ(picture.width(), 40) << id;
        EXPECT_EQ(picture.height(), 40) << id;
        EXPECT_TRUE(predefined->transparent) << id;
        // Each pixel adds 0 or 1 to these counters, as a comparison used as a number. A picture
        // passes if it has a transparent background, black and at least one further colour.
        int clear = 0;
        int black = 0;
        int coloured = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const std::uint32_t colour = picture.pixel(x, y);
                clear += colour == IconBitmap::transparentColor;
                black += colour == 0;
                coloured += colour != IconBitmap::transparentColor && colour != 0;
            }
        EXPECT_GT(clear, 0) << id;
        EXPECT_GT(black, 0) << id;
        EXPECT_GT(coloured, 0) << id;
        const std::string name = predefined->name.getText();
        EXPECT_FALSE(name.empty()) << id;
        // The name is compared with those collected so far and added afterwards. In this way each
        // pair of the four icons is compared once and no icon meets its own name.
        EXPECT_EQ(std::find(names.begin(), names.end(), name), names.end()) << name;
        names.push_back(name);
    }
}

TEST_F(NwIconTest, ANewObjectHasOneDefaultIconAndOwnsEverything) {
    TestIcon* station = icon("Station");
    ASSERT_EQ(station->icons().count(), 1);
    const IconTable::Icon& only = station->icons().at(0);
    EXPECT_STREQ(only.name.getText(), "Default");
    EXPECT_EQ(only.width, 40);
    EXPECT_EQ(only.height, 40);
    EXPECT_TRUE(only.transparent);
    // Without an origin there is nothing to inherit from, so even values that were not set
    // explicitly count as the object's own.
    EXPECT_EQ(station->ownFlags(), NwIcon::ownAll);
    EXPECT_TRUE(station->showsStatusWithIcons());
    EXPECT_FALSE(station->iconFlags() & NwIcon::iconIsStateIcon);
}

TEST_F(NwIconTest, ADerivedObjectShowsItsOriginsNameUntilItHasItsOwn) {
    TestIcon* station = icon("Station");
    // This object is cloned without a folder, so the test destroys it itself. That also shows that
    // freeing it leaves the shared text alone.
    TestIcon* derived = static_cast<TestIcon*>(station->cloneObject(NwObj::modeDerive));
    // EXPECT_EQ on two character pointers compares the addresses, EXPECT_STREQ the characters. The
    // tests use the first to prove sharing and the second to prove content.
    EXPECT_EQ(derived->getName(), station->getName()) << "the very text, shared";
    EXPECT_FALSE(derived->hasOwnName());
    ASSERT_TRUE(station->setName("Lathe", 1));
    EXPECT_STREQ(derived->getName(), "Lathe");
    derived->destroyNow();
    EXPECT_STREQ(station->getName(), "Lathe") << "freeing the derived object keeps the name";

    TestIcon* second = derive(station);
    // Setting the inherited text is still a change, because it turns an inherited name into an own
    // one. From then on the origin's rename to "Mill" no longer reaches this object.
    EXPECT_TRUE(second->setName("Lathe", 1)) << "the text it already shows";
    EXPECT_TRUE(second->hasOwnName());
    EXPECT_NE(second->getName(), station->getName()) << "now a copy of its own";
    station->setName("Mill", 1);
    EXPECT_STREQ(second->getName(), "Lathe");
}

// Whoever keeps a name's text by its address trusts it while no text was freed: each way a
// text goes counts, and freeing an object that shows its class's name frees none.
TEST_F(NwIconTest, EveryNameTextFreedCountsAsAReleaseAndNoOtherChange) {
    TestIcon* station = icon("Station");
    TestIcon* derived = derive(station);
    // Returns how far the counter moved during one change. The counter is static and may already
    // stand above zero from other tests, so its absolute value says nothing.
    const auto releasesBy = [](const auto& change) {
        const std::uint64_t before = NwIcon::nameReleases();
        change();
        return NwIcon::nameReleases() - before;
    };
    EXPECT_EQ(releasesBy([&] { ASSERT_TRUE(station->setName("Lathe", 1)); }), 1u) << "renamed";
    EXPECT_EQ(releasesBy([&] { ASSERT_TRUE(derived->setName("Own", 1)); }), 0u)
        << "the shared text stays with the class";
    EXPECT_EQ(releasesBy([&] { derived->inheritNameFromOrigin(); }), 1u) << "its own text goes";
    EXPECT_EQ(releasesBy([&] { derived->destroyNow(); }), 0u) << "it showed the class's text";
    // The name "Own" is free again in the folder, since the object that had used it was destroyed
    // just before.
    TestIcon* own = derive(station, "Own");
    EXPECT_EQ(releasesBy([&] { own->destroyNow(); }), 1u) << "freed with its own text";
    // Unlike the derived object that took over its origin's text as its own, the station already
    // owns this very name. Nothing is replaced, so addresses held elsewhere stay good.
    EXPECT_EQ(releasesBy([&] { ASSERT_TRUE(station->setName("Lathe", 1)); }), 0u)
        << "the same name keeps its text";
}

TEST_F(NwIconTest, ANameTakenInTheFolderIsRefused) {
    TestIcon* station = icon("Station");
    TestIcon* other = icon("Other");
    EXPECT_FALSE(other->setName("Station", 1));
    EXPECT_STREQ(other->getName(), "Other");
    // The object itself must not count as the one that has taken the name, and the folder has to
    // find it under the new spelling.
    EXPECT_TRUE(station->setName("station", 1)) << "a change of case is a rename";
    EXPECT_STREQ(station->getName(), "station");
    EXPECT_EQ(root->findChild("station"), station);
}

// A name must be an identifier wherever it comes from, and only the user is told why; storing a
// loaded name checks nothing. Folders follow the same rule.
TEST_F(NwIconTest, ANameThatIsNoIdentifierIsRefusedAndOnlyTheUserHearsWhy) {
    TestIcon* station = icon("Station");
    NwObjFolder* models = folder(root, "Models");
    for (const char* refused : {"1st", "two words", "a.b", ""}) {
        for (const int mode : {0, 1, 2}) {
            // Cleared for every pair of name and mode, because one check below covers both
            // objects. With modes 0 and 2 neither may print anything; with mode 1 at least one of
            // them must.
            console.output.clear();
            EXPECT_FALSE(station->setName(refused, mode)) << refused << " mode " << mode;
            EXPECT_FALSE(models->setName(refused, mode)) << refused << " mode " << mode;
            EXPECT_EQ(console.output.empty(), mode != 1) << refused << " mode " << mode;
        }
    }
    EXPECT_STREQ(station->getName(), "Station");
    EXPECT_STREQ(models->getName(), "Models");
    EXPECT_EQ(root->findChild("Station"), station);
    EXPECT_TRUE(station->setName("Lathe_2", 2));
    // Mode 4 accepts the same "1st" that modes 0, 1 and 2 have just refused. Code that stores
    // names this way has to rely on its source.
    EXPECT_TRUE(station->setName("1st", 4)) << "a stored name is taken as it stands";
}

// A stored name is set without checks, but the folder finds the object by it, also when the
// folder had looked its objects up by their names before.
TEST_F(NwIconTest, AStoredNameFindsTheObjectInItsFolder) {
    TestIcon* station = icon("Station");
    ASSERT_EQ(root->findChild("Station"), station);
    EXPECT_TRUE(station->setName("Lathe", 4));
    EXPECT_EQ(root->findChild("Lathe"), station);
    EXPECT_EQ(root->findChild("Station"), nullptr);
}

// The rename dialog shows the name and label with whether each is the object's own, and takes
// what the user left: an own text, or the origin's again; Cancel changes nothing.
TEST_F(NwIconTest, TheRenameDialogShowsTheTextsAndTakesWhatTheUserLeft) {
    using Texts = ObjectDialogWindows::RenameTexts;
    RecordingDialogs dialogs;
    // Kept so that it can be installed again at the end, since the recorder is a local object of
    // this test and the installed pointer would outlive it.
    ObjectDialogWindows* previous = ObjectDialogWindows::installed();
    ObjectDialogWindows::install(&dialogs);
    TestIcon* station = icon("Station");
    TestIcon* derived = derive(station, "Own");
    derived->setLabel(u"Drill", 1);

    derived->rename();
    ASSERT_EQ(dialogs.renameShown.size(), 1u);
    // The two texts are followed by whether the name is own, whether the label is own, and whether
    // the name is locked. No answer has been set yet, which counts as Cancel.
    EXPECT_EQ(dialogs.renameShown.back(), (Texts{"Own", u"Drill", true, true, false}));
    EXPECT_STREQ(derived->getName(), "Own") << "cancelled";

    // The name is marked as own and the label is not, so "Lathe" is set and the derived object
    // loses its label "Drill". The station has no label to show in its place.
    dialogs.renameAnswer = Texts{"Lathe", u"", true, false, false};
    derived->rename();
    EXPECT_STREQ(derived->getName(), "Lathe");
    EXPECT_FALSE(derived->hasLabel()) << "the label is the origin's again";
    // With the own flag off the text beside it does not matter: "Ignored" is dropped and the name
    // of the origin comes back, while "Saw" becomes an own label.
    dialogs.renameAnswer = Texts{"Ignored", u"Saw", false, true, false};
    derived->rename();
    EXPECT_STREQ(derived->getName(), "Station");
    EXPECT_FALSE(derived->hasOwnName());
    EXPECT_EQ(std::u16string(derived->label()), u"Saw");
    dialogs.renameAnswer = Texts{"1st", u"Saw", true, true, false};
    derived->rename();
    EXPECT_STREQ(derived->getName(), "Station") << "no identifier: refused";

    auto* controller = new EventCtl(0);
    ASSERT_TRUE(root->adopt(controller, false));
    controller->setName("EventController", 4);
    dialogs.renameAnswer = Texts{"Clock", u"", true, false, false};
    controller->rename();
    ASSERT_EQ(dialogs.renamed.back(), controller);
    // The dialog is still shown for an event controller, but with the name marked as locked. The
    // answer "Clock" has no effect on the name even though it claims to be an own one.
    EXPECT_TRUE(dialogs.renameShown.back().nameLocked);
    EXPECT_STREQ(controller->getName(), "EventController") << "an event controller keeps its name";

    // The count is taken before the call, so the check does not depend on how many dialogs the
    // steps above have opened.
    const std::size_t asked = dialogs.renamed.size();
    auto* unnamed = new TestIcon(nullptr);
    root->appendChild(unnamed);
    unnamed->rename();
    EXPECT_EQ(dialogs.renamed.size(), asked) << "nothing to rename";
    ObjectDialogWindows::install(previous);
}

TEST_F(NwIconTest, AnUnnamedObjectHasAnEmptyNameAndItsFoldersPath) {
    NwObjFolder* models = folder(root, "Models");
    auto* unnamed = new TestIcon(nullptr);
    models->appendChild(unnamed);
    EXPECT_STREQ(unnamed->getName(), "");
    // The path stops at the folder and has no trailing dot, so it cannot tell an unnamed object
    // from the folder that holds it.
    EXPECT_EQ(unnamed->getPath(), ".Models");
}

TEST_F(NwIconTest, ACopyOwnsEveryValue) {
    TestIcon* station = icon("Station");
    station->setLabel(u"Drill", 1);
    // The original is changed only after cloning, so any value still shared would show the new
    // name, label or icon. The copy has no folder and is destroyed by hand.
    auto* copy = static_cast<TestIcon*>(station->cloneObject(NwObj::modeNewClass));
    EXPECT_EQ(copy->ownFlags(), NwIcon::ownAll);
    EXPECT_TRUE(copy->icons().ownsEntries());
    station->setName("Mill", 1);
    station->setLabel(u"Press", 1);
    addIcons(*station, {"extra"});
    EXPECT_STREQ(copy->getName(), "Station");
    EXPECT_EQ(std::u16string(copy->label()), u"Drill");
    EXPECT_EQ(copy->icons().count(), 1);
    copy->destroyNow();
}

TEST_F(NwIconTest, LabelsAreInheritedEmptyMeansNone) {
    TestIcon* station = icon("Station");
    TestIcon* derived = derive(station, "Derived");
    station->setLabel(u"Drill", 1);
    EXPECT_EQ(derived->label(), station->label());
    EXPECT_FALSE(derived->hasLabel());
    derived->setLabel(u"", 1);
    EXPECT_TRUE(derived->hasLabel());
    // An own empty label and a missing label both give a null pointer here. Whether the object has
    // overridden its origin can be learned from hasLabel alone.
    EXPECT_EQ(derived->label(), nullptr) << "an empty label is stored as none";
    // Unlike setting an empty text, this call gives up the own label, after which the origin's
    // "Drill" shows through again.
    derived->setOrRevertLabel(nullptr, false);
    EXPECT_FALSE(derived->hasLabel());
    EXPECT_EQ(std::u16string(derived->label()), u"Drill");
}

// The class goes first: the objects derived from it keep the name and label they showed, as
// copies of their own, and the objects derived from those show the copies.
TEST_F(NwIconTest, ObjectsDetachedFromTheirClassKeepItsNameAndLabel) {
    TestIcon* station = icon("Station");
    station->setLabel(u"Drill", 1);
    TestIcon* derived = derive(station);
    auto* grandchild = static_cast<TestIcon*>(derived->cloneObject(NwObj::modeDerive));
    // The grandchild still shows "Station" too, so it goes into a third folder where that name is
    // free.
    folder(root, "Below")->adopt(grandchild, false);
    ASSERT_EQ(grandchild->getName(), station->getName());

    // Detaching has to come before the destruction, while the name, label and icons to be copied
    // still exist.
    station->detachDerivatives();
    station->destroyNow();
    EXPECT_EQ(derived->ownFlags(), NwIcon::ownAll);
    EXPECT_TRUE(derived->icons().ownsEntries());
    for (TestIcon* object : {derived, grandchild}) {
        EXPECT_STREQ(object->getName(), "Station");
        ASSERT_NE(object->label(), nullptr);
        EXPECT_EQ(std::u16string(object->label()), u"Drill");
    }
    // Equal addresses show that the grandchild did not get a copy of its own: the chain was cut at
    // one place, between the station and the object derived from it.
    EXPECT_EQ(grandchild->getName(), derived->getName()) << "shared from its own origin";
    EXPECT_EQ(grandchild->getPath(), ".Below.Station");
}

// One call of setIcon with a negative code: the icons added behind "Default", the result the call
// must return and the name of the icon that is current afterwards.
struct StateCase {
    std::int32_t code;
    std::vector<const char*> icons;
    bool selected;
    const char* current;
};

class StateIconTest : public NwIconTest, public testing::WithParamInterface<StateCase> {};

TEST_P(StateIconTest, NegativeIndexesSelectStateIcons) {
    TestIcon* station = icon("Station");
    addIcons(*station, GetParam().icons);
    EXPECT_EQ(station->setIcon(GetParam().code), GetParam().selected);
    // Checked after refused codes too: a call that returns false must leave "Default" current.
    EXPECT_EQ(currentName(*station), GetParam().current);
}

// Code -5 looks for "waiting": behind "Default" and "working" it is icon 2, and without it nothing
// is selected. Codes -9 and -14 find no icon of their own here and settle for "operational", which
// -8 and -15 do not. The case with "operational" twice compares names, so it does not fix which of
// the two is chosen.
INSTANTIATE_TEST_SUITE_P(
    Codes, StateIconTest,
    testing::Values(StateCase{-5, {"working", "waiting"}, true, "waiting"},
                    StateCase{-5, {"working"}, false, "Default"},
                    StateCase{-9, {"operational"}, true, "operational"}, // falls back
                    StateCase{-14, {"operational"}, true, "operational"},
                    StateCase{-8, {"operational"}, false, "Default"}, // no fallback
                    StateCase{-1, {"waiting", "operational", "operational"}, true, "operational"},
                    StateCase{-15, {"operational"}, false, "Default"}));

TEST_F(NwIconTest, StateIconsFollowAddedAndDeletedIcons) {
    TestIcon* station = icon("Station");
    TestIcon* derived = derive(station, "Derived");
    addIcons(*station, {"a"});
    EXPECT_FALSE(station->setIcon(-5)) << "no waiting icon yet";
    addIcons(*station, {"waiting"});
    // The icon was added to the station after the derivation. Any remembered position of state
    // icons must therefore be renewed for the derived objects as well, or this lookup would still
    // fail.
    EXPECT_TRUE(derived->setIcon(-5)) << "the shared list answers with the new icon";
    EXPECT_EQ(currentName(*derived), "waiting");
    // Moves the derived object off icon 2, since an icon that is current in a derived object
    // cannot be deleted. The station itself still stands on icon 0.
    derived->setIcon(1);
    EXPECT_EQ(station->deleteIcon(2), 0u);
    EXPECT_FALSE(station->setIcon(-5)) << "the deleted icon is no longer found";
    EXPECT_EQ(currentName(*station), "Default");
}

TEST_F(NwIconTest, StateIconFlagFollowsTheCurrentIconsName) {
    TestIcon* station = icon("Station");
    addIcons(*station, {"waiting", "waiting2"});
    ASSERT_TRUE(station->setIconByName("waiting"));
    EXPECT_TRUE(station->iconFlags() & NwIcon::iconIsStateIcon);
    // The name must match as a whole: "waiting2" begins with the name of a state icon but does not
    // count as one.
    ASSERT_TRUE(station->setIconByName("waiting2"));
    EXPECT_FALSE(station->iconFlags() & NwIcon::iconIsStateIcon);
    // False means that nothing changed, so it covers an icon that is already current as well as a
    // name that is not given. Index 3 is refused because the list of three ends at 2.
    EXPECT_FALSE(station->setIconByName("waiting2")) << "already current";
    EXPECT_FALSE(station->setIconByName(nullptr));
    EXPECT_FALSE(station->setIcon(3));
}

TEST_F(NwIconTest, WithoutStatusShownByIconsNoStateIconIsSelected) {
    TestIcon* station = icon("Station");
    TestIcon* derived = derive(station, "Derived");
    addIcons(*station, {"waiting", "operational"});
    // The derived object has chosen "waiting" itself. Switching the status off at the station
    // moves it to "operational" all the same, because it has no status setting of its own.
    derived->setIcon(1);
    station->setStatusWithIcons(false, true);
    EXPECT_FALSE(derived->showsStatusWithIcons()) << "no value of its own: it follows";
    EXPECT_EQ(currentName(*derived), "operational") << "switched off shows the operational icon";
    EXPECT_FALSE(station->setIcon(-5));
    EXPECT_EQ(currentName(*station), "operational");
}

TEST_F(NwIconTest, ChangesOfTheCurrentIconReachDerivedObjectsThatDidNotChoose) {
    TestIcon* station = icon("Station");
    addIcons(*station, {"a", "b"});
    TestIcon* follows = derive(station, "Follows");
    TestIcon* chose = derive(station, "Chose");
    // An own choice cuts this object off from the origin's current icon but not from its list,
    // which is why the station's step to icon 1 passes it by.
    chose->setIcon(2);
    station->setIcon(1);
    EXPECT_EQ(follows->icons().current(), 1);
    EXPECT_EQ(chose->icons().current(), 2);
    EXPECT_EQ(follows->icons().count(), 3) << "the origin's list, shared";
}

TEST_F(NwIconTest, DerivedObjectsHoldTheirOriginsIconsUntilOneChangesThem) {
    TestIcon* station = icon("Station");
    addIcons(*station, {"a", "b"});
    TestIcon* follows = derive(station, "Follows");
    TestIcon* chose = derive(station, "Chose");
    EXPECT_TRUE(follows->icons().sharesRecordWith(station->icons()));
    EXPECT_TRUE(chose->icons().sharesRecordWith(station->icons()));

    // Either change concerns the record with the current icon and the placement, so the object
    // gets a record of its own. The station and the other derived object go on sharing theirs.
    chose->setIcon(2);
    chose->changePlacement(NwIcon::mirrorInX);
    EXPECT_FALSE(chose->icons().sharesRecordWith(station->icons()));
    EXPECT_TRUE(follows->icons().sharesRecordWith(station->icons()));
    EXPECT_EQ(station->icons().current(), 0);
    EXPECT_EQ(follows->icons().current(), 0);
    EXPECT_EQ(station->icons().matrix(), (std::array<float, 4>{1.0f, 0.0f, 0.0f, 1.0f}));
    // Mirroring in X turns the first of the four numbers from 1 to -1 and leaves the other three
    // as they were.
    EXPECT_EQ(chose->icons().matrix(), (std::array<float, 4>{-1.0f, 0.0f, 0.0f, 1.0f}));

    // The origin's change reaches the object that follows it, which holds its record again.
    station->setIcon(1);
    EXPECT_EQ(follows->icons().current(), 1);
    EXPECT_TRUE(follows->icons().sharesRecordWith(station->icons()));
    EXPECT_EQ(chose->icons().current(), 2);
    // Sharing has two levels. This object has its own record by now, but the list of icons inside
    // it is still the origin's, as no icon was added or deleted.
    EXPECT_TRUE(chose->icons().sharesEntriesWith(station->icons()));
}

TEST_F(NwIconTest, NextAndPreviousIconWrapAround) {
    TestIcon* frame = icon("Frame");
    auto* station = new TestIcon("Station");
    // The location is set directly and no folder adopts the station, so the test has to destroy it
    // at the end.
    station->setLocation(frame); // shown in a frame-like location, not a folder
    addIcons(*station, {"a", "b"});
    // Command 34179 steps back and 34180 steps forward. With three icons the steps go from 0 to 2
    // and from 2 to 0 again.
    EXPECT_TRUE(station->handleMenuCommand(34179));
    EXPECT_EQ(station->icons().current(), 2) << "previous before 0 is the last";
    EXPECT_TRUE(station->handleMenuCommand(34180));
    EXPECT_EQ(station->icons().current(), 0) << "next after the last is 0";
    EXPECT_FALSE(station->handleMenuCommand(1));
    station->destroyNow();
}

// An object about to be read has no icons yet: neither command has an icon to step to.
TEST_F(NwIconTest, NextAndPreviousIconLeaveAnObjectWithoutIcons) {
    TestIcon* frame = icon("Frame");
    // Constructed with modeCopy and no origin, the object starts with an empty list, the state in
    // which a step has no valid target.
    auto* read = new TestIcon(nullptr, NwObj::modeCopy);
    read->setLocation(frame);
    ASSERT_EQ(read->icons().count(), 0);
    // The index is remembered and not assumed, as it means nothing while the list is empty. What
    // counts is that neither command moves it.
    const std::int32_t current = read->icons().current();
    for (std::int32_t command : {34179, 34180}) {
        EXPECT_FALSE(read->handleMenuCommand(command)) << command;
        EXPECT_EQ(read->icons().current(), current) << command;
    }
    read->destroyNow();
}

TEST_F(NwIconTest, DeletingIcons) {
    TestIcon* station = icon("Station");
    addIcons(*station, {"a", "b"});
    TestIcon* derived = derive(station, "Derived");
    // The derived list now reads Default, a, b, c, d. Indexes 0 to 2 came from the station and 3
    // and 4 are its own, which decides what it may delete.
    addIcons(*derived, {"c", "d"});
    ASSERT_EQ(derived->icons().count(), 5);
    EXPECT_EQ(derived->deleteIcon(2), NwIcon::iconFromOriginMessage);
    EXPECT_EQ(derived->deleteIcon(5), CommonMessages::outOfRange);
    EXPECT_EQ(derived->deleteIcon(4), 0u) << "the last icon may go";
    EXPECT_EQ(derived->icons().count(), 4);
    EXPECT_EQ(station->icons().count(), 3);
    // Icon 0 is the station's current icon, so the refusal has nothing to do with derived objects
    // yet.
    EXPECT_EQ(station->deleteIcon(0), NwIcon::iconInUseMessage);
    derived->setIcon(2);
    EXPECT_EQ(station->deleteIcon(2), NwIcon::iconInUseMessage) << "current in a derived object";
    // Once the derived object stands on icon 1, nothing uses icon 2 any more and the same deletion
    // succeeds.
    derived->setIcon(1);
    EXPECT_EQ(station->deleteIcon(2), 0u);
    EXPECT_EQ(station->icons().count(), 2);
    // From Default, a, b, c the deletion takes b, which leaves Default, a and c. The derived
    // object's own icon thereby moves from index 3 to 2.
    EXPECT_EQ(derived->icons().count(), 3) << "the icon goes in the derived objects too";
}

TEST_F(NwIconTest, IconMembersByName) {
    TestIcon* station = icon("Station");
    addIcons(*station, {"waiting", "operational"});

    // A request collects its arguments and is then called or assigned. The returned bool tells
    // whether the object answered to the name; whether the action worked is told by error(), so a
    // refusal still returns true.
    NwObjRequest exists("existsIcon");
    ASSERT_TRUE(exists.integer(0).call(*station));
    EXPECT_EQ(exists.result().getInteger(), 1) << "every object has an icon 0";
    // The same question can be put with a name in place of a number, and an unknown name is
    // answered with 0, not with an error.
    NwObjRequest existsName("existiertBild");
    ASSERT_TRUE(existsName.text("nothing").call(*station));
    EXPECT_EQ(existsName.result().getInteger(), 0);

    // An unknown negative code is accepted without effect, unlike -1 below, which selects
    // "operational".
    NwObjRequest ignored("CurrIconNo");
    ASSERT_TRUE(ignored.integer(-10).assign(*station));
    EXPECT_EQ(station->icons().current(), 0);
    NwObjRequest operational("CurrIconNo");
    ASSERT_TRUE(operational.integer(-1).assign(*station));
    EXPECT_EQ(currentName(*station), "operational");
    NwObjRequest byName("BildName");
    ASSERT_TRUE(byName.text("waiting").assign(*station));
    NwObjRequest number("CurrImg");
    ASSERT_TRUE(number.call(*station)) << "an outdated name still works";
    EXPECT_EQ(number.result().getInteger(), 1);

    // "waiting" exists as icon 1, so nothing is added. This request and the negative size leave
    // the count at three, and the successful one then gets index 3.
    NwObjRequest created("createIcon");
    ASSERT_TRUE(created.text("waiting").call(*station));
    EXPECT_EQ(created.error(), NwIcon::duplicateIconNameMessage);
    NwObjRequest negative("createIcon");
    ASSERT_TRUE(negative.text("small").integer(-1).call(*station));
    EXPECT_EQ(negative.error(), NwIcon::notPositiveMessage);
    NwObjRequest made("createIcon");
    ASSERT_TRUE(made.text("big").integer(80).integer(60).call(*station));
    EXPECT_EQ(made.result().getInteger(), 3);
    EXPECT_EQ(station->icons().at(3).width, 80);

    NwObjRequest rotate("RotateMUs");
    ASSERT_TRUE(rotate.boolean(true).assign(*station));
    EXPECT_EQ(rotate.error(), 8785u) << "only frames and material carriers";
}

// "RotateMUs" belongs to frames and to the objects that hold units on a material carrier: they
// list it, and a method sets it as their own value, which the keyword text keeps. A footpath
// may set it without listing it; any other object refuses it.
template <class Object> NwIcon* made() {
    // Made without origin and name; the tests store a name before the object is adopted. As a
    // plain function without parameters, each instance fits the function pointer of the case
    // tables.
    return new Object(nullptr, NwObj::modeDerive);
}

// A counterpart for the test node, whose constructor is given a name.
NwIcon* plainNode() {
    return new TestNode("Plain");
}

// Listing and writing are separate columns because they can differ: the footpath accepts the value
// without showing the member in its table.
struct RotateUnitsCase {
    const char* name;
    NwIcon* (*make)();
    bool listed;
    bool writable;
};

class RotateUnitsTest : public NwIconTest, public testing::WithParamInterface<RotateUnitsCase> {
protected:
    // The name is stored with mode 4 while the object has no folder yet, so it is already named
    // when the root adopts it.
    NwIcon* adopted(const char* name) {
        NwIcon* object = GetParam().make();
        object->setName(name, 4);
        EXPECT_TRUE(root->adopt(object, false)) << name;
        return object;
    }
    static bool lists(NwIcon& object) {
        // The list is kept in a local variable because its rows are examined afterwards; a
        // temporary would be gone before the search. The names are compared as string views, by
        // their characters and not by address.
        std::unique_ptr<MemberList> list = object.memberTable();
        return std::any_of(list->rows().begin(), list->rows().end(), [](const MemberRow* row) {
            return std::string_view(row->name) == "RotateMUs";
        });
    }
};

TEST_P(RotateUnitsTest, AMethodSetsItWhereTheObjectOffersIt) {
    const RotateUnitsCase& c = GetParam();
    NwIcon* object = adopted("Written");
    EXPECT_EQ(lists(*object), c.listed);
    NwObjRequest write("RotateMUs");
    ASSERT_TRUE(write.boolean(true).assign(*object));
    if (!c.writable) {
        EXPECT_EQ(write.error(), 8785u);
        // A refusal must also leave the flag clear, so a setter that changes the value first and
        // reports the error later would fail.
        EXPECT_EQ(object->iconFlags() & NwIcon::rotateUnits, 0);
        return;
    }
    ASSERT_EQ(write.error(), 0u);
    NwObjRequest value("RotateMUs");
    ASSERT_TRUE(value.call(*object));
    EXPECT_TRUE(value.result().getBoolean());
    // Ownership 1 marks a value set on the object itself, which is also why the text below
    // contains it.
    EXPECT_EQ(value.ownership(), 1);

    KeywordTextFile file;
    const std::string text = file.write([&](ObjFileWriter& writer) { object->writeTo(writer); });
    // The keyword in the text is "RotateMU", without the final s of the member's name.
    EXPECT_NE(text.find("RotateMU True"), std::string::npos) << text;
    NwObj* read = file.readObjectGroup();
    ASSERT_NE(read, nullptr) << text;
    // The class is compared before the cast, since the cast itself checks nothing.
    ASSERT_EQ(read->getClass(), object->getClass());
    // Flag and own flag are checked separately: a value read without its own flag would look right
    // until the object had an origin to follow.
    const auto& back = static_cast<const NwIcon&>(*read);
    EXPECT_NE(back.iconFlags() & NwIcon::rotateUnits, 0);
    EXPECT_NE(back.ownFlags() & NwIcon::ownRotateUnits, 0);
    read->destroyNow();
}

// The containing classes and the frame pass both tests, a piece and a node without carrier
// neither, and the footpath passes writing alone.
INSTANTIATE_TEST_SUITE_P(
    Objects, RotateUnitsTest,
    testing::Values(RotateUnitsCase{"Frame", &made<Network>, true, true},
                    RotateUnitsCase{"Place", &made<Place>, true, true},
                    RotateUnitsCase{"Container", &made<Goods>, true, true},
                    RotateUnitsCase{"PartWithoutCarrier", &made<Piece>, false, false},
                    RotateUnitsCase{"FootPath", &made<NwFootPath>, false, true},
                    RotateUnitsCase{"NodeWithoutCarrier", &plainNode, false, false},
                    RotateUnitsCase{"Connector", &made<NwArc>, false, false}),
    ParamName<&RotateUnitsCase::name>());

// Units and connectors refuse "RotateAroundRefPoint" and keep their value; other objects take
// it as their own.
struct RotateAroundRefPointCase {
    const char* name;
    NwIcon* (*make)();
    bool writable;
};

class RotateAroundRefPointTest : public NwIconTest,
                                 public testing::WithParamInterface<RotateAroundRefPointCase> {};

TEST_P(RotateAroundRefPointTest, OnlyObjectsThatAreNeitherUnitsNorConnectorsTakeIt) {
    const RotateAroundRefPointCase& c = GetParam();
    NwIcon* object = c.make();
    object->setName("Written", 4);
    ASSERT_TRUE(root->adopt(object, false));
    NwObjRequest write("RotateAroundRefPoint");
    ASSERT_TRUE(write.boolean(true).assign(*object));
    // Read after the assignment and before the branch, so the same value proves that a refused
    // write changed nothing and that an accepted one took effect.
    const bool rotates = (object->iconFlags() & NwIcon::rotateAroundRefPoint) != 0;
    if (!c.writable) {
        EXPECT_EQ(write.error(), 8785u);
        EXPECT_FALSE(rotates);
        return;
    }
    EXPECT_EQ(write.error(), 0u);
    EXPECT_TRUE(rotates);
    // The value was written under one name and is read under another, so both must lead to the
    // same member.
    NwObjRequest value("DreheUmRefPunkt");
    ASSERT_TRUE(value.call(*object));
    EXPECT_TRUE(value.result().getBoolean());
    EXPECT_EQ(value.ownership(), 1);
}

// Differs from the table for "RotateMUs" in the container, which may turn the units it holds but
// as a unit itself refuses this member.
INSTANTIATE_TEST_SUITE_P(
    Objects, RotateAroundRefPointTest,
    testing::Values(RotateAroundRefPointCase{"Frame", &made<Network>, true},
                    RotateAroundRefPointCase{"Place", &made<Place>, true},
                    RotateAroundRefPointCase{"FootPath", &made<NwFootPath>, true},
                    RotateAroundRefPointCase{"Part", &made<Piece>, false},
                    RotateAroundRefPointCase{"Container", &made<Goods>, false},
                    RotateAroundRefPointCase{"Connector", &made<NwArc>, false}),
    ParamName<&RotateAroundRefPointCase::name>());

TEST_F(NwIconTest, TheKeywordBlockHoldsOwnValuesOnly) {
    TestIcon* station = icon("Station");
    station->setLabel(u"Drill", 1);
    TestIcon* derived = derive(station);
    KeywordTextFile file;
    // The qualified call bypasses any override and writes the block of NwIcon alone, so the search
    // for "Name" and "Label" meets no text from a derived class.
    std::string text = file.write([&](ObjFileWriter& writer) { derived->NwIcon::writeTo(writer); });
    EXPECT_EQ(text.find("Name"), std::string::npos) << text;
    EXPECT_EQ(text.find("Label"), std::string::npos) << text;

    file.write([](ObjFileWriter& writer) {
        const char body[] = "\nName \"Read\"\nLabel \"Etikett\"\nStatusWithIcons false"
                            "\nRotateMU true\nuseStd_Icon\nnext";
        // The array's size includes the closing zero byte, which must not get into the file.
        writer.writeRaw(body, sizeof body - 1);
    });
    TestIcon read(nullptr, NwObj::modeCopy);
    ObjFileReader& reader = file.read();
    EXPECT_EQ(read.readFrom(reader), 0);
    EXPECT_STREQ(reader.peekKeyword(), "next") << "a later keyword is left to the caller";
    EXPECT_STREQ(read.getName(), "Read");
    EXPECT_EQ(std::u16string(read.label()), u"Etikett");
    // The own flags must match exactly. Values missing from the block, such as the icons, must not
    // be marked as own merely because the object was read.
    EXPECT_EQ(read.ownFlags(), NwIcon::ownName | NwIcon::ownLabel | NwIcon::ownStatusWithIcons |
                                   NwIcon::ownRotateUnits);
    EXPECT_EQ(read.iconFlags(), NwIcon::rotateUnits | NwIcon::iconIsStateIcon)
        << "lower-case true reads as true";
}

TEST_F(NwIconTest, TheIconBlockReadsTheCurrentIconAndThePlacement) {
    KeywordTextFile file;
    file.write([](ObjFileWriter& writer) {
        // The current icon is given before the list it refers to, so index 1 cannot be checked
        // when it is read. The second image has no reference point, and the matrix comes without
        // flags.
        const char body[] = "\nMultIcn {\nCurrImg 1\nimg_vec 2 {\nTolvaneImage {\nimage {"
                            "\nident \"Default\"\nref_point (3,4)\n}\n}\nTolvaneImage {"
                            "\nimage {\nident \"waiting\"\n}\n}\n}\nmatrix 0 1 -1 0\n}\nnext";
        writer.writeRaw(body, sizeof body - 1);
    });
    TestIcon read(nullptr, NwObj::modeCopy);
    ObjFileReader& reader = file.read();
    read.readFrom(reader);
    EXPECT_STREQ(reader.peekKeyword(), "next");
    // The two passes run in this order after reading; the icons and the placement are examined
    // once both are done.
    read.afterLoad(0);
    read.afterLoad(1);
    ASSERT_EQ(read.icons().count(), 2);
    EXPECT_EQ(read.icons().at(0).refX, 3);
    EXPECT_EQ(read.icons().at(0).refY, 4);
    EXPECT_EQ(currentName(read), "waiting");
    EXPECT_EQ(read.icons().matrixFlags(), IconTable::rotationLocal | IconTable::scaleLocal)
        << "a placement without its flags is local in turn and size";
    NwObjRequest angle("ObjectAngle");
    ASSERT_TRUE(angle.call(read));
    // The matrix 0 1 -1 0 has the determinant 0*0 - 1*(-1) = 1. A positive determinant is a pure
    // rotation, so the angle is 270 and the object is not mirrored; mirroring in X alone would
    // give -1.
    EXPECT_DOUBLE_EQ(angle.result().getNumber(), 270.0);
    NwObjRequest mirrored("ObjectMirrored");
    ASSERT_TRUE(mirrored.call(read));
    EXPECT_EQ(mirrored.result().getInteger(), 0);
}

TEST_F(NwIconTest, AnEmptyOwnIconListFallsBackAfterLoading) {
    KeywordTextFile file;
    file.write([](ObjFileWriter& writer) {
        const char body[] = "\nMultIcn {\nimg_vec 0 {\n}\n}\n";
        writer.writeRaw(body, sizeof body - 1);
    });
    TestIcon read(nullptr, NwObj::modeCopy);
    read.readFrom(file.read());
    // The list in the text is present but has no entries. This pass puts in the default icon, so
    // later code can rely on an icon 0.
    read.afterLoad(0);
    ASSERT_EQ(read.icons().count(), 1);
    EXPECT_STREQ(read.icons().at(0).name.getText(), "Default");
}

// An icon table of one icon with these structures, as its "MultIcn" text.
std::string iconText(KeywordTextFile& file, std::vector<AniObject> structures,
                     std::uint16_t numInherited) {
    // The table starts with its default icon, which serves as the pattern. The changed copy is
    // appended before the original is removed, so the table is not empty in between and ends with
    // exactly one icon.
    IconTable table(nullptr, 0);
    IconTable::Icon icon = table.at(0);
    icon.structures = std::move(structures);
    icon.numInherited = numInherited;
    table.appendCopy(icon);
    table.removeAt(0);
    return file.write([&](ObjFileWriter& writer) { table.writeTo(writer); });
}

IconTable readBack(ObjFileReader& reader) {
    // Mode 3 gives a table without icons, so whatever it holds afterwards came from the text. The
    // keyword has to be consumed first, because readFrom expects to start behind it. The caller
    // checks for format errors, and afterLoad has not run yet.
    IconTable table(nullptr, 3);
    EXPECT_STREQ(reader.peekKeyword(), "MultIcn");
    reader.consumeKeyword();
    table.readFrom(reader);
    return table;
}

TEST_F(NwIconTest, AnimationStructuresAreWrittenWithTheirIconAndReadBackAlike) {
    struct Case {
        std::uint16_t numInherited;
        bool writesNumInherited;
    };
    // With three structures an inherited count of 3 covers them all and is left out of the text; a
    // count of 1 differs and has to be written. When it is missing, the reader takes the number of
    // structures.
    const Case cases[] = {{3, false}, {1, true}};
    for (const Case& c : cases) {
        KeywordTextFile file;
        const std::string first = iconText(
            file, {AniObject({{20, 20}}), AniObject({{1, 2}, {30, 2}}), AniObject({{5, 6}})},
            c.numInherited);
        EXPECT_EQ(first.find("numInherited") != std::string::npos, c.writesNumInherited) << first;
        const IconTable read = readBack(file.read());
        ASSERT_EQ(read.count(), 1);
        const IconTable::Icon& icon = read.at(0);
        ASSERT_EQ(icon.structures.size(), 3u);
        // The middle structure is the one with two points, so a mix-up of order or of point
        // boundaries between neighbours would be noticed.
        EXPECT_EQ(icon.structures[1].points(), (std::vector<AniObject::Point>{{1, 2}, {30, 2}}));
        EXPECT_EQ(icon.numInherited, c.numInherited);
        const std::string second = file.write([&](ObjFileWriter& writer) { read.writeTo(writer); });
        EXPECT_EQ(second, first);
    }
}

TEST_F(NwIconTest, TheCountOfAnimationEventsIsReadWhereAFileKeepsItAndWrittenWhenSet) {
    struct Case {
        const char* what;
        const char* inIcon;
        const char* inImage;
        ObjFileReader::FormatError error;
        int events;
        bool set;
    };
    // 250 is the highest count accepted and 251 the first one refused, just like a negative one.
    // Without the keyword the count is 1 and not marked as set, which differs from a 1 found in
    // the file.
    const Case cases[] = {
        {"in the icon", "\nnr_evs 7", "", ObjFileReader::FormatError::none, 7, true},
        {"in an older image block", "", "\nnr_evs 250", ObjFileReader::FormatError::none, 250,
         true},
        {"none", "", "", ObjFileReader::FormatError::none, 1, false},
        {"too many", "\nnr_evs 251", "", ObjFileReader::FormatError::numberOutOfRange, 1, false},
        {"negative", "", "\nnr_evs -1", ObjFileReader::FormatError::numberOutOfRange, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The two insertions sit at different depths: one directly in the icon, the other inside
        // its image block. Each case fills one of them or neither.
        const std::string body = std::string("\nMultIcn {\nimg_vec 1 {\nTolvaneImage {") +
                                 c.inIcon + "\nimage {\nident \"Default\"\nref_point (0,0)" +
                                 c.inImage + "\n}\n}\n}\n}\nnext";
        KeywordTextFile file;
        file.write([&](ObjFileWriter& writer) { writer.writeRaw(body.data(), body.size()); });
        ObjFileReader& reader = file.read();
        const IconTable read = readBack(reader);
        ASSERT_EQ(reader.formatError(), c.error);
        if (c.error != ObjFileReader::FormatError::none)
            continue;
        ASSERT_EQ(read.count(), 1);
        EXPECT_EQ(read.at(0).numEvents, c.events);
        EXPECT_EQ(read.at(0).numEventsSet, c.set);
        KeywordTextFile again;
        const std::string first = again.write([&](ObjFileWriter& w) { read.writeTo(w); });
        // The keyword must appear exactly when the count was set. For the case "none" the search
        // is for a count of 1, which must not be written as if the file had given it.
        EXPECT_EQ(first.find("nr_evs " + std::to_string(c.events)) != std::string::npos, c.set)
            << first;
        // The table is complete before the same file is overwritten by the next write.
        const IconTable reread = readBack(again.read());
        const std::string second = again.write([&](ObjFileWriter& w) { reread.writeTo(w); });
        EXPECT_EQ(second, first);
    }
}

TEST_F(NwIconTest, AnIconReadWithoutItsCountOfEventsTakesItsOrigins) {
    IconTable origin(nullptr, 0);
    IconTable::Icon icon = origin.at(0);
    icon.numEvents = 12;
    icon.numEventsSet = true;
    origin.appendCopy(icon);
    origin.removeAt(0);
    KeywordTextFile file;
    const char body[] = "\nMultIcn {\nimg_vec 1 {\nTolvaneImage {\nimage {\nident \"Default\""
                        "\n}\n}\n}\n}\nnext";
    file.write([&](ObjFileWriter& writer) { writer.writeRaw(body, sizeof body - 1); });
    IconTable derived = readBack(file.read());
    // The count comes over in this pass and not while reading, so the origin has to be filled
    // before. The flag stays false, and an unset count is not written, so the 12 remains the
    // origin's value.
    derived.afterLoad(0, &origin, 18000002, false);
    EXPECT_EQ(derived.at(0).numEvents, 12);
    EXPECT_FALSE(derived.at(0).numEventsSet) << "still its origin's";
}

TEST_F(NwIconTest, AnAnimationStructureOfMoreThan256PointsIsAFormatError) {
    struct Case {
        std::size_t points;
        bool valid;
    };
    // 256 points are the limit, 257 the first number beyond it, and 400 checks that a longer list
    // is stopped as well.
    const Case cases[] = {{256, true}, {257, false}, {400, false}};
    for (const Case& c : cases) {
        std::string coords;
        for (std::size_t i = 0; i < c.points; ++i)
            coords += " (" + std::to_string(i) + "," + std::to_string(i % 40) + ")";
        const std::string body = "\nMultIcn {\nimg_vec 1 {\nTolvaneImage {\nAniObjects 1 {"
                                 "\naniObject {\ncoords" +
                                 coords + "\n}\n}\n}\n}\n}\nnext";
        KeywordTextFile file;
        file.write([&](ObjFileWriter& writer) { writer.writeRaw(body.data(), body.size()); });
        ObjFileReader& reader = file.read();
        const IconTable read = readBack(reader);
        const ObjFileReader::FormatError error = reader.formatError();
        if (c.valid) {
            EXPECT_EQ(error, ObjFileReader::FormatError::none) << c.points;
            ASSERT_EQ(read.count(), 1) << c.points;
            ASSERT_EQ(read.at(0).structures.size(), 1u);
            EXPECT_EQ(read.at(0).structures[0].points().size(), c.points);
        } else {
            EXPECT_EQ(error, ObjFileReader::FormatError::tooManyPoints) << c.points;
            // After the error the table may still hold an icon, but without structures: a list of
            // points that was cut off must not pass for a shorter valid one.
            for (std::int32_t i = 0; i < read.count(); ++i)
                EXPECT_TRUE(read.at(i).structures.empty()) << c.points;
        }
    }
}

// An icon keeps at most as many animation structures as its count of inherited ones holds: a
// file with more is damaged, and reading stops there instead of counting them wrong.
TEST_F(NwIconTest, AnIconOfMoreAnimationStructuresThanItsCountHoldsIsAFormatError) {
    // Taken from the type of the field, so the limit in this test follows if that type changes.
    // For an unsigned count of 16 bits it is 65535, and one more would wrap round to 0.
    constexpr std::size_t most =
        std::numeric_limits<decltype(IconTable::Icon::numInherited)>::max();
    struct Case {
        std::size_t structures;
        ObjFileReader::FormatError error;
    };
    const Case cases[] = {{most, ObjFileReader::FormatError::none},
                          {most + 1, ObjFileReader::FormatError::countOutOfRange}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.structures);
        std::string body = "\nMultIcn {\nimg_vec 1 {\nTolvaneImage {\nAniObjects " +
                           std::to_string(c.structures) + " {";
        // One point per structure keeps the text as short as possible and stays far below the
        // limit on points, so only the number of structures can cause the error.
        for (std::size_t i = 0; i < c.structures; ++i)
            body += "\naniObject {\ncoords (1,2)\n}";
        body += "\n}\n}\n}\n}\nnext";
        KeywordTextFile file;
        file.write([&](ObjFileWriter& writer) { writer.writeRaw(body.data(), body.size()); });
        ObjFileReader& reader = file.read();
        const IconTable read = readBack(reader);
        ASSERT_EQ(reader.formatError(), c.error);
        if (c.error != ObjFileReader::FormatError::none) {
            for (std::int32_t i = 0; i < read.count(); ++i)
                EXPECT_TRUE(read.at(i).structures.empty());
            continue;
        }
        ASSERT_EQ(read.count(), 1);
        EXPECT_EQ(read.at(0).structures.size(), c.structures);
        // The text gives no inherited count, so it is set to the number of structures. At the
        // limit it must still come out whole.
        EXPECT_EQ(read.at(0).numInherited, c.structures);
    }
}

} // namespace

TEST_F(NwIconTest, AnIconsPictureIsWrittenAndReadWithIt) {
    KeywordTextFile file;
    // Used both to build the input and to search the output, so its line breaks and spacing have
    // to be exactly those the writer produces.
    const std::string picture = "\npixels\ntolvaneBitMap {\ntransparent False\ndata 2 1 ";
    file.write([&](ObjFileWriter& writer) {
        const std::string body = "\nMultIcn {\nimg_vec 1 {\nTolvaneImage {\nimage {\nident "
                                 "\"Default\"\nref_point (0,0)" +
                                 picture + "0000oooo\n}\n}\n}\n}\n}\nnext";
        writer.writeRaw(body.data(), body.size());
    });
    TestIcon read(nullptr, NwObj::modeCopy);
    read.readFrom(file.read());
    read.afterLoad(0);
    read.afterLoad(1);
    ASSERT_EQ(read.icons().count(), 1);
    const IconTable::Icon& icon = read.icons().at(0);
    ASSERT_NE(icon.bitmap, nullptr);
    // The text states no size for the icon itself. The 2 and 1 come from the picture's data line
    // and replace the usual 40 by 40, just as the picture's own setting turns transparency off.
    EXPECT_EQ(icon.width, 2);
    EXPECT_EQ(icon.height, 1);
    EXPECT_FALSE(icon.transparent);
    EXPECT_EQ(icon.bitmap->pixel(1, 0), 0xFFFFFFu);

    std::string text = file.write([&](ObjFileWriter& writer) { read.NwIcon::writeTo(writer); });
    EXPECT_NE(text.find(picture + "0000oooo\n}"), std::string::npos) << text;
}

// A table made from an origin takes what its construction mode says: a derived one (modes 0 and
// 1) holds the origin's record and sets nothing of its own, a new class (2) owns a copy of the
// list with its current icon and placement local, a copy (4) takes the origin's own settings.
// Without origin a table has the default icon, one to be read (3) none.
TEST_F(NwIconTest, ATableTakesFromItsOriginWhatItsModeSays) {
    const IconTable own(nullptr, 0);
    // Serves as the origin for two cases, to tell a copy of a table with its own icons from a copy
    // of one that merely shares them.
    const IconTable derived(&own, 0);
    struct Case {
        const char* name;
        const IconTable* origin;
        int mode;
        bool sharesRecord;
        bool ownEntries;
        std::uint8_t matrixFlags;
        std::int32_t count;
    };
    constexpr std::uint8_t local = IconTable::rotationLocal | IconTable::scaleLocal;
    // The mode alone does not decide: mode 4 gives an own list when the origin has one, but shares
    // the record when the origin is derived itself. Mode 2 gives an own list in both cases.
    const Case cases[] = {
        {"derived", &own, 0, true, false, 0, 1},
        {"derived class", &own, 1, true, false, 0, 1},
        {"new class", &own, 2, false, true, local, 1},
        {"duplicate of an own table", &own, 4, false, true, local, 1},
        {"duplicate of a derived table", &derived, 4, true, false, 0, 1},
        {"new class of a derived table", &derived, 2, false, true, local, 1},
        {"default", nullptr, 0, false, true, local, 1},
        {"to be read", nullptr, 3, false, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const IconTable table(c.origin, c.mode);
        // The origin is tested first because two cases have none; for them the expression is false
        // without following the null pointer.
        EXPECT_EQ(c.origin && table.sharesRecordWith(*c.origin), c.sharesRecord);
        EXPECT_EQ(table.ownsEntries(), c.ownEntries);
        // In all these cases the current icon is local exactly when the list is own, so one column
        // serves for both checks.
        EXPECT_EQ(table.currentLocal(), c.ownEntries);
        EXPECT_EQ(table.matrixFlags(), c.matrixFlags);
        EXPECT_EQ(table.count(), c.count);
    }
}
