// The MU animation page: an object's MU paths listed, added on top of its box and changed at
// once with Cancel giving the list back, and an extrusion object's offset and gravity mode
// written on OK by their change flags.
#include "Korvant3D/pages/CPropPageMUAnimation.h"

#include "Korvant3D/model/Attr.h"
#include "Korvant3D/model/AttrIndexedAnimations.h"
#include "Korvant3D/model/Attribute_Bool.h"
#include "Korvant3D/model/Attribute_Vector.h"
#include "Korvant3D/model/MUAnimationAreaGeometry.h"
#include "Korvant3D/model/StationaryObject.h"
#include "Korvant3D/objects/ExtrusionObject.h"
#include "Korvant3D/pages/AniPathGridCtrl.h"
#include "Korvant3D/pages/CNumEdit.h"
#include "KorvantCore/carriers/ArrayCarrier.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "tests/Korvant3D/pages/PageTestFixture.h"
#include "tests/KorvantCore/util/ConsoleRecorder.h"

#include <QComboBox>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using MUPage = CPropPageMUAnimation;

// Each point has eight numbers, of which the third is the height. The first point ends in the same
// two numbers, -1 and -99.99, that the page gives the first point of a new path.
const PolylinePoints enterPoints = {{0, 0, 1, 0, 0, 0, -1, -99.99}, {2, 0, 1, 0, 0, 0, -1, 4}};

// The station takes its one path, Enter, from its class, so each test starts with an inherited
// list and can see when the list becomes the station's own.
class CPropPageMUAnimationTest : public PageTestFixture {
protected:
    void SetUp() override {
        PageTestFixture::SetUp();
        // The setting is static and outlives the test, so TearDown switches it back. While it is
        // on, refusals can be read from the console recorder.
        CommandLineOptions::setNoMessageBox(true);
        stationClass = GraphObject::create<StationaryObject>(root, nullptr, 4);
        station = GraphObject::create<StationaryObject>(root, stationClass, 0);
        paths(stationClass).set({{"Enter", enterPoints}});
    }
    void TearDown() override {
        // The base cleans up first, while message boxes are still off, so that nothing done there
        // can open one.
        PageTestFixture::TearDown();
        CommandLineOptions::setNoMessageBox(false);
    }
    static AttrIndexedAnimations& paths(GraphObject* of) {
        return *static_cast<AttrIndexedAnimations*>(
            of->attribute(GraphObject::muAniPathsAttribute));
    }
    // The names come in list order, so comparing them also checks where a new path was put.
    static std::vector<std::string> names(const AttrIndexedAnimations& list) {
        std::vector<std::string> found;
        for (const NamedPointList& path : list.value())
            found.push_back(path.name);
        return found;
    }

    ConsoleRecorder console;
    GraphObject* stationClass = nullptr;
    GraphObject* station = nullptr;
};

TEST_F(CPropPageMUAnimationTest, ThePathsShowAndAnObjectOtherThanAnExtrusionHasNoOffset) {
    MUPage* page = openPage<MUPage>(station);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->windowTitle(), QStringLiteral("MU Animation"));
    EXPECT_EQ(page->GetTabColor(), 0x0000FFu);
    // rows() counts from 0 while the grid has its heading in row 0, so rows()[0] is the same path
    // as grid row 1.
    ASSERT_EQ(page->rows().size(), 1u);
    EXPECT_EQ(page->grid().GetItemText(1, 0), L"Enter");
    EXPECT_EQ(page->grid().GetItemText(1, 1), L"Lines");
    EXPECT_EQ(page->rows()[0].kind, AnimationPathRow::muPaths);
    // The list comes from the class, and a clear change flag stands for just that.
    EXPECT_FALSE(page->pathsGroup().GetChangeFlag());
    EXPECT_FALSE(page->offsetGroup().isVisible());
    EXPECT_FALSE(page->gravity().isVisible());
    EXPECT_FALSE(page->animationObject().isVisible()) << "no core object of its own";
}

TEST_F(CPropPageMUAnimationTest, ANewLinesPathStartsOnTheBoxTopAndCancelTakesItBack) {
    MUPage* page = openPage<MUPage>(station);
    ASSERT_NE(page, nullptr);
    // The path reaches the attribute without OK or Apply, which is why it can be read from the
    // station right away.
    ASSERT_TRUE(page->addPathNamed("Leave", AnimationPathRow::lines));
    const JtBBox& box = station->getBoundingBox(false);
    // An empty box has no usable top, so the path starts at height 0 then.
    const double top = box.isEmpty() ? 0 : box.max[2];
    EXPECT_EQ(paths(station).getAnimation("Leave")->points,
              (PolylinePoints{{0, 0, top, 0, 0, 0, -1, -99.99}}));
    // Names are compared without regard to case, so LEAVE collides with Leave even though the
    // other path would be of another kind.
    EXPECT_FALSE(page->addPathNamed("LEAVE", AnimationPathRow::spline));
    EXPECT_NE(console.output.find("A path named 'LEAVE' already exists."), std::string::npos)
        << console.output;
    // The first addition gives the station its own list, and that list starts from the inherited
    // Enter instead of being empty.
    EXPECT_EQ(names(paths(station)), (std::vector<std::string>{"Enter", "Leave"}));
    cancel();
    EXPECT_EQ(names(paths(station)), (std::vector<std::string>{"Enter"}));
    // Equal names are not enough: Cancel must also give up ownership, or the station would stop
    // following its class.
    EXPECT_FALSE(paths(station).hasFlag(Attribute::owned));
}

TEST_F(CPropPageMUAnimationTest, AChangeElsewhereAfterALiveChangeMarksThePathsChanged) {
    MUPage* page = openPage<MUPage>(station);
    ASSERT_NE(page, nullptr);
    // Renaming in the grid is written at once, and from this first live change on the page has a
    // saved list and watches for changes made elsewhere.
    ASSERT_TRUE(page->grid().ValidateEdit(1, 0, L"Entry"));
    // Cleared by hand, so that a flag found set later can only come from the change made outside
    // the page.
    page->pathsGroup().SetChangeFlag(false);
    // These are the same name and points that the station had when the page opened, so the page
    // recognises its saved list and leaves the flag alone. The next list differs by its name and
    // sets it.
    paths(station).set({{"Enter", enterPoints}});
    EXPECT_FALSE(page->pathsGroup().GetChangeFlag()) << "the list as the page saved it";
    paths(station).set({{"Other", enterPoints}});
    EXPECT_TRUE(page->pathsGroup().GetChangeFlag());
}

TEST_F(CPropPageMUAnimationTest, AnExtrusionsOffsetAndGravityModeAreWrittenOnOK) {
    GraphObject* extrusion = GraphObject::create<ExtrusionObject>(root, nullptr, 4);
    MUPage* page = openPage<MUPage>(extrusion);
    ASSERT_NE(page, nullptr);
    // isVisibleTo asks whether the control would show if the page did, so the answer does not
    // depend on the page being the one in front.
    EXPECT_TRUE(page->offsetGroup().isVisibleTo(page));
    EXPECT_TRUE(page->gravity().isVisibleTo(page));
    // Edit 2 is the third component. The others are left alone, so 0.25 here becomes the vector
    // {0, 0, 0.25}.
    page->offsetEdit(2).setText(QStringLiteral("0.25"));
    EXPECT_TRUE(page->offsetGroup().GetChangeFlag()) << "typing marks the offset changed";
    // The check box is set by code, so its change flag is set as well; OK goes by the flag and not
    // by the value.
    page->gravity().SetCheckBox(true);
    page->gravity().SetChangeFlag(true);
    ok();
    const auto* offset = static_cast<Attribute_Vector*>(
        extrusion->attribute(ExtrusionObject::animationOffsetAttribute));
    EXPECT_EQ(offset->value(), (std::vector<double>{0, 0, 0.25}));
    EXPECT_TRUE(
        static_cast<Attribute_Bool*>(extrusion->attribute(ExtrusionObject::aniGravityModeAttribute))
            ->value());
}

TEST_F(CPropPageMUAnimationTest, AnExtrusionsGeneratedPathIsNeitherRenamedNorDeleted) {
    ExtrusionObject* extrusion = ExtrusionObject::createExtrusionClassFromScratch(root);
    // The extrusion generates a single path named Default, and the page must tell it from paths
    // made by hand.
    extrusion->generateAnimationPaths();
    ASSERT_EQ(names(paths(extrusion)), (std::vector<std::string>{"Default"}));
    MUPage* page = openPage<MUPage>(extrusion);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->rows().size(), 1u);
    EXPECT_TRUE(page->rows()[0].generated);
    EXPECT_EQ(page->grid().GetItemText(1, AniPathGridCtrl::typeColumn), L"Generated");
    EXPECT_FALSE(page->pathsGroup().GetChangeFlagWindowEnabled()) << "no inheriting";
    EXPECT_FALSE(DialogTemplates::findControl(*page, MUPage::deleteId)->isEnabled());
    // renameRow counts as rows() does, so 0 is the generated path in grid row 1.
    EXPECT_FALSE(page->renameRow(0, "Other"));
    // The call goes past the disabled button, so the deletion itself has to leave the generated
    // path alone.
    page->deleteSelectedRows();
    EXPECT_EQ(names(paths(extrusion)), (std::vector<std::string>{"Default"}));
    // A generated path does not lock the list: further paths may be added, and those can be
    // deleted.
    ASSERT_TRUE(page->addPathNamed("Extra", AnimationPathRow::spline));
    EXPECT_FALSE(page->rows()[1].generated);
    EXPECT_TRUE(DialogTemplates::findControl(*page, MUPage::deleteId)->isEnabled())
        << "the new path selected";
    // Rows 1 and 2 are selected, the generated path and Extra. One generated path in the selection
    // is enough to disable Delete.
    page->grid().SetSelectedRange(1, 0, 2, 0, false, true);
    EXPECT_FALSE(DialogTemplates::findControl(*page, MUPage::deleteId)->isEnabled())
        << "with the generated path";
}

// A model object whose units stand in a grid of places: it offers an MU animation area.
class GridCoreObject final : public Node {
public:
    GridCoreObject() : Node(nullptr, modeDerive) {
        // The carrier is built with a reference to this node and handed over to it, so it is owned
        // by the node it refers to.
        setCarrier(std::make_unique<ArrayCarrier>(*this, nullptr, modeNewClass));
    }
    // This object cannot be copied; the tests only link it to a station.
    NwObj* cloneObject(int) override { return nullptr; }
};

class MUAreaTest : public CPropPageMUAnimationTest {
protected:
    void SetUp() override {
        // The base creates the station, so it has to run before the model object can be linked to
        // it.
        CPropPageMUAnimationTest::SetUp();
        core = new GridCoreObject;
        station->linkCoreObject(core, false);
    }
    void TearDown() override {
        CPropPageMUAnimationTest::TearDown();
        // The model object is deleted last, because the station may be linked to it until the base
        // has cleaned up. The pointer is kept even where a test unlinks the object, so it is
        // deleted there too.
        delete core;
    }
    static Attr<MUAnimationArea>& area(GraphObject* of) {
        return *static_cast<Attr<MUAnimationArea>*>(of->attribute(GraphObject::muAniAreaAttribute));
    }
    // Real key events are sent, so the page reacts as it does to a user. The old text is selected
    // first and replaced, and the keys come one at a time: 0.5 passes through 0 and 0. on its way.
    static void type(CNumEdit& edit, const char* text) {
        edit.setFocus();
        edit.selectAll();
        QTest::keyClicks(&edit, QString::fromLatin1(text));
    }

    GridCoreObject* core = nullptr;
};

TEST_F(MUAreaTest, AnObjectWithoutPlacesOffersNoArea) {
    // Linking null takes away the model object that SetUp gave the station, and with it the grid
    // of places.
    station->linkCoreObject(nullptr, false);
    MUPage* page = openPage<MUPage>(station);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->area().setting(), nullptr);
    EXPECT_FALSE(page->area().check().isVisibleTo(page));
    EXPECT_TRUE(page->grid().isVisibleTo(page));
}

TEST_F(MUAreaTest, AnEnabledAreaShowsInThePlaceOfThePaths) {
    MUAnimationArea stored;
    stored.enabled = true;
    stored.orientation = 1;
    stored.muRotation = {{0, 1, 0}, 0.5};
    // The area is stored at the class, so the station shows it as inherited with its change flag
    // clear.
    area(stationClass).set(stored);
    MUPage* page = openPage<MUPage>(station);
    ASSERT_NE(page, nullptr);
    MUAreaControls& controls = page->area();
    ASSERT_NE(controls.setting(), nullptr);
    EXPECT_TRUE(controls.check().GetCheckBox());
    EXPECT_FALSE(controls.check().GetChangeFlag()) << "the class's area";
    EXPECT_EQ(controls.orientation()->currentText(), QStringLiteral("Front Wall"));
    // The area keeps its angle in radians and the page shows degrees: 0.5 becomes about 28.65.
    EXPECT_NEAR(controls.edit(MUAreaControls::angleId).GetValue(), 0.5 * 57.29577951308232, 1e-9);
    EXPECT_EQ(controls.edit(MUAreaControls::axisIds[1]).GetValue(), 1);
    EXPECT_TRUE(controls.edit(MUAreaControls::lengthId).isVisibleTo(page));
    EXPECT_FALSE(page->grid().isVisibleTo(page));
    // Switching the area off swaps the controls at once, while the stored area waits for OK.
    QTest::mouseClick(&controls.check().checkBox(), Qt::LeftButton);
    EXPECT_FALSE(controls.edit(MUAreaControls::lengthId).isVisibleTo(page));
    EXPECT_TRUE(page->grid().isVisibleTo(page)) << "the paths again";
    EXPECT_TRUE(controls.check().GetChangeFlag());
    ok();
    EXPECT_FALSE(area(station).value().enabled) << "the check reaches the area on OK";
    // The station now owns an area, and all but the switch must have come along from the class.
    // The axis is equal exactly; the angle went to degrees and back, so it gets a tolerance.
    EXPECT_EQ(area(station).value().muRotation.axis, stored.muRotation.axis);
    EXPECT_NEAR(area(station).value().muRotation.angle, 0.5, 1e-12);
}

TEST_F(MUAreaTest, ARelativeSizeShowsItsLengthAndWritesTheAreaAtOnceUntilCancel) {
    // A copy, taken before the page can write to the area.
    const MUAnimationArea before = area(station).value();
    MUPage* page = openPage<MUPage>(station);
    ASSERT_NE(page, nullptr);
    MUAreaControls& controls = page->area();
    type(controls.edit(MUAreaControls::lengthId), "0.5");
    MUAnimationArea written = area(station).value();
    const AreaOwnerMeasure measure = AreaOwnerMeasure::of(*station);
    const MUAnimationAreaGeometry geometry(written, measure);
    EXPECT_NEAR(geometry.getRelativeSize().x, 0.5, 1e-9) << "written live";
    // The second length edit follows the first: it shows the relative length turned into an
    // absolute one by the station's own measure.
    EXPECT_NEAR(controls.edit(MUAreaControls::lengthLengthId).GetValue(),
                geometry.toAbsoluteSize().x, 1e-3);
    EXPECT_TRUE(controls.check().GetChangeFlag());
    // Ninety degrees is stored as half pi. This is a second live change, so Cancel has to return
    // to the area before the first one and not to the state between the two.
    type(controls.edit(MUAreaControls::angleId), "90");
    EXPECT_NEAR(area(station).value().muRotation.angle, 1.5707963267948966, 1e-12);
    cancel();
    EXPECT_EQ(area(station).value(), before) << "Cancel gives the area back";
    EXPECT_FALSE(area(station).hasFlag(Attribute::owned));
}

TEST_F(MUAreaTest, AnOwnAreaIsGivenBackOnCancelToo) {
    MUAnimationArea own;
    own.relativeSize = {2, 3};
    area(station).set(own);
    MUPage* page = openPage<MUPage>(station);
    ASSERT_NE(page, nullptr);
    type(page->area().edit(MUAreaControls::widthId), "0.25");
    // This makes sure that the typing really reached the area; otherwise Cancel would have nothing
    // to undo and the last check would pass by itself.
    ASSERT_NE(area(station).value(), own);
    cancel();
    EXPECT_EQ(area(station).value(), own);
}

TEST_F(MUAreaTest, AShelfPutsTheAreaOnTheFrontWallHalfUp) {
    MUPage* page = openPage<MUPage>(station);
    ASSERT_NE(page, nullptr);
    MUAreaControls& controls = page->area();
    // Form 1 puts the area on the front wall with its centre at 0.5, and form 0 puts it back on
    // the floor with 1.
    page->storeTypeChanged('1');
    EXPECT_EQ(controls.orientation()->currentText(), QStringLiteral("Front Wall"));
    EXPECT_DOUBLE_EQ(controls.edit(MUAreaControls::centreIds[2]).GetValue(), 0.5);
    EXPECT_TRUE(controls.check().GetChangeFlag());
    page->storeTypeChanged('0');
    EXPECT_EQ(controls.orientation()->currentText(), QStringLiteral("Floor"));
    EXPECT_DOUBLE_EQ(controls.edit(MUAreaControls::centreIds[2]).GetValue(), 1);
    // An unknown form is ignored and leaves the last choice standing, so OK writes the floor.
    page->storeTypeChanged('x');
    EXPECT_EQ(controls.orientation()->currentText(), QStringLiteral("Floor")) << "no such form";
    ok();
    EXPECT_EQ(area(station).value().orientation, MUAnimationArea::floor);
}

TEST_F(MUAreaTest, TheFormInheritedAgainGivesBackAnAreaBothUse) {
    MUAnimationArea used;
    used.enabled = true;
    area(stationClass).set(used);
    // The station's own area equals the class's. Storing it sets the change flag although the
    // values do not differ.
    area(station).set(used);
    MUPage* page = openPage<MUPage>(station);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->area().check().GetChangeFlag());
    // No value means that the form is inherited again. As both areas are equal nothing is lost by
    // inheriting, so the page clears the flag.
    page->storeTypeChanged(std::nullopt);
    EXPECT_FALSE(page->area().check().GetChangeFlag());
}

TEST_F(MUAreaTest, AnAreaChangedElsewhereAfterALiveChangeIsShown) {
    MUPage* page = openPage<MUPage>(station);
    ASSERT_NE(page, nullptr);
    MUAreaControls& controls = page->area();
    MUAnimationArea elsewhere;
    elsewhere.muRotation.angle = 1;
    // The page has made no live change yet, so it does not follow this one and keeps showing 0.
    area(station).set(elsewhere);
    EXPECT_NEAR(controls.edit(MUAreaControls::angleId).GetValue(), 0, 1e-12)
        << "nothing changed live yet";
    type(controls.edit(MUAreaControls::axisIds[0]), "1");
    // Cleared so that the flag checked at the end comes from the outside change and not from the
    // typing.
    controls.check().SetChangeFlag(false);
    // A different angle from the first outside change: 0.25 radians shows as about 14.32 degrees,
    // so the value seen must be the new one.
    elsewhere.muRotation.angle = 0.25;
    area(station).set(elsewhere);
    EXPECT_NEAR(controls.edit(MUAreaControls::angleId).GetValue(), 0.25 * 57.29577951308232, 1e-9);
    EXPECT_TRUE(controls.check().GetChangeFlag());
}

} // namespace
