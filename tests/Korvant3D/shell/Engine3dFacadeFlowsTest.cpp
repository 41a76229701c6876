/*
 * Calls the facade's flow, segment, crossing and link methods on a small model and checks what
 * arrives in the 3D objects. The fixture builds a frame with two stations, each bound to a core
 * node, and installs the facade as the engine while a test runs. Flows are given by core nodes and
 * end up as flow objects below the frame. The conveyor tests follow segments from the facade, the
 * core, a link or a table into the object, its path and its heirs, and check that the core's own
 * values stay untouched. Teardown compares the count of live 3D objects with that at the start.
 */
#include "Korvant3D/animation/VisualAttributesList.h"
#include "Korvant3D/dialogs/DlgBase.h"
#include "Korvant3D/dialogs/DlgEditSegmentTime.h"
#include "Korvant3D/model/Attr.h"
#include "Korvant3D/model/Attribute.h"
#include "Korvant3D/model/Attribute_Coordinate.h"
#include "Korvant3D/model/Attribute_Rotation.h"
#include "Korvant3D/model/ExchangableObjectLink.h"
#include "Korvant3D/model/FlowObject.h"
#include "Korvant3D/model/ObjectSetting.h"
#include "Korvant3D/model/StationaryObject.h"
#include "Korvant3D/objects/CrossingObject.h"
#include "Korvant3D/objects/ExtrusionObject.h"
#include "Korvant3D/pages/CNumEdit.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/shell/Engine3dFacade.h"
#include "Korvant3D/shell/ExtrusionSegmentsOwner.h"
#include "KorvantCore/api/Vantrix3dAPI.h"
#include "KorvantCore/blocks/NW_Way.h"
#include "KorvantCore/graphics/PolyCurve.h"
#include "KorvantCore/graphics/PolyCurveSegmentRows.h"
#include "KorvantCore/graphics/PolycurveData.h"
#include "KorvantUI/framework/CBaseEdit.h"
#include "tests/Korvant3D/model/OwnEngineState.h"
#include "tests/KorvantCore/objects/NodeTestClasses.h"
#include "tests/support/QtTestSupport.h"

#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

using FlowPositionSetting = ObjectSetting<Attribute_Coordinate>;

// A frame's 3D object with two stations bound to model nodes, as the facade finds them when a
// method draws flows; a third node has no 3D object.
class FacadeFlows : public ::testing::Test {
protected:
    void SetUp() override {
        facade->doDelayedInitialization();
        engineBefore = Vantrix3dAPI::installed();
        Vantrix3dAPI::install(facade);
        // Counted before the first object of the test is made, so that teardown can expect exactly
        // this number again.
        liveAtStart = GraphObject::liveObjectCount();
        top = GraphObject::createGraphObject(nullptr, nullptr, 4);
        currentRoot = top;
        frame = bound(GraphObject::create<StationaryObject>(top, nullptr, 4), coreFrame);
        source = station(coreSource, {0, 0, 0});
        target = station(coreTarget, {5, 0, 0});
    }
    // The 3D tree goes first, while the core nodes it is bound to still exist; then the nodes are
    // destroyed. The engine found at the start is put back before the 3D part shuts down, and the
    // last check catches any object a test left outside the tree.
    void TearDown() override {
        top->deleteObject();
        currentRoot = nullptr;
        for (NwObj* core : cores)
            core->destroyNow();
        Vantrix3dAPI::install(engineBefore);
        facade->terminate3D();
        EXPECT_EQ(GraphObject::liveObjectCount(), liveAtStart);
    }
    // Every node made here is recorded for teardown, so tests must not destroy one themselves.
    NwObj* core(const char* name) {
        cores.push_back(new TestNode(name));
        return cores.back();
    }
    static GraphObject* bound(GraphObject* object, NwObj* core) {
        object->linkCoreObject(core, false);
        return object;
    }
    // The station gets a body before it is placed, and is bound to its node at once, because the
    // facade is given nodes and has to find the 3D object through them.
    GraphObject* station(NwObj* core, const DCoordinate3d& position) {
        GraphObject* made = bound(GraphObject::create<StationaryObject>(frame, nullptr, 4), core);
        facade->createPGCuboid(made, nullptr, {0, 0, 0}, {1, 1, 1});
        FlowPositionSetting(made, GraphObject::positionAttribute).set(position);
        return made;
    }
    // Both ends are left without a set position; only the nodes, the width, the layer and the
    // colour vary between tests.
    bool flow(NwObj* from, NwObj* to, double width, std::int32_t layer, std::uint32_t colour) {
        return facade->addFlowGraphic(from, false, FlowObject::noPosition, to, false,
                                      FlowObject::noPosition, width, layer, colour, 3.0);
    }
    // The names of the flow objects among the object's children.
    static std::vector<std::string> flowGroups(const GraphObject& object) {
        std::vector<std::string> names;
        for (GraphObject* child = object.firstChild(); child; child = child->nextSibling())
            if (child->isMemberOf(FlowObject::myClass))
                names.emplace_back(child->getName());
        return names;
    }
    // Each flow adds one child to the default graphic of its flow object, so this counts the flows
    // drawn there.
    static int bands(const GraphObject& flow) { return flow.getDefaultGraphic()->numChildren(); }

    Vantrix3dAPI* facade = GetVantrix3dAPI();
    Vantrix3dAPI* engineBefore = nullptr;
    int liveAtStart = 0;
    // Has to stay declared above the nodes below: their initializers call core(), which appends to
    // this vector, and members are initialized in the order of declaration.
    std::vector<NwObj*> cores;
    NwObj* coreFrame = core("Plant");
    NwObj* coreSource = core("Source");
    NwObj* coreTarget = core("Target");
    GraphObject* top = nullptr;
    GraphObject* frame = nullptr;
    GraphObject* source = nullptr;
    GraphObject* target = nullptr;
};

TEST_F(FacadeFlows, AFlowNeedsAWidthAndA3DObjectAtEitherEnd) {
    // A node that exists in the core but has no 3D object, to be told apart from a null node.
    NwObj* without3D = core("Elsewhere");
    EXPECT_FALSE(flow(coreSource, coreTarget, 0, 3, 255));
    EXPECT_FALSE(flow(coreSource, coreTarget, -0.5, 3, 255));
    EXPECT_FALSE(flow(coreSource, without3D, 0.5, 3, 255));
    EXPECT_FALSE(flow(without3D, coreTarget, 0.5, 3, 255));
    EXPECT_FALSE(flow(nullptr, coreTarget, 0.5, 3, 255));
    // The refusal has to come before a flow object is created, or each failed call would leave an
    // empty one under the frame.
    EXPECT_TRUE(flowGroups(*frame).empty()) << "no flow object made for nothing";
}

TEST_F(FacadeFlows, FlowsOfOneLayerAndColourShareTheirFlowObject) {
    ASSERT_TRUE(flow(coreSource, coreTarget, 0.5, 3, 255));
    ASSERT_TRUE(flow(coreTarget, coreSource, 0.25, 3, 255));
    // The name is made of layer and colour, here 3 and 255. Direction and width play no part, so
    // the flow back joins the first one.
    ASSERT_EQ(flowGroups(*frame), (std::vector<std::string>{"sankeyL3C255"}));
    // The loop does not test for the end of the list. It relies on the assertion above, which has
    // shown that there is a flow object to find.
    GraphObject* group = frame->firstChild();
    while (!group->isMemberOf(FlowObject::myClass))
        group = group->nextSibling();
    EXPECT_EQ(bands(*group), 2) << "made once, then reused";
    EXPECT_EQ(FlowPositionSetting(group, GraphObject::positionAttribute).value(),
              (DCoordinate3d{0, 0, 3}));
    // A group named in other letters is the same group.
    group->setName("SANKEYl3c255");
    ASSERT_TRUE(flow(coreSource, coreTarget, 0.5, 3, 255));
    // The renamed object was found again and took a third flow. Had the search heeded letter case,
    // a second object would stand beside it with one flow.
    EXPECT_EQ(bands(*group), 3);
    ASSERT_TRUE(flow(coreSource, coreTarget, 0.5, 3, 65280));
    // Another colour on the same layer needs its own flow object, which is added after the
    // existing one.
    EXPECT_EQ(flowGroups(*frame), (std::vector<std::string>{"SANKEYl3c255", "sankeyL3C65280"}));
}

TEST_F(FacadeFlows, RemovingALayersFlowsKeepsTheOtherLayersAndWalksTheSubtree) {
    // The layers 13 and 30 both contain the digit 3, so a comparison by part of the name would
    // remove too much. The number has to match as a whole, whatever the colour after it.
    for (const char* name : {"sankeyL3C255", "sankeyL13C255", "sankeyL3C65280", "sankeyL30C255"})
        FlowObject::createFlowObject(frame, name, 3, 0);
    // These hang below a station and not below the frame itself, to show that removal goes down
    // the tree and applies the same rule there.
    FlowObject::createFlowObject(source, "sankeyL3C1", 3, 0);
    FlowObject::createFlowObject(source, "sankeyL31C1", 3, 0);
    // Not a flow object: stays whatever its name says.
    GraphObject::create<StationaryObject>(frame, nullptr, 4)->setName("sankeyL3C7");
    facade->removeFlows(coreFrame, 3);
    EXPECT_EQ(flowGroups(*frame), (std::vector<std::string>{"sankeyL13C255", "sankeyL30C255"}));
    EXPECT_EQ(flowGroups(*source), (std::vector<std::string>{"sankeyL31C1"}));
    EXPECT_NE(frame->lastChild(), nullptr);
    EXPECT_STREQ(frame->lastChild()->getName(), "sankeyL3C7");
    // Null and a node without a 3D object are ignored. "sankeyL13C255" would match layer 13 and is
    // still there, so the frame keeps its two flow objects.
    facade->removeFlows(nullptr, 13);
    facade->removeFlows(core("Elsewhere"), 13);
    EXPECT_EQ(flowGroups(*frame).size(), 2u);
}

// A conveyor's 3D object derived from its class's, bound to the core's conveyor: what the core
// inherits again, its 3D object inherits again, without writing it back as the core's own; the
// editor of its own segments closes.
TEST_F(FacadeFlows, WhatTheCoreInheritsAgainThe3DObjectInheritsAgain) {
    const OwnEngineStateBesideRoot engine;
    auto* line = new NW_Way(nullptr, NwObj::modeDerive);
    // Handed to the list so that teardown destroys it like the other nodes, after the 3D objects
    // are gone.
    cores.push_back(line);
    line->setCurveActive(true);
    ExtrusionObject* conveyorClass = ExtrusionObject::createExtrusionClassFromScratch(top);
    ExtrusionObject* conveyor = ExtrusionObject::createExtrusionObject(frame, conveyorClass, 0);
    // Width, base height and segments become the conveyor's own, different from its class, so
    // there is something for the inherit calls to give up.
    conveyor->setWidth(0.7);
    conveyor->setBaseHeight(0.4);
    const PolycurveData own({PolycurveSegment{}, PolycurveSegment{0, 0, 4, 0}});
    conveyor->setSegments(own);
    conveyor->linkCoreObject(line, false);
    // The core's curve may hold no segments. The empty list returned then lets both states be
    // compared without dereferencing null.
    const auto coreSegments = [line] {
        const PolycurveData* held = line->curve()->segments();
        return held ? held->segments() : PolycurveData().segments();
    };
    // Both core values are taken after the link is made, so a difference at the end could only
    // come from the inherit calls.
    const double coreWidth = line->width();
    const auto segmentsBefore = coreSegments();
    VisualAttributesList* editors = VisualAttributesList::current();
    ASSERT_NE(editors->createExtrusionPolycurve(*conveyor), nullptr);

    facade->inheritWidth(line);
    facade->inheritBaseHeight(line);
    // Width and base height leave the open editor alone. It edits the segments, so only their
    // inheritance takes away what it works on.
    EXPECT_NE(editors->findFor(conveyor), nullptr);
    facade->inheritPolycurve(line);
    EXPECT_EQ(editors->findFor(conveyor), nullptr);
    EXPECT_DOUBLE_EQ(conveyor->width(), conveyorClass->width());
    EXPECT_DOUBLE_EQ(conveyor->baseHeight(), conveyorClass->baseHeight());
    EXPECT_EQ(conveyor->segments().segments(), conveyorClass->segments().segments());
    // Equal values alone would not prove inheritance, since the object might own a copy. The
    // cleared flag shows that it follows its class again.
    for (int index : {ExtrusionObject::widthAttribute, ExtrusionObject::baseHeightAttribute,
                      ExtrusionObject::extSegmentsAttribute})
        EXPECT_FALSE(conveyor->attribute(index)->hasFlag(Attribute::owned)) << index;
    EXPECT_EQ(conveyor->pathPoints(), conveyorClass->pathPoints()) << "the path follows";
    EXPECT_DOUBLE_EQ(line->width(), coreWidth) << "nothing written back";
    EXPECT_EQ(coreSegments(), segmentsBefore);

    // The centre is given for the core node and has to arrive at the station bound to it.
    facade->setRotationCenter(coreSource, {1, 2, 0});
    EXPECT_EQ(
        ObjectSetting<Attribute_Coordinate>(source, StationaryObject::aniRotationCenterAttribute)
            .value(),
        (DCoordinate3d{1, 2, 0}));
    // The link is cut while both sides still exist; teardown deletes the conveyor and the line
    // separately afterwards.
    conveyor->unbindCoreObject();
}

TEST_F(FacadeFlows, AnExtrusionsSegmentsAreReadSetAndTouchedThroughTheFacade) {
    ExtrusionObject* conveyorClass = ExtrusionObject::createExtrusionClassFromScratch(top);
    ExtrusionObject* conveyor = ExtrusionObject::createExtrusionObject(frame, conveyorClass, 0);
    // A copy, taken before the conveyor gets its own segments, to show that setting them does not
    // reach up into the class.
    const std::vector<PolycurveSegment> classSegments = conveyorClass->segments().segments();
    const PolycurveData straight({PolycurveSegment{}, PolycurveSegment{0, 0, 4, 0}});
    facade->setExtSegments(conveyor, straight);
    EXPECT_TRUE(
        conveyor->attribute(ExtrusionObject::extSegmentsAttribute)->hasFlag(Attribute::owned));
    EXPECT_EQ(facade->getExtSegments(conveyor).segments(), straight.segments());
    // The path is rebuilt by the call itself: the segment ending at 4, 0 puts the last point at
    // (4, 0, 0).
    EXPECT_EQ(conveyor->pathPoints().back(), (DCoordinate3d{4, 0, 0}));
    EXPECT_EQ(conveyorClass->segments().segments(), classSegments);

    // A change made without a word shows once the segments are touched.
    auto* held = static_cast<Attr<PolycurveData>*>(
        conveyor->attribute(ExtrusionObject::extSegmentsAttribute));
    // The value changes without anyone being told, so the path still ends at 4. Touching the
    // segments makes the path follow, and it then ends at 6.
    held->setQuietly(PolycurveData({PolycurveSegment{}, PolycurveSegment{0, 0, 6, 0}}));
    EXPECT_EQ(conveyor->pathPoints().back(), (DCoordinate3d{4, 0, 0}));
    facade->touchPolycurve(conveyor);
    EXPECT_EQ(conveyor->pathPoints().back(), (DCoordinate3d{6, 0, 0}));

    // Other objects have no segments and take none.
    EXPECT_TRUE(facade->getExtSegments(source).segments().empty());
    EXPECT_TRUE(facade->getExtSegments(nullptr).segments().empty());
    // A station ignores both calls and null is accepted by the touch, so callers need not check
    // the kind of object first.
    facade->setExtSegments(source, straight);
    facade->touchPolycurve(source);
    facade->touchPolycurve(nullptr);
    // Without a poly-curve being drawn there is nothing to finish, shorten or abandon.
    facade->deleteLastPolycurvePoint();
    facade->finishPolycurve();
    facade->abortPolycurve();
    EXPECT_EQ(conveyor->pathPoints().back(), (DCoordinate3d{6, 0, 0}));
}

TEST_F(FacadeFlows, TheFirstPointLiesAtTheBaseHeightPlusTheStartsRise) {
    ExtrusionObject* conveyor = ExtrusionObject::createExtrusionClassFromScratch(frame);
    conveyor->setBaseHeight(0.5);
    conveyor->setSegments(
        PolycurveData({PolycurveSegment{0, 0, 0, 0.25}, PolycurveSegment{0, 0, 4, 1}}));
    // Base height 0.5 plus the first segment's rise of 0.25 gives 0.75. The rise of 1 in the
    // second segment does not count for the first point.
    EXPECT_DOUBLE_EQ(facade->getZOfFirstPoint(conveyor), 0.75);
    conveyor->setSegments(PolycurveData());
    EXPECT_DOUBLE_EQ(facade->getZOfFirstPoint(conveyor), 0.5) << "no segment: the base height";
    // Anything that is no extrusion has no first point, and the answer is then 0, for null as
    // well.
    EXPECT_EQ(facade->getZOfFirstPoint(source), 0);
    EXPECT_EQ(facade->getZOfFirstPoint(nullptr), 0);
}

TEST_F(FacadeFlows, ACrossingsPathsAreThePlatesCentreLineAndItsShanks) {
    CrossingObject* crossing = CrossingObject::createCrossingClassFromScratch(frame);
    // The order of the corners matters: the first two form one end of the plate and the last two
    // the other.
    const std::array<DCoordinate3d, 4> plate{DCoordinate3d{0, 0, 1}, DCoordinate3d{0, 2, 1},
                                             DCoordinate3d{4, 2, 1}, DCoordinate3d{4, 0, 1}};
    facade->defineShanksAndPlate(crossing,
                                 {{DCoordinate3d{1, 1, 0}, DCoordinate3d{1, 1, 1}},
                                  {DCoordinate3d{3, 1, 0}, DCoordinate3d{3, 1, 1}}},
                                 plate);
    // The centre line joins the middles of the two ends: (0, 0, 1) and (0, 2, 1) give (0, 1, 1),
    // the other pair gives (4, 1, 1). It comes first, followed by the shanks in the order given.
    const CrossingObject::Paths expected{
        {{0, 1, 1}, {4, 1, 1}}, {{1, 1, 0}, {1, 1, 1}}, {{3, 1, 0}, {3, 1, 1}}};
    EXPECT_EQ(crossing->paths(), expected);
    EXPECT_TRUE(crossing->attribute(CrossingObject::extPathsAttribute)->hasFlag(Attribute::owned));
    facade->defineShanksAndPlate(source, {}, plate);
    EXPECT_EQ(crossing->paths(), expected) << "only a crossing takes them";
}

TEST_F(FacadeFlows, OnlyAnExtrusionObjectIsOneForTheCoreAndForItsSegments) {
    ExtrusionObject* conveyor = ExtrusionObject::createExtrusionClassFromScratch(frame);
    CrossingObject* crossing = CrossingObject::createCrossingClassFromScratch(frame);
    // The casts choose between the overload for 3D objects and the one for core nodes. A bare
    // nullptr would fit both and not compile.
    EXPECT_TRUE(facade->isExtrusionObject(static_cast<GraphObject*>(conveyor)));
    EXPECT_FALSE(facade->isExtrusionObject(static_cast<GraphObject*>(crossing)));
    EXPECT_FALSE(facade->isExtrusionObject(source));
    EXPECT_FALSE(facade->isExtrusionObject(static_cast<GraphObject*>(nullptr)));
    // The core's object answers for its 3D object.
    NwObj* line = core("Line");
    conveyor->linkCoreObject(line, false);
    EXPECT_TRUE(facade->isExtrusionObject(line));
    EXPECT_FALSE(facade->isExtrusionObject(coreSource));
    EXPECT_FALSE(facade->isExtrusionObject(core("Elsewhere")));
    conveyor->unbindCoreObject();
}

// The core's segments reach a conveyor whose position follows its core object: its own from
// then on, its heirs following, nothing written back to the core, the editors of its paths
// closed. Placed apart from its core object it keeps its segments, and so does any other object.
TEST_F(FacadeFlows, TheCoresSegmentsReachAConveyorWhosePositionFollowsItsCoreObject) {
    const OwnEngineStateBesideRoot engine;
    VisualAttributesList* editors = VisualAttributesList::current();
    ASSERT_NE(editors, nullptr);
    auto* line = new NW_Way(nullptr, NwObj::modeDerive);
    cores.push_back(line);
    line->setCurveActive(true);
    ExtrusionObject* conveyor = ExtrusionObject::createExtrusionClassFromScratch(frame);
    conveyor->linkCoreObject(line, false);
    // Derived from the conveyor and given no segments of its own, so it has to show whatever the
    // conveyor gets.
    ExtrusionObject* heir = ExtrusionObject::createExtrusionObject(frame, conveyor, 0);
    ExtrusionObject* other = ExtrusionObject::createExtrusionClassFromScratch(frame);
    // One editor on each of the two conveyors, so that closing the right one can be told from
    // closing all.
    ASSERT_NE(editors->createExtrusionPolycurve(*conveyor), nullptr);
    ASSERT_NE(editors->createExtrusionPolycurve(*other), nullptr);
    const auto coreSegments = [line] {
        const PolycurveData* held = line->curve()->segments();
        return held ? held->segments() : PolycurveData().segments();
    };
    const auto segmentsBefore = coreSegments();

    // Set by the facade's other setter, the segments leave the editors alone.
    facade->setExtSegments(other,
                           PolycurveData({PolycurveSegment{}, PolycurveSegment{0, 0, 3, 0}}));
    EXPECT_EQ(editors->count(), 2);

    const PolycurveData straight({PolycurveSegment{}, PolycurveSegment{0, 0, 4, 0}});
    // Unlike setExtSegments, this call stands for a change coming from the core, and therefore
    // closes the editors open on the conveyor.
    facade->setPolycurve(static_cast<GraphObject*>(conveyor), straight);
    EXPECT_EQ(conveyor->segments().segments(), straight.segments());
    EXPECT_TRUE(
        conveyor->attribute(ExtrusionObject::extSegmentsAttribute)->hasFlag(Attribute::owned));
    EXPECT_EQ(heir->segments().segments(), straight.segments()) << "heirs follow";
    EXPECT_EQ(conveyor->pathPoints().back(), (DCoordinate3d{4, 0, 0}));
    // Writing the value back would send the core its own change again, so the object takes the
    // segments without passing them on.
    EXPECT_EQ(coreSegments(), segmentsBefore) << "nothing written back";
    EXPECT_EQ(editors->findFor(conveyor), nullptr);
    EXPECT_NE(editors->findFor(other), nullptr);
    EXPECT_EQ(editors->count(), 1);
    // The core echoing the segments the object has of its own changes nothing: the editor
    // that wrote them may be writing still.
    ASSERT_NE(editors->createExtrusionPolycurve(*conveyor), nullptr);
    // The call comes through the core node this time, with the same segments as before. It has to
    // stop at the comparison, ahead of the closing of editors.
    facade->setPolycurve(line, straight);
    EXPECT_NE(editors->findFor(conveyor), nullptr);
    editors->removeAllFor(conveyor);

    // From here the conveyor's position no longer follows the line. Both ways of setting, by
    // object and by node, then leave it with the segments ending at 4.
    conveyor->attribute(GraphObject::positionAttribute)->setConnected(false);
    const PolycurveData longer({PolycurveSegment{}, PolycurveSegment{0, 0, 6, 0}});
    facade->setPolycurve(static_cast<GraphObject*>(conveyor), longer);
    facade->setPolycurve(line, longer);
    EXPECT_EQ(conveyor->segments().segments(), straight.segments());
    // A station, null and a node bound to a station are passed over without an effect on any
    // editor.
    facade->setPolycurve(source, longer);
    facade->setPolycurve(static_cast<GraphObject*>(nullptr), longer);
    facade->setPolycurve(coreSource, longer);
    EXPECT_EQ(editors->count(), 1) << "the other conveyor's editor stays";
    conveyor->unbindCoreObject();
}

// A link the engine handed out reaches its object while the object lives: the segments set,
// the segments and placement read as the facade's own getters give them. A link to a deleted
// object changes and reads nothing; asked to, the facade deletes a link either way.
TEST_F(FacadeFlows, ALinkReachesItsConveyorWhileItLives) {
    ExtrusionObject* conveyor = ExtrusionObject::createExtrusionClassFromScratch(frame);
    conveyor->setBaseHeight(0.5);
    FlowPositionSetting(conveyor, GraphObject::positionAttribute).set({1, 2, 3});
    ObjectSetting<Attribute_Rotation>(conveyor, GraphObject::rotationAttribute)
        .set(AxisRotation{{0, 1, 0}, 0.25});
    FlowPositionSetting(conveyor, GraphObject::scaleAttribute).set({2, 1, 1});
    facade->setMirroring(conveyor, 5);
    // The link registers itself with its object to learn of its deletion. This count shows later
    // whether it has gone again.
    const int observersBefore = conveyor->numDeletionObservers();
    auto* link = new ExchangableObjectLink(*conveyor);
    EXPECT_EQ(link->object(), conveyor);

    const PolycurveData straight({PolycurveSegment{}, PolycurveSegment{0, 0, 4, 0}});
    // With false the link stays in the caller's hands and can be used again below.
    facade->setExtSegments(link, straight, false);
    EXPECT_EQ(conveyor->segments().segments(), straight.segments());
    // The height of 0.5 is the base height. The object's position (1, 2, 3) does not enter, so
    // path points are relative to the object.
    EXPECT_EQ(conveyor->pathPoints().back(), (DCoordinate3d{4, 0, 0.5}));
    PolycurveData segments;
    DCoordinate3d position;
    double baseHeight = 0;
    double angle = 0;
    DCoordinate3d axis;
    DCoordinate3d scale;
    int mirror = 0;
    // All seven values are returned through the arguments, and each was set to something other
    // than its starting value, so one left unwritten would show.
    facade->getPolycurveData(link, segments, position, baseHeight, angle, axis, scale, mirror);
    EXPECT_EQ(segments.segments(), straight.segments());
    EXPECT_EQ(position, (DCoordinate3d{1, 2, 3}));
    EXPECT_DOUBLE_EQ(baseHeight, 0.5);
    EXPECT_DOUBLE_EQ(angle, 0.25);
    EXPECT_EQ(axis, (DCoordinate3d{0, 1, 0}));
    EXPECT_EQ(scale, (DCoordinate3d{2, 1, 1}));
    EXPECT_EQ(mirror, 5);
    // The final segments take the link along.
    const PolycurveData longer({PolycurveSegment{}, PolycurveSegment{0, 0, 6, 0}});
    // True makes the facade delete the link, so it must not be used after this line.
    facade->setExtSegments(link, longer, true);
    EXPECT_EQ(conveyor->segments().segments(), longer.segments());
    EXPECT_EQ(conveyor->numDeletionObservers(), observersBefore) << "the link went";

    // A link to another object reaches no segments; one to a deleted object nothing at all.
    ExchangableObjectLink toStation(*source);
    facade->setExtSegments(&toStation, straight, false);
    // Filled beforehand to tell two cases apart: for a living object without segments the list is
    // emptied, for a deleted object it is left as it was.
    segments = straight;
    facade->getPolycurveData(&toStation, segments, position, baseHeight, angle, axis, scale,
                             mirror);
    EXPECT_TRUE(segments.segments().empty());
    // Made with new because the facade is asked to delete it at the end, which it does even though
    // the object is gone.
    auto* toDeleted = new ExchangableObjectLink(*conveyor);
    conveyor->deleteObject();
    EXPECT_EQ(toDeleted->object(), nullptr);
    segments = straight;
    // A value no object here has, so that finding it unchanged proves nothing was written.
    position = {9, 9, 9};
    facade->getPolycurveData(toDeleted, segments, position, baseHeight, angle, axis, scale, mirror);
    EXPECT_EQ(segments.segments(), straight.segments()) << "nothing read";
    EXPECT_EQ(position, (DCoordinate3d{9, 9, 9}));
    facade->setExtSegments(toDeleted, longer, true);
    // A null link is accepted even with the request to delete it.
    facade->setExtSegments(nullptr, longer, true);
}

// A segments table open on a conveyor hands its rows to the conveyor and shows where it stands;
// once the conveyor is gone the table reaches nothing.
TEST_F(FacadeFlows, ASegmentsTableReachesItsConveyorWhileItLives) {
    ExtrusionObject* conveyor = ExtrusionObject::createExtrusionClassFromScratch(frame);
    conveyor->setBaseHeight(0.5);
    FlowPositionSetting(conveyor, GraphObject::positionAttribute).set({1, 2, 3});
    FlowPositionSetting(conveyor, GraphObject::scaleAttribute).set({2, 1, 1});
    ExtrusionSegmentsOwner owner(*conveyor);
    const std::vector<PolycurveSegment> straight{PolycurveSegment{}, PolycurveSegment{0, 0, 4, 0}};
    owner.takeSegments(straight, nullptr, false);
    EXPECT_EQ(conveyor->segments().segments(), straight);
    std::vector<PolycurveSegment> shown;
    PolyCurveSegmentRows::Placement placement;
    ASSERT_TRUE(owner.currentSegments(shown, nullptr, placement));
    EXPECT_EQ(shown, straight);
    // Position, base height and scale come from three separate settings of the conveyor. The
    // path's start height is the base height and is not added to the origin's 3.
    EXPECT_EQ(placement.origin, (DCoordinate3d{1, 2, 3}));
    EXPECT_DOUBLE_EQ(placement.startHeight, 0.5);
    EXPECT_EQ(placement.scale, (DCoordinate3d{2, 1, 1}));

    // The owner outlives its conveyor here. It has to notice the deletion, since both calls that
    // follow would otherwise reach a deleted object.
    conveyor->deleteObject();
    EXPECT_FALSE(owner.currentSegments(shown, nullptr, placement));
    owner.takeSegments(straight, nullptr, true);
}

// The segment-time dialog works on the caller's time over the segment's length.
TEST_F(FacadeFlows, TheSegmentTimeIsEditedOverTheSegmentsLength) {
    auto time = std::make_unique<double>(4.0);
    double shownSpeed = 0;
    // Has to be set up before the call below, which shows the dialog and returns only once it is
    // closed.
    whenShownAs<DlgEditSegmentTime>([&shownSpeed](DlgEditSegmentTime& dialog) {
        shownSpeed = dialog.speedEdit()->GetValue();
        dialog.timeEdit()->setText("5");
        // Setting the text from code does not count as finished editing in Qt, so the signal is
        // sent by hand for the dialog to take the 5.
        Q_EMIT dialog.timeEdit()->editingFinished();
        QTest::mouseClick(dialog.control(DlgBase::okButtonId), Qt::LeftButton);
    });
    facade->defineSegmentTime(nullptr, 10.0, time);
    EXPECT_DOUBLE_EQ(shownSpeed, 2.5);
    // The caller's pointer is handed over by reference and might come back empty, so it is checked
    // before the value is read.
    ASSERT_TRUE(time);
    EXPECT_DOUBLE_EQ(*time, 5.0);
}

} // namespace
