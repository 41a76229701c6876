// Placing in a view: the connection points and sides by which a drawn curve meets a clicked
// object, and the building block a click places through the core.
#include "Korvant3D/animation/PathTool.h"
#include "Korvant3D/animation/VisualAttributesList.h"
#include "Korvant3D/model/Attribute_Coordinate.h"
#include "Korvant3D/model/Attribute_Rotation.h"
#include "Korvant3D/model/MovableObject.h"
#include "Korvant3D/model/Network3D.h"
#include "Korvant3D/model/NwObjFolder3D.h"
#include "Korvant3D/model/RootObject.h"
#include "Korvant3D/model/SpecInterface.h"
#include "Korvant3D/model/StationaryObject.h"
#include "Korvant3D/objects/Connector3D.h"
#include "Korvant3D/objects/ConnectorRubberBand.h"
#include "Korvant3D/objects/ExtrusionObject.h"
#include "Korvant3D/objects/Interface3D.h"
#include "Korvant3D/scene/AxisRotation.h"
#include "Korvant3D/scene/GraphicGroups.h"
#include "Korvant3D/scene/InteractionConnect.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/OptView.h"
#include "Korvant3D/scene/OptViewList.h"
#include "Korvant3D/shell/Engine3dFacade.h"
#include "KorvantCore/api/Vantrix3dAPI.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/Interface.h"
#include "KorvantCore/blocks/Line.h"
#include "KorvantCore/blocks/Nw2Way.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/fluids/NwTank.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/graphics/PolyCurveDefaultsSettings.h"
#include "KorvantCore/graphics/PolycurveData.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/objects/ObjCommand.h"
#include "KorvantCore/startup/NwToolbar.h"
#include "KorvantCore/startup/ToolboxChoice.h"
#include "KorvantCore/units/Piece.h"
#include "platform/jt/JtBBox.h"
#include "platform/jt/JtGroup.h"
#include "platform/ui/WindowMessage.h"
#include "tests/Korvant3D/scene/CameraViewModel.h"
#include "tests/KorvantCore/frames/RecordingWindows.h"
#include "tests/platform/jt/BoxShape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace {

// A station in the hall whose box runs from (0, 0, 0) to (2, 1, 1) in its own frame, standing
// at (5, 3, 0.25).
class ConnectionPoints : public CameraViewModel {
protected:
    // The base class sets up first, since the hall and openView come from it.
    void SetUp() override {
        CameraViewModel::SetUp();
        view = openView(100, 100);
        // Moved by (5, 3, 0.25), the box fills (5, 3, 0.25) to (7, 4, 1.25) in the hall. The
        // points expected by the tests are the middles of its sides there, such as (5, 3.5) for
        // the low x side.
        station = stationWithBox(hall, "Station", {0, 0, 0}, {2, 1, 1});
        setPosition(station, {5, 3, 0.25});
    }

    OptView* view = nullptr;
    StationaryObject* station = nullptr;
};

TEST_F(ConnectionPoints, ASidesPointLiesInTheFramesCoordinatesWithItsOwnHeightSetAside) {
    struct Case {
        int side;
        DCoordinate3d point;
    };
    // The box's middle height (0.5) is answered; the point stands at the object's base.
    const Case cases[] = {
        {GraphObject::sideLowX, {5, 3.5, 0.25}},
        {GraphObject::sideHighX, {7, 3.5, 0.25}},
        {GraphObject::sideHighY, {6, 4, 0.25}},
        {GraphObject::sideLowY, {6, 3, 0.25}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        DCoordinate3d point;
        // Height and point come back separately. In the hall the side's middle is at 0.75, which
        // is the point's z of 0.25 plus the 0.5 returned; a caller that wants the true middle has
        // to add the two.
        EXPECT_DOUBLE_EQ(OptView::getConnectionPoint(c.side, true, *station, hall, point), 0.5);
        ::expectNear(point, c.point, 1e-9);
        // In its own frame the point is the box's own.
        OptView::getConnectionPoint(c.side, true, *station, station, point);
        ::expectNear(point, {c.point.x - 5, c.point.y - 3, 0}, 1e-9);
    }
}

TEST_F(ConnectionPoints, AnObjectWithoutModelObjectIsEnteredAtItsLowSideAndLeftAtItsHighSide) {
    // Wherever the mouse is.
    for (const DCoordinate3d& towards :
         {DCoordinate3d{7, 3.5, 0}, DCoordinate3d{6, 4, 0}, DCoordinate3d{0, 0, 0}}) {
        // The three points are the middle of the high x side, the middle of the high y side and a
        // corner of the hall far from the box. None of them changes the answer, so the mouse plays
        // no part here.
        EXPECT_EQ(view->connectionSide(*station, true, towards), GraphObject::sideLowX);
        EXPECT_EQ(view->connectionSide(*station, false, towards), GraphObject::sideHighX);
    }
}

TEST_F(ConnectionPoints, ADrawingEndsOnlyAtAnotherObjectThatIsNoPointerOrConnector) {
    StationaryObject* other = stationWithBox(hall, "Other", {0, 0, 0}, {1, 1, 1});
    PathTool* pointer = PathTool::createPathTool(station, nullptr, nullptr);
    Connector3D* connector = Connector3D::createConnector(hall, nullptr, 4);
    // The second argument is the object from which the clicked one must differ. The first may be
    // null, which is a click on nothing and ends no drawing.
    EXPECT_TRUE(OptView::endsDrawingAt(other, station));
    EXPECT_FALSE(OptView::endsDrawingAt(station, station));
    EXPECT_FALSE(OptView::endsDrawingAt(nullptr, station));
    EXPECT_FALSE(OptView::endsDrawingAt(pointer, station));
    EXPECT_FALSE(OptView::endsDrawingAt(connector, station));
}

// A model shown in 3D with the engine installed: a class library "Lib" with a conveyor class
// "Conveyor" drawn as a curve, a place class "Station" and a unit class "Part", each with a 3D
// object of its own; a frame "Hall" with its axes origin at (100, 200) and a view on it; the
// toolbox has chosen the station class.
class PlacingInAFrame : public ::testing::Test {
protected:
    // The core's side is built first: folders, classes, hall and toolbox, then initializeModel
    // takes the whole model. Only then do the 3D objects follow, each linked to its core partner,
    // which is what lets the helper "of" find one from the other. The view comes last because it
    // shows hall3D.
    void SetUp() override {
        facade->doDelayedInitialization();
        // Taken after the delayed initialization, so that what this creates belongs to the base
        // count. TearDown compares with it once the 3D side is closed, and any object a test
        // leaves alive then fails that test.
        liveAtStart = GraphObject::liveObjectCount();
        // The root folder is shared by the whole process, so the one found here is kept and put
        // back in TearDown.
        rootBefore = NwObjFolder::rootFolder();
        model = new NwObjFolder("Models", true);
        NwObjFolder::setRootFolder(model);
        library = new NwObjFolder("Lib", true);
        model->adopt(library, false);
        stationClass = new Place(nullptr, NwObj::modeDerive);
        stationClass->setName("Station", 4);
        stationClass->setFlag(NwObj::flagShownIn3D, true);
        library->adopt(stationClass, false);
        lineClass = new ::Line(nullptr, NwObj::modeDerive);
        lineClass->setName("Conveyor", 4);
        lineClass->setFlag(NwObj::flagShownIn3D, true);
        lineClass->setCurveActive(true);
        library->adopt(lineClass, false);
        partClass = new Piece(nullptr, NwObj::modeDerive);
        partClass->setName("Part", 4);
        library->adopt(partClass, false);
        hall = new Network(nullptr, NwObj::modeDerive);
        hall->setName("Hall", 4);
        model->adopt(hall, false);
        hall->setAxesOrigin({100, 200});
        toolbar = new NwToolbar(nullptr, NwObj::modeDerive);
        toolbar->setName("Stations", 4);
        model->adopt(toolbar, false);
        // The position 99 lies beyond the last entry and adds at the end. The buttons are
        // therefore the station, the conveyor and the part in this order, and choose relies on it.
        toolbar->addObject(stationClass, 0);
        toolbar->addObject(lineClass, 99);
        toolbar->addObject(partClass, 99);
        ASSERT_TRUE(facade->initializeModel(model, layoutFlag));
        Vantrix3dAPI::install(facade);

        library3D = NwObjFolder3D::createFolderObject(nullptr, nullptr, 4);
        library3D->setName("Lib");
        static_cast<NwObjFolder3D*>(currentRoot)->addIndexedChild(library3D, true);
        library3D->linkCoreObject(library, false);
        station3D = GraphObject::create<StationaryObject>(library3D, nullptr, 4);
        station3D->setName("Station");
        station3D->linkCoreObject(stationClass, false);
        line3D = ExtrusionObject::createExtrusionObject(library3D, nullptr, 4);
        line3D->setName("Conveyor");
        line3D->linkCoreObject(lineClass, false);
        part3D = GraphObject::create<MovableObject>(library3D, nullptr, 4);
        part3D->setName("Part");
        part3D->linkCoreObject(partClass, false);
        hall3D = Network3D::createNetworkObject(currentRoot, nullptr, 4);
        hall3D->setName("Hall");
        hall3D->linkCoreObject(hall, false);
        view = OptViewList::createView(nullptr, hall3D);
        view->resize(100, 100);
        choose(station3D);
    }
    // The order matters. The toolbox and the view let go of the object to place before the views
    // close, the views close before the 3D side does, and the old root folder is back before the
    // model is destroyed, so the shared root never refers to a destroyed folder.
    void TearDown() override {
        ToolboxChoice::resetToArrow(true);
        view->setPlacementObject(nullptr);
        while (!OptViewList::views().empty())
            OptViewList::closeView(OptViewList::views().back());
        Vantrix3dAPI::install(nullptr);
        facade->close3D();
        NwObjFolder::setRootFolder(rootBefore);
        model->destroyNow();
        EXPECT_EQ(GraphObject::liveObjectCount(), liveAtStart);
        facade->terminate3D();
    }

    // The class chosen in the toolbox (the station, the conveyor as second button or the part as
    // third), in the core and as the view's object to place.
    void choose(GraphObject* class3D) {
        // Buttons are counted from 1, unlike the positions given to addObject. Whatever is neither
        // the conveyor nor the part counts as the station.
        ToolboxChoice::choose(*toolbar, class3D == line3D ? 2 : class3D == part3D ? 3 : 1, false);
        view->setPlacementObject(class3D);
    }
    // A block of the hall shown in 3D by a box of these corners.
    GraphObject* boxedBlock(NwObj* block, const char* name, const std::array<float, 3>& min,
                            const std::array<float, 3>& max) {
        // The block enters the core's hall before its 3D object is linked to it. Nothing moves the
        // 3D object afterwards, so the box's corners are hall coordinates as well, and tests aim
        // at them directly. EXPECT is used because a gtest ASSERT cannot stand in a method that
        // returns a value.
        block->setName(name, 4);
        EXPECT_TRUE(hall->insertChild(block, false));
        auto* shown = GraphObject::create<StationaryObject>(nullptr, nullptr, 4);
        shown->setName(name);
        static_cast<Network3D*>(hall3D)->addIndexedChild(shown, true);
        shown->linkCoreObject(block, false);
        KvGraphic* group = getDefaultGraphicGroup(*shown->sceneNode());
        group->setGraphicFlag(KvGraphic::visible, true);
        group->appendChild(boxShape(min, max));
        return shown;
    }
    // A frame "Cell" of the hall shown in 3D by a box of these corners, holding an interface
    // of each name, of no kind yet.
    GraphObject* boxedFrame(const std::array<float, 3>& min, const std::array<float, 3>& max,
                            std::initializer_list<const char*> interfaceNames) {
        // The interfaces become children in the order of the names, so with "In" and "Out" the
        // test finds them at index 0 and 1. They are made neither entrance nor exit here; a test
        // does that itself before it draws a connector.
        auto* cell = new Network(nullptr, NwObj::modeDerive);
        GraphObject* shown = GraphObject::create<Network3D>(nullptr, nullptr, 4);
        shown->setName("Cell");
        static_cast<Network3D*>(hall3D)->addIndexedChild(shown, true);
        cell->setName("Cell", 4);
        EXPECT_TRUE(hall->insertChild(cell, false));
        shown->linkCoreObject(cell, false);
        KvGraphic* group = getDefaultGraphicGroup(*shown->sceneNode());
        group->setGraphicFlag(KvGraphic::visible, true);
        group->appendChild(boxShape(min, max));
        for (const char* name : interfaceNames) {
            auto* gate = new Interface(nullptr, NwObj::modeDerive);
            gate->setName(name, 4);
            EXPECT_TRUE(cell->insertChild(gate, false));
            Interface3D* gate3D = Interface3D::createInstance(nullptr, nullptr, 4);
            gate3D->setName(name);
            static_cast<Network3D*>(shown)->addIndexedChild(gate3D, true);
            gate3D->linkCoreObject(gate, false);
        }
        return shown;
    }
    static DCoordinate3d positionOf(const GraphObject* object) {
        return static_cast<Attribute_Coordinate*>(object->attribute(GraphObject::positionAttribute))
            ->value();
    }
    // Finds objects by the class they come from, the station class when none is given. Blocks put
    // in by boxedBlock were never made from a toolbox class and do not count. The result keeps the
    // hall's child order, so back() is the one placed last.
    std::vector<NwObj*> madeInHall(const NwObj* objectClass = nullptr) const {
        std::vector<NwObj*> made;
        for (std::int32_t i = 0; i < hall->childCount(); ++i)
            if (hall->childAt(i)->origin() == (objectClass ? objectClass : stationClass))
                made.push_back(hall->childAt(i));
        return made;
    }
    static GraphObject* of(const NwObj* core) {
        return VantrixAPI::Vantrix()->inqGraphObject(core);
    }
    // A connector class "Link" in the library with its 3D object, chosen as the fourth button;
    // the view looks down on the hall.
    void chooseConnectorClass() {
        // Call this after the blocks are made: the view's content is built anew here, and blocks
        // added later would need another rebuild. A failed ASSERT ends only this helper and not
        // the test that called it.
        linkClass = new NwArc(nullptr, NwObj::modeDerive);
        linkClass->setName("Link", 4);
        ASSERT_TRUE(library->adopt(linkClass, false));
        ASSERT_TRUE(toolbar->addObject(linkClass, 99));
        GraphObject* link3D = Connector3D::createConnector(library3D, nullptr, 4);
        link3D->setName("Link");
        link3D->linkCoreObject(linkClass, false);
        ToolboxChoice::choose(*toolbar, 4, false);
        ASSERT_EQ(ToolboxChoice::chosenClass(), linkClass);
        view->setPlacementObject(link3D);
        view->rebuildViewContent(true);
        view->setCurrent(true);
        view->setEye({0, 0, 15});
        view->applyCamera();
    }
    // The mouse over the hall's point at the height of the blocks' tops, and a left click there.
    void moveTo(double x, double y) {
        // The boxes of the hall's blocks end at height 1, so aiming there hits their tops. Over
        // bare floor the ray runs on and lands a little further out: from an eye at (0, 0, 15), a
        // ray through x = 2 at height 1 reaches the floor at 2 * 15 / 14, about 2.14.
        const std::array<std::int32_t, 2> pixel = view->worldToPixel({x, y, 1});
        view->onMouseMove(0, pixel[0], pixel[1]);
    }
    void clickAt(double x, double y) {
        // As with a real mouse, the pointer arrives before the button goes down, so the view has
        // already seen it over this pixel. The down message carries the button's flag; the up
        // message carries 0 because the button is no longer held.
        moveTo(x, y);
        const std::array<std::int32_t, 2> pixel = view->worldToPixel({x, y, 1});
        view->onLeftButtonDown(WindowMessage::leftButtonFlag, pixel[0], pixel[1]);
        view->onLeftButtonUp(0, pixel[0], pixel[1]);
    }
    void rightClickAt(double x, double y) {
        moveTo(x, y);
        const std::array<std::int32_t, 2> pixel = view->worldToPixel({x, y, 1});
        view->onRightButtonDown(WindowMessage::rightButtonFlag, pixel[0], pixel[1]);
        view->onRightButtonUp(0, pixel[0], pixel[1]);
    }
    // Takes connectors of any class, in child order, so that a test can also prove that none was
    // made at all. A second connector is found at index 1.
    std::vector<NwArc*> connectorsInHall() const {
        std::vector<NwArc*> found;
        for (std::int32_t i = 0; i < hall->childCount(); ++i)
            if (auto* arc = dynamic_cast<NwArc*>(hall->childAt(i)))
                found.push_back(arc);
        return found;
    }

    Vantrix3dAPI* facade = GetVantrix3dAPI();
    int liveAtStart = 0;
    bool layoutFlag = true;
    NwObjFolder* rootBefore = nullptr;
    NwObjFolder* model = nullptr;
    NwObjFolder* library = nullptr;
    Place* stationClass = nullptr;
    ::Line* lineClass = nullptr;
    Piece* partClass = nullptr;
    // Stays null until chooseConnectorClass makes it; only the connector tests have a fourth
    // button.
    NwArc* linkClass = nullptr;
    Network* hall = nullptr;
    NwToolbar* toolbar = nullptr;
    GraphObject* station3D = nullptr;
    GraphObject* library3D = nullptr;
    GraphObject* line3D = nullptr;
    GraphObject* part3D = nullptr;
    GraphObject* hall3D = nullptr;
    OptView* view = nullptr;
};

TEST_F(PlacingInAFrame, AClickOnTheFloorMakesTheChosenClassInTheFrameAtThePoint) {
    ASSERT_TRUE(view->placeChosenObject(0, {3, -2, 0}, nullptr));
    const std::vector<NwObj*> made = madeInHall();
    ASSERT_EQ(made.size(), 1u);
    // The 2D icon stands at the grid point of the click: 0.05 m a grid unit from the origin.
    EXPECT_EQ(made[0]->positionX(), 160);
    // Counted from the axes origin (100, 200), x is 100 + 3 / 0.05 = 160. The icon's y grows
    // downwards while the hall's grows upwards, so -2 m gives 200 + 2 / 0.05 = 240.
    EXPECT_EQ(made[0]->positionY(), 240);
    GraphObject* placed = of(made[0]);
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->parent(), hall3D);
    EXPECT_EQ(positionOf(placed), (DCoordinate3d{3, -2, 0}));
    EXPECT_TRUE(view->isObjectSelected(placed));
    EXPECT_EQ(view->selection().size(), 1);
    // A placed block ends the choice, so a test that places again has to call choose again. Curve
    // and connector classes behave differently and keep theirs.
    EXPECT_EQ(ToolboxChoice::chosenClass(), nullptr) << "the click used the choice up";
}

TEST_F(PlacingInAFrame, AClickOnAnObjectThatCannotHoldTheClassPlacesItInTheFrameAtThePoint) {
    ASSERT_TRUE(view->placeChosenObject(0, {1, 1, 0}, nullptr));
    GraphObject* first = of(madeInHall().front());
    choose(station3D);
    // The clicked object is the first station, which takes no station inside. The second one
    // therefore becomes its sibling in the hall, and its position is the clicked point itself, not
    // one relative to the first.
    ASSERT_TRUE(view->placeChosenObject(0, {4, 1, 0}, first));
    const std::vector<NwObj*> made = madeInHall();
    ASSERT_EQ(made.size(), 2u);
    GraphObject* second = of(made.back());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->parent(), hall3D);
    EXPECT_EQ(positionOf(second), (DCoordinate3d{4, 1, 0}));
    EXPECT_EQ(positionOf(first), (DCoordinate3d{1, 1, 0}));
    EXPECT_FALSE(view->isObjectSelected(first));
}

TEST_F(PlacingInAFrame, AUnitClassNeedsAnObjectToGoOntoAndNothingToPlaceMakesNothing) {
    // Only the view's object to place is exchanged; the toolbox still holds the station class from
    // SetUp. That is how the last check can tell that neither refused click used up the choice.
    view->setPlacementObject(part3D);
    EXPECT_FALSE(view->placeChosenObject(0, {1, 1, 0}, nullptr));
    view->setPlacementObject(nullptr);
    EXPECT_FALSE(view->placeChosenObject(0, {1, 1, 0}, nullptr));
    EXPECT_TRUE(madeInHall().empty());
    EXPECT_EQ(ToolboxChoice::chosenClass(), stationClass) << "nothing used the choice";
}

TEST_F(PlacingInAFrame, AUnitClickedOntoAStationGoesOntoItAndUnitsAreAnimatedFromThenOn) {
    GraphObject* press =
        boxedBlock(new Place(nullptr, NwObj::modeDerive), "Press", {-1, -1, 0}, {1, 1, 1});
    // The animation of units is one switch for the whole process and is only toggled here, never
    // set. Asking first brings it to off, whatever an earlier test left, so that the check further
    // down shows the placing turned it on.
    if (VantrixAPI::IsMUAnimation())
        VantrixAPI::ToggleMUAnimation();
    choose(part3D);
    ASSERT_TRUE(view->placeChosenObject(0, {0.2, 0.1, 0}, press));
    EXPECT_TRUE(madeInHall(partClass).empty()) << "the frame itself takes no unit";
    EXPECT_TRUE(VantrixAPI::IsMUAnimation());
    ASSERT_EQ(view->selection().size(), 1);
    GraphObject* shown = view->selectedObject(0);
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(shown->coreObject(), nullptr);
    EXPECT_EQ(shown->coreObject()->origin(), partClass);
    // The core's location and the 3D parent are checked separately, since they are two structures:
    // the unit lies on the press in the model, and its 3D object hangs below the press's because
    // animation is on.
    EXPECT_EQ(shown->coreObject()->location(), press->coreObject());
    EXPECT_EQ(shown->parent(), press) << "animated, the unit shows on its station";

    // The station is full now: the second unit finds no room, neither there nor in the frame,
    // and what placed nothing switches nothing.
    VantrixAPI::ToggleMUAnimation();
    choose(part3D);
    // The animation was toggled off just before. A refused click must leave it off, keep the first
    // unit selected and put no unit into the hall as a substitute.
    EXPECT_FALSE(view->placeChosenObject(0, {0.2, 0.1, 0}, press));
    EXPECT_TRUE(madeInHall(partClass).empty());
    EXPECT_EQ(view->selectedObject(0), shown);
    EXPECT_FALSE(VantrixAPI::IsMUAnimation());
}

TEST_F(PlacingInAFrame, AUnitClickedOntoAStationInTheFramesWindowShowsOnItIn3DAsWell) {
    GraphObject* press =
        boxedBlock(new Place(nullptr, NwObj::modeDerive), "Press", {-1, -1, 0}, {1, 1, 1});
    NwObj* station = press->coreObject();
    station->setPosition(300, 300, false, false);
    // The rectangle is optional, and value() throws if there is none, which fails the test here
    // instead of clicking at a made-up place. It is read after setPosition, since the click aims
    // at the middle of the icon where it now stands.
    const NwObj::Rect icon = station->getIconRect(true).value();
    RecordingWindows windows;
    FrameWindows::install(&windows);
    ASSERT_TRUE(hall->openDialog(false));
    if (!VantrixAPI::IsMUAnimation())
        VantrixAPI::ToggleMUAnimation();
    // Only the toolbox is set, without the view's object to place, because this click goes through
    // the frame's own window in the core and not through the 3D view.
    ToolboxChoice::choose(*toolbar, 3, false);
    ObjCommand click;
    click.kind = ObjCommand::input;
    click.window = windows.views.back().get();
    click.message = WindowMessage::leftButtonUp;
    click.x = (icon.left + icon.right) / 2;
    click.y = (icon.top + icon.bottom) / 2;
    // The command carries the click in and the result out: the core stores the unit it made in
    // created, which is read from the same command afterwards.
    hall->executeCommand(click);
    NwObj* unit = click.created;
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->origin(), partClass);
    EXPECT_EQ(unit->location(), station);
    GraphObject* shown = of(unit);
    ASSERT_NE(shown, nullptr) << "the 3D view learns of the new unit";
    EXPECT_EQ(shown->parent(), press) << "animated, it shows on its station";
    // Turned off again, since the switch outlives the test.
    VantrixAPI::ToggleMUAnimation();
}

TEST_F(PlacingInAFrame, ACurveObjectStartsAtTheClickAndGoesAgainWhenItsDrawingEndsWithoutACurve) {
    choose(line3D);
    ASSERT_TRUE(view->startChosenExtrusion({3, -2, 0}, nullptr));
    const std::vector<NwObj*> made = madeInHall(lineClass);
    ASSERT_EQ(made.size(), 1u);
    auto* extrusion = dynamic_cast<ExtrusionObject*>(of(made[0]));
    ASSERT_NE(extrusion, nullptr);
    EXPECT_EQ(view->pendingCreatedObject(), extrusion);
    EXPECT_EQ(positionOf(extrusion), (DCoordinate3d{3, -2, 0}));
    // The curve consists of its start point alone so far. Its height is 0 because the click was on
    // the floor with no object to go on from.
    ASSERT_EQ(extrusion->segments().count(), 1);
    EXPECT_EQ(extrusion->segments()[0].heightDelta, 0);
    EXPECT_TRUE(view->inPathCreation()) << "its curve is drawn next";
    EXPECT_FALSE(PolyCurveDefaultsSettings::current().startConnected);
    EXPECT_EQ(ToolboxChoice::chosenClass(), lineClass) << "kept while the curve is drawn";

    // Ending the drawing decides the fate of the pending object: with only a start point it is
    // taken out of the hall again, whereas a curve with a second point stays.
    view->finishPathCreation();
    EXPECT_FALSE(view->inPathCreation());
    EXPECT_EQ(view->pendingCreatedObject(), nullptr);
    EXPECT_TRUE(madeInHall(lineClass).empty()) << "a single point makes no conveyor";
}

TEST_F(PlacingInAFrame, ACurveObjectStartedOnAnotherOneGoesOnFromItsExitAtItsHeightAndDirection) {
    // A conveyor of 3 m at 0.8 m above its base, turned a quarter about the downward axis, at
    // (2, 0, 0): its end lies at (2, -3) in the hall.
    ExtrusionObject* before = ExtrusionObject::createExtrusionObject(nullptr, nullptr, 4);
    // This conveyor has no core partner, so madeInHall does not find it and its count of 1 means
    // the new conveyor only.
    static_cast<Network3D*>(hall3D)->addIndexedChild(before, true);
    before->setSegments(
        PolycurveData({PolycurveSegment{0, 0, 0, 0.8}, PolycurveSegment{0, 0, 3, 0}}));
    // The path is computed from the segments, so it is rebuilt after they are set. The first
    // segment only lifts the start to 0.8; the second adds the 3 m of length.
    before->rebuildPath();
    static_cast<Attribute_Coordinate*>(before->attribute(GraphObject::positionAttribute))
        ->set({2, 0, 0});
    // A quarter turn about the downward axis takes the direction (1, 0) to (0, -1). The 3 m
    // therefore run from (2, 0) to (2, -3), which is where the new conveyor has to start.
    static_cast<Attribute_Rotation*>(before->attribute(GraphObject::rotationAttribute))
        ->set(AxisRotation{{0, 0, -1}, std::numbers::pi / 2});
    choose(line3D);
    // The click is a little off the end, at (2.2, -2.9). The start found below is exactly (2, -3),
    // so it comes from the clicked conveyor's exit and not from the pointer.
    ASSERT_TRUE(view->startChosenExtrusion({2.2, -2.9, 0}, before));
    const std::vector<NwObj*> made = madeInHall(lineClass);
    ASSERT_EQ(made.size(), 1u);
    auto* extrusion = dynamic_cast<ExtrusionObject*>(of(made[0]));
    ASSERT_NE(extrusion, nullptr);
    ::expectNear(positionOf(extrusion), {2, -3, 0}, 1e-6);
    ASSERT_EQ(extrusion->segments().count(), 1);
    // The 0.8 goes into the curve's first segment while the object itself stands at height 0. Were
    // it in the position as well, the height would count twice.
    EXPECT_DOUBLE_EQ(extrusion->segments()[0].heightDelta, 0.8);
    const PolyCurveDefaultsSettings& settings = PolyCurveDefaultsSettings::current();
    EXPECT_DOUBLE_EQ(settings.height, 0.8);
    EXPECT_TRUE(settings.startConnected);
    EXPECT_NEAR(settings.startHeading, std::numbers::pi / 2, 1e-9);
    view->finishPathCreation();
}

TEST_F(PlacingInAFrame, AConnectorClassShowsTheConnectCursorOnlyOverObjectsAConnectorMayStartAt) {
    boxedBlock(new Place(nullptr, NwObj::modeDerive), "Press", {-3, -1, 0}, {-1, 1, 1});
    boxedBlock(new Drain(nullptr, NwObj::modeDerive), "Drain", {1, -1, 0}, {3, 1, 1});
    view->setPlacementObject(Connector3D::createConnector(library3D, nullptr, 4));
    ASSERT_EQ(view->clipboardGroup()->numChildren(), 0) << "a connector has no ghost";
    // Made beside the engine's facade, the blocks reach the view with its content built anew.
    view->rebuildViewContent(true);
    view->setCurrent(true);
    view->setEye({0, 0, 15});
    view->applyCamera();
    struct Case {
        double x;
        std::int32_t cursor;
    };
    // A drain ends connectors only; the hall itself is no start.
    const Case cases[] = {
        {-2, OptView::connectCursor},
        {2, OptView::refusedCursor},
        {0, OptView::refusedCursor},
        {-2, OptView::connectCursor},
    };
    // The press covers x from -3 to -1 and the drain from 1 to 3, so -2 and 2 hit their middles
    // and 0 the gap between them. The press comes a second time to show that the cursor recovers
    // after a refusal.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        const std::array<std::int32_t, 2> pixel = view->worldToPixel({c.x, 0, 1});
        view->onMouseMove(0, pixel[0], pixel[1]);
        EXPECT_EQ(view->shownCursor(), c.cursor);
    }
}

TEST_F(PlacingInAFrame, TwoClicksDrawAConnectorThatTheCoreMakesFromTheFirstObjectToTheSecond) {
    GraphObject* press =
        boxedBlock(new Place(nullptr, NwObj::modeDerive), "Press", {-3, -1, 0}, {-1, 1, 1});
    GraphObject* drill =
        boxedBlock(new Place(nullptr, NwObj::modeDerive), "Drill", {1, -1, 0}, {3, 1, 1});
    chooseConnectorClass();
    // Counted after the blocks and the connector class have their 3D objects, so that a later
    // difference comes from the drawing alone.
    const int live = GraphObject::liveObjectCount();
    clickAt(-2, 0);
    ASSERT_TRUE(view->inConnectMode());
    Connector3D* drawn = Connector3D::connectorBeingDrawn();
    ASSERT_NE(drawn, nullptr);
    // The first click fixes end A, as an exit because the connector leaves there. End B has no
    // object yet and is only carried along by the mouse.
    EXPECT_EQ(drawn->endA().object(), press);
    EXPECT_EQ(drawn->endA().kind(), ConnectorEnd::exit);
    EXPECT_EQ(drawn->endB().object(), nullptr);
    EXPECT_TRUE(view->interactions().top().isMemberOf(InteractionConnect::myClass));
    EXPECT_TRUE(connectorsInHall().empty()) << "the core makes nothing before the second click";

    // The loose end follows the mouse; the cursor tells where the connector may end.
    struct Case {
        double x;
        std::int32_t cursor;
    };
    const Case cases[] = {{2, OptView::connectCursor}, {0, OptView::refusedCursor}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        moveTo(c.x, 0.5);
        EXPECT_EQ(view->shownCursor(), c.cursor);
        EXPECT_NEAR(positionOf(drawn).x, c.x, 0.1);
    }

    clickAt(2, 0);
    EXPECT_FALSE(view->inConnectMode());
    EXPECT_EQ(Connector3D::connectorBeingDrawn(), nullptr);
    // The drawing's own interaction sat on top of the view's basic one; when the drawing ends it
    // must be gone, or the next click would still go to it.
    EXPECT_EQ(view->interactions().size(), 1);
    const std::vector<NwArc*> made = connectorsInHall();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->origin(), linkClass);
    EXPECT_EQ(made[0]->predNode(), press->coreObject());
    EXPECT_EQ(made[0]->succNode(), drill->coreObject());
    auto* shown = dynamic_cast<Connector3D*>(of(made[0]));
    ASSERT_NE(shown, nullptr) << "the engine shows the core's connector";
    EXPECT_EQ(shown->parent(), hall3D);
    EXPECT_EQ(shown->endA().object(), press);
    EXPECT_EQ(shown->endB().object(), drill);
    // While drawing, a temporary connector exists; the one that remains is a new object which the
    // engine made for the core's connector. One more than before therefore means that the
    // temporary one was deleted.
    EXPECT_EQ(GraphObject::liveObjectCount(), live + 1) << "the temporary connector went";
    EXPECT_EQ(ToolboxChoice::chosenClass(), linkClass) << "kept for the next connector";
}

TEST_F(PlacingInAFrame, NoConnectorStartsWhereNoneMayLeaveAndARightClickEndsTheDrawing) {
    boxedBlock(new Place(nullptr, NwObj::modeDerive), "Press", {-3, -1, 0}, {-1, 1, 1});
    boxedBlock(new Drain(nullptr, NwObj::modeDerive), "Drain", {1, -1, 0}, {3, 1, 1});
    chooseConnectorClass();
    const int live = GraphObject::liveObjectCount();
    // The drain at x = 2 only receives, and at x = 0 there is just floor. In both cases not even a
    // temporary connector may be left, hence the unchanged count of live objects.
    for (double x : {2.0, 0.0}) {
        SCOPED_TRACE(x);
        clickAt(x, 0);
        EXPECT_FALSE(view->inConnectMode());
        EXPECT_EQ(GraphObject::liveObjectCount(), live);
    }
    EXPECT_EQ(ToolboxChoice::chosenClass(), linkClass);

    // A right click ends a connector drawn from the press: nothing is made, and the toolbox's
    // choice ends.
    clickAt(-2, 0);
    ASSERT_TRUE(view->inConnectMode());
    rightClickAt(2, 0);
    EXPECT_FALSE(view->inConnectMode());
    EXPECT_EQ(Connector3D::connectorBeingDrawn(), nullptr);
    EXPECT_EQ(view->interactions().size(), 1);
    EXPECT_EQ(GraphObject::liveObjectCount(), live);
    EXPECT_TRUE(connectorsInHall().empty());
    EXPECT_EQ(ToolboxChoice::chosenClass(), nullptr);

    // Escape ends a drawing as well.
    ToolboxChoice::choose(*toolbar, 4, false);
    // The right click ended the toolbox's choice, so both the toolbox and the view's object are
    // set again. The 3D object of the class is found through its core partner, since
    // chooseConnectorClass keeps no pointer to it.
    view->setPlacementObject(of(linkClass));
    clickAt(-2, 0);
    ASSERT_TRUE(view->inConnectMode());
    view->escape();
    EXPECT_FALSE(view->inConnectMode());
    EXPECT_EQ(GraphObject::liveObjectCount(), live);
    EXPECT_TRUE(connectorsInHall().empty());
}

TEST_F(PlacingInAFrame,
       ARubberBandInTheConnectorClassesWidthAndColourRunsFromTheStartToThePointer) {
    boxedBlock(new Place(nullptr, NwObj::modeDerive), "Press", {-3, -1, 0}, {-1, 1, 1});
    boxedBlock(new Place(nullptr, NwObj::modeDerive), "Drill", {1, -1, 0}, {3, 1, 1});
    chooseConnectorClass();
    // Width and colour are set on the class before the first click, because that click makes the
    // band and the band shows the class's values.
    linkClass->setWidth(4);
    linkClass->setColor(0x00FF00);
    clickAt(-2, 0);
    Connector3D* drawn = Connector3D::connectorBeingDrawn();
    ASSERT_NE(drawn, nullptr);
    const ConnectorRubberBand* band = drawn->rubberBand();
    ASSERT_NE(band, nullptr);
    EXPECT_EQ(band->lineWidth(), 4);
    EXPECT_EQ(band->color(), 0x00FF00u);
    GraphObject* line = band->lineObject();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->parent(), hall3D) << "beside the start object";
    EXPECT_FALSE(line->sceneNode()->isPickable());
    // The link turns null when its object is deleted. The check after the second click can thus
    // ask whether the line is gone without touching a pointer to a deleted object.
    const GenObjLink<GraphObject> lineLink(line);
    // It leaves the press by its exit side.
    EXPECT_NEAR(band->edgePoints()[0].x, -1, 1e-9);
    EXPECT_NEAR(band->edgePoints()[0].y, 0, 1e-9);

    // The tube's ends are spheres of the width's radius about the two ends.
    const double radius = 4 * 0.01 + 0.03;
    for (const DCoordinate3d& to : {DCoordinate3d{2, 0.5, 0}, DCoordinate3d{-4, -2, 0}}) {
        SCOPED_TRACE(to.x);
        moveTo(to.x, to.y);
        // From an eye 15 above the floor, a ray aimed at x = -4 in height 1 reaches the floor near
        // -4 * 15 / 14, about -4.29. This is why the tolerance is 0.3, and why the box below is
        // measured from the actual loose end and not from the point aimed at.
        const DCoordinate3d loose = positionOf(drawn);
        // The pointer's ray meets the floor a little beyond the point aimed at.
        EXPECT_NEAR(loose.x, to.x, 0.3);
        EXPECT_NEAR(loose.y, to.y, 0.3);
        ::expectNear(band->edgePoints()[1], loose, 1e-9);
        JtBBox box;
        line->getBoundingBoxIn(GraphObject::Matrix4(), box);
        // One end stays at (-1, 0), the other follows the pointer, and which of them bounds the
        // box depends on the side. With a radius of 0.07 and a loose end at x = -4.2, the box runs
        // from -4.27 to -0.93; with the loose end on the right, its low x is -1.07.
        EXPECT_NEAR(box.min[0], std::min(-1.0, loose.x) - radius, 0.01);
        EXPECT_NEAR(box.max[0], std::max(-1.0, loose.x) + radius, 0.01);
        EXPECT_NEAR(box.min[1], std::min(0.0, loose.y) - radius, 0.01);
        EXPECT_NEAR(box.max[1], std::max(0.0, loose.y) + radius, 0.01);
    }

    clickAt(2, 0);
    EXPECT_EQ(connectorsInHall().size(), 1u);
    EXPECT_EQ(lineLink.object(), nullptr) << "the band went with the drawing";
    EXPECT_EQ(VisualAttributesList::current()->edgeCount(), 0);
}

TEST_F(PlacingInAFrame, TheRubberBandIsHeldByTheRegistryOfVisualPathsAndGoesWithItsClear) {
    boxedBlock(new Place(nullptr, NwObj::modeDerive), "Press", {-3, -1, 0}, {-1, 1, 1});
    boxedBlock(new Place(nullptr, NwObj::modeDerive), "Drill", {1, -1, 0}, {3, 1, 1});
    chooseConnectorClass();
    VisualAttributesList* registry = VisualAttributesList::current();
    ASSERT_NE(registry, nullptr);
    const int before = registry->edgeCount();
    clickAt(-2, 0);
    Connector3D* drawn = Connector3D::connectorBeingDrawn();
    ASSERT_NE(drawn, nullptr);
    ASSERT_EQ(registry->edgeCount(), before + 1);
    ASSERT_NE(drawn->rubberBand(), nullptr);
    // The registry finds the band by the object at its loose end, which is the connector being
    // drawn.
    EXPECT_EQ(registry->edgeEndingAt(drawn), drawn->rubberBand());
    const GenObjLink<GraphObject> lineLink(drawn->rubberBand()->lineObject());
    ASSERT_NE(lineLink.object(), nullptr);

    // The registry owns the band, so clearing it deletes band and line in the middle of a drawing.
    // The connector must answer null from then on, because the following mouse moves still ask it
    // for a band.
    registry->clear();
    EXPECT_EQ(drawn->rubberBand(), nullptr);
    EXPECT_EQ(lineLink.object(), nullptr) << "its line went with it";
    // The drawing goes on without the band.
    moveTo(1, 0.5);
    clickAt(2, 0);
    EXPECT_EQ(connectorsInHall().size(), 1u);
    // Back at the starting count: no band was made anew for the rest of the drawing, and the
    // finished connector leaves none behind.
    EXPECT_EQ(registry->edgeCount(), before);
}

TEST_F(PlacingInAFrame, ADrawnConnectorMakesItsFrameShowConnectionsOnlyWhenTheCoreMadeIt) {
    boxedBlock(new Place(nullptr, NwObj::modeDerive), "Press", {-3, -1, 0}, {-1, 1, 1});
    boxedBlock(new Place(nullptr, NwObj::modeDerive), "Drill", {1, -1, 0}, {3, 1, 1});
    chooseConnectorClass();
    auto* frame = static_cast<Network3D*>(hall3D);
    // Switched off explicitly, so that finding it on later can only be the work of the finished
    // connector. The check after the first click shows that starting a drawing is not enough.
    frame->setViewOption(NetworkViewOptions::connectionsVisible, false);
    clickAt(-2, 0);
    ASSERT_TRUE(view->inConnectMode());
    EXPECT_FALSE(frame->viewOptions().has(NetworkViewOptions::connectionsVisible));
    clickAt(2, 0);
    ASSERT_EQ(connectorsInHall().size(), 1u);
    EXPECT_TRUE(frame->viewOptions().has(NetworkViewOptions::connectionsVisible));

    // A drawing that ends on the floor makes nothing and switches nothing.
    frame->setViewOption(NetworkViewOptions::connectionsVisible, false);
    clickAt(-2, 0);
    ASSERT_TRUE(view->inConnectMode());
    // At x = 0 lies the gap between press and drill, so this second click has no object to end at.
    // It still ends the drawing, but the single connector is the one from before.
    clickAt(0, 0);
    EXPECT_FALSE(view->inConnectMode());
    EXPECT_EQ(connectorsInHall().size(), 1u);
    EXPECT_FALSE(frame->viewOptions().has(NetworkViewOptions::connectionsVisible));
}

TEST_F(PlacingInAFrame, AConnectorWhoseEndTheViewDragsIsSelectedInTheViewsThatShowIt) {
    chooseConnectorClass();
    // Made directly below hall3D without a core partner: this stands for an existing connector
    // whose end is dragged, not for a new one.
    Connector3D* dragged = Connector3D::createConnector(hall3D, nullptr, 4);
    GraphObject* yard = Network3D::createNetworkObject(currentRoot, nullptr, 4);
    OptView* yardView = OptViewList::createView(nullptr, yard);
    yardView->resize(100, 100);
    // The yard's view was opened last, so the hall's view is made current again before the drag
    // begins in it.
    OptViewList::makeCurrent(view);
    // The interaction is handed over to the view's stack, which owns it from here on. Pushing it
    // and setting the connect mode belong together; the test does both by hand and undoes both at
    // the end.
    view->interactions().push(std::make_unique<InteractionConnect>(dragged));
    OptView::setConnectMode(true);
    moveTo(1, 0.5);
    EXPECT_NEAR(positionOf(dragged).x, 1, 0.1);
    EXPECT_TRUE(view->isObjectSelected(dragged));
    EXPECT_EQ(view->selection().size(), 1);
    EXPECT_TRUE(yardView->selection().empty()) << "the yard does not hold it";
    // Every mouse move passes the place that selects the connector, so a second move shows that it
    // is not added to the selection again.
    moveTo(2, 0.5);
    EXPECT_EQ(view->selection().size(), 1) << "selected once";
    view->interactions().popIf(InteractionConnect::myClass, false);
    OptView::setConnectMode(false);
    // The selection is emptied before the connector is deleted, so it never refers to a deleted
    // object.
    view->clearSelection();
    dragged->deleteObject();
}

TEST_F(PlacingInAFrame, AConnectorToOrFromAFrameRunsThroughTheInterfaceTheCoreChooses) {
    GraphObject* press =
        boxedBlock(new Place(nullptr, NwObj::modeDerive), "Press", {-3, -1, 0}, {-1, 1, 1});
    GraphObject* cell = boxedFrame({1, -1, 0}, {3, 1, 1}, {"In", "Out"});
    chooseConnectorClass();
    auto* in = static_cast<Interface*>(static_cast<Network*>(cell->coreObject())->childAt(0));
    auto* out = static_cast<Interface*>(static_cast<Network*>(cell->coreObject())->childAt(1));
    // Until now the interfaces had no direction. They need one before the first click, since the
    // core picks the one that fits: the entrance for a connector coming in, the exit for one going
    // out.
    ASSERT_TRUE(in->makeEntrance(false));
    ASSERT_TRUE(out->makeExit(false));

    // Into the frame through its entrance, out of it through its exit.
    clickAt(-2, 0);
    ASSERT_TRUE(view->inConnectMode());
    moveTo(2, 0);
    EXPECT_EQ(view->shownCursor(), OptView::connectCursor);
    clickAt(2, 0);
    std::vector<NwArc*> made = connectorsInHall();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->predNode(), press->coreObject());
    EXPECT_EQ(made[0]->succNode(), in);
    auto* shown = dynamic_cast<Connector3D*>(of(made[0]));
    ASSERT_NE(shown, nullptr);
    // Core and 3D side describe this end differently. The core's connector ends at the interface
    // itself, while the 3D end names the frame as its object and keeps the interface beside it.
    EXPECT_EQ(shown->endB().object(), cell);
    EXPECT_EQ(shown->endB().interface(), of(in));

    // Now the frame is the start. The interface is already chosen at the first click, before the
    // other end is known.
    clickAt(2, 0);
    Connector3D* drawn = Connector3D::connectorBeingDrawn();
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->endA().object(), cell);
    EXPECT_EQ(drawn->endA().interface(), of(out));
    EXPECT_EQ(drawn->endA().kind(), ConnectorEnd::exit);
    clickAt(-2, 0);
    made = connectorsInHall();
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[1]->predNode(), out);
    EXPECT_EQ(made[1]->succNode(), press->coreObject());
}

TEST_F(PlacingInAFrame, TheModelsRulesChooseTheSideByWhichACurveEntersOrLeavesAnObject) {
    GraphObject* tank =
        boxedBlock(new NwTank(nullptr, NwObj::modeDerive), "Tank", {0, 0, 0}, {2, 2, 1});
    GraphObject* track =
        boxedBlock(new Nw2Way(nullptr, NwObj::modeDerive), "Track", {4, 0, 0}, {8, 1, 1});
    struct Case {
        GraphObject* object;
        bool entry;
        DCoordinate3d mouse;
        int side;
    };
    // A tank only vertically, wherever the mouse is; a two-way track by the nearer end.
    const Case cases[] = {
        {tank, true, {0, 1, 0}, GraphObject::sideHighY},
        {tank, false, {2, 1, 0}, GraphObject::sideLowY},
        {track, true, {7.5, 0.5, 0}, GraphObject::sideHighX},
        {track, true, {4.5, 0.9, 0}, GraphObject::sideLowX},
        {track, false, {4.5, 0.5, 0}, GraphObject::sideLowX},
        {track, false, {7.9, 0.5, 0}, GraphObject::sideHighX},
    };
    // The tank's mouse points lie on its low and high x sides, yet it is entered at high y and
    // left at low y. The track runs from x = 4 to 8 with its middle at 6, so 7.5 and 7.9 give the
    // high end and 4.5 the low one, for entering and leaving alike; the y of 0.9 changes nothing.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object->getName());
        EXPECT_EQ(view->connectionSide(*c.object, c.entry, c.mouse), c.side);
    }
}

TEST_F(PlacingInAFrame, ACurveDrawnOntoAnotherObjectEndsAtItsEntryAndTheNewObjectStays) {
    boxedBlock(new Place(nullptr, NwObj::modeDerive), "Press", {3, -1, 0}, {5, 1, 1});
    // The press was added straight to the model, so the view's content is rebuilt before the
    // click, or there would be nothing to hit.
    view->rebuildViewContent(true);
    view->setCurrent(true);
    view->setEye({0, 0, 15});
    view->applyCamera();
    choose(line3D);
    ASSERT_TRUE(view->startChosenExtrusion({-2, 0, 0}, nullptr));
    auto* extrusion = dynamic_cast<ExtrusionObject*>(of(madeInHall(lineClass).front()));
    ASSERT_NE(extrusion, nullptr);
    // A click on the press, off its middle: the curve ends at the press's low x side.
    const std::array<std::int32_t, 2> pixel = view->worldToPixel({4.5, 0.6, 1});
    // The move comes first, then the press and release of the button at the same pixel. The point
    // is off the middle on purpose: an end at (4.5, 0.6) would mean that the click was used and
    // not the object's side.
    view->onMouseMove(0, pixel[0], pixel[1]);
    view->onLeftButtonDown(WindowMessage::leftButtonFlag, pixel[0], pixel[1]);
    view->onLeftButtonUp(0, pixel[0], pixel[1]);
    EXPECT_FALSE(view->inPathCreation()) << "the click ended the drawing";
    EXPECT_EQ(view->pendingCreatedObject(), nullptr);
    const std::vector<DCoordinate3d> corners = extrusion->cornerPoints();
    // Corners are in the conveyor's own coordinates, counted from its start at (-2, 0). The
    // press's low x side has its middle at (3, 0) in the hall, so the end is expected at 3 - (-2)
    // = 5. The height is left out of the comparison.
    ASSERT_EQ(corners.size(), 2u);
    ::expectNear({corners[1].x, corners[1].y, 0}, {5, 0, 0}, 1e-3);
    EXPECT_EQ(madeInHall(lineClass).size(), 1u) << "a drawn conveyor stays";
    EXPECT_TRUE(view->isObjectSelected(extrusion));
}

TEST(StartHeight, IsTakenToThousandthsOnlyWhenItIsThatAlmostExactly) {
    struct Case {
        double height;
        double base;
        double above;
    };
    // In doubles 0.1 - 0.4 gives -0.30000000000000004, which has to come back as exactly -0.3. The
    // height 0.5004 is 0.0004 away from a thousandth, far more than a rounding error, and must
    // stay as it is. 0.25 + 1e-12 is close enough to become 0.25.
    const Case cases[] = {
        {0.8, 0, 0.8},       {1.1, 0.3, 0.8},         {0.3, 0.3, 0},  {0.1, 0.4, -0.3},
        {0.5004, 0, 0.5004}, {0.25 + 1e-12, 0, 0.25}, {-1e-12, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        const double above = OptView::startHeightAbove(c.height, c.base);
        // Compared exactly, since a tolerance would accept the very rounding errors that the
        // method is to remove.
        EXPECT_EQ(above, c.above);
        // The comparison above cannot see this, because -0.0 equals 0. The last case, -1e-12, is
        // the one where rounding alone would give a negative zero.
        EXPECT_FALSE(std::signbit(above) && above == 0) << "no negative zero";
    }
}

} // namespace
