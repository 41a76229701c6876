// The animation engine on a running core model, Source -> Line -> Drain: the units' 3D objects
// follow the line's MU path at the place the core gives them, go with their units, and the own
// animations of objects play over their durations.
#include "Korvant3D/animation/AnimationContexts.h"
#include "Korvant3D/animation/SelfAnimations.h"
#include "Korvant3D/model/AttrIndexedAnimations.h"
#include "Korvant3D/model/Attribute_Int.h"
#include "Korvant3D/model/Attribute_Rotation.h"
#include "Korvant3D/model/MovableObject.h"
#include "Korvant3D/model/SpecInterface.h"
#include "Korvant3D/model/StationaryObject.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/NodeTransforms.h"
#include "Korvant3D/shell/Engine3dFacade.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/objects/Palete.h"
#include "tests/KorvantCore/blocks/LineModelFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

std::vector<double> anchor(double x, double y) {
    return {x, y, 0, 0, 0, 0, -1, -99.99};
}

class AnimationEngineTest : public LineModelTest {
protected:
    void SetUp() override {
        LineModelTest::SetUp();
        facade->doDelayedInitialization();
        ASSERT_TRUE(facade->initializeModel(root, layoutFlag));
        Palete::setAnimationSwitches(true, Palete::iconAnimation());
        build(20, 10, false);
        lineObject = GraphObject::create<StationaryObject>(currentRoot, nullptr, 4);
        lineObject->setName("Line3D");
        lineObject->linkCoreObject(line, false);
        // Along x for 6 m, then along y for 8 m: 14 m in all.
        auto* paths = dynamic_cast<AttrIndexedAnimations*>(
            lineObject->attribute(GraphObject::muAniPathsAttribute));
        ASSERT_NE(paths, nullptr);
        paths->addAnimation("Path", {anchor(0, 0), anchor(6, 0), anchor(6, 8)});
        unitClass = GraphObject::create<MovableObject>(currentRoot, nullptr, 4);
        unitClass->setName("Part3D");
        facade->registerEventController(controller);
    }
    void TearDown() override {
        facade->unregisterEventController(controller);
        facade->close3D();
        facade->terminate3D();
        LineModelTest::TearDown();
    }

    // The unit's 3D object, made and bound when missing.
    MovableObject* objectOf(MatToken& unit) {
        if (GraphObject* made = VantrixAPI::Vantrix()->inqGraphObject(&unit))
            return static_cast<MovableObject*>(made);
        auto* object = GraphObject::create<MovableObject>(currentRoot, unitClass, 0);
        object->linkCoreObject(&unit, false);
        AnimationContexts::of(*object).registerUnit(*object);
        return object;
    }

    static DCoordinate3d placed(MovableObject& object) {
        const Matrix4d m = getAnimationTransform(*object.sceneNode());
        return {m[12], m[13], m[14]};
    }

    Vantrix3dAPI* facade = GetVantrix3dAPI();
    bool layoutFlag = false;
    GraphObject* lineObject = nullptr;
    MovableObject* unitClass = nullptr;
};

TEST_F(AnimationEngineTest, UnitsFollowTheLinesPathAtTheFractionTheCoreGives) {
    run(0.5);
    MatToken* first = unitOnLine(1);
    ASSERT_NE(first, nullptr);
    MovableObject* unit = objectOf(*first);
    ASSERT_GE(unit->tokenIndex(), 0);
    EXPECT_EQ(AnimationContexts::forController(controller).unitRecord(unit->tokenIndex())->unit,
              unit);
    struct Case {
        double time;
        DCoordinate3d position;
    };
    // The booking point, at the unit's front, is time × 1 m/s along the 10 m line: the fraction
    // time / 10 of the 14 m path.
    for (const Case& c : {Case{2, {2.8, 0, 0}}, Case{4.5, {6, 0.3, 0}}, Case{7.5, {6, 4.5, 0}}}) {
        runOn(c.time);
        facade->doAnimationStep(controller, c.time);
        EXPECT_EQ(unit->parent(), lineObject) << c.time;
        const DCoordinate3d at = placed(*unit);
        EXPECT_NEAR(at.x, c.position.x, 1e-9) << c.time;
        EXPECT_NEAR(at.y, c.position.y, 1e-9) << c.time;
        EXPECT_NEAR(at.z, c.position.z, 1e-9) << c.time;
    }
}

TEST_F(AnimationEngineTest, ADeletedUnitLosesItsRecordAndADeletedObjectToo) {
    run(0.5);
    MovableObject* first = objectOf(*unitOnLine(1));
    AnimationContext& context = AnimationContexts::forController(controller);
    EXPECT_EQ(context.unitCount(), 1);
    // The drain takes the unit at 10 s; the pass after forgets it.
    runOn(10.5);
    ASSERT_EQ(unitOnLine(1), nullptr);
    facade->doAnimationStep(controller, 10.5);
    EXPECT_EQ(context.unitCount(), 0);
    EXPECT_EQ(first->tokenIndex(), -1);

    runOn(20.5);
    MovableObject* second = objectOf(*unitOnLine(2));
    EXPECT_EQ(context.unitCount(), 1);
    second->deleteObject();
    EXPECT_EQ(context.unitCount(), 0);
    facade->doAnimationStep(controller, 21);
}

TEST_F(AnimationEngineTest, AUnitWhoseLocationHasNo3DObjectHangsUnderTheHeap) {
    run(0.5);
    MovableObject* unit = objectOf(*unitOnLine(1));
    lineObject->unbindCoreObject();
    facade->doAnimationStep(controller, 0.5);
    GraphObject* heap = AnimationContexts::findHeapObject();
    ASSERT_NE(heap, nullptr);
    EXPECT_STREQ(heap->getName(), "Heap");
    EXPECT_EQ(heap->parent(), currentRoot);
    EXPECT_EQ(unit->parent(), heap);
    // Bound again, the line takes the unit back at its next place.
    lineObject->linkCoreObject(line, false);
    runOn(4.5);
    facade->doAnimationStep(controller, 4.5);
    EXPECT_EQ(unit->parent(), lineObject);
    EXPECT_NEAR(placed(*unit).y, 0.3, 1e-9);
}

TEST_F(AnimationEngineTest, ParkedUnitsHangUnderTheHeapUntilARefreshPlacesThemAgain) {
    run(4.5);
    MovableObject* unit = objectOf(*unitOnLine(1));
    facade->doAnimationStep(controller, 4.5);
    ASSERT_EQ(unit->parent(), lineObject);
    facade->refreshAnimation(controller, 1, 0, 4.5);
    EXPECT_EQ(unit->parent(), AnimationContexts::findHeapObject());
    EXPECT_EQ(unitClass->parent(), currentRoot) << "classes stay";
    facade->refreshAnimation(controller, 2, 0, 4.5);
    EXPECT_EQ(unit->parent(), lineObject);
    EXPECT_NEAR(placed(*unit).y, 0.3, 1e-9);
}

TEST_F(AnimationEngineTest, AllContextsStepToTheirControllersTime) {
    run(4.5);
    MovableObject* unit = objectOf(*unitOnLine(1));
    facade->doAnimationSteps(true);
    EXPECT_DOUBLE_EQ(AnimationContexts::forController(controller).time(), 4.5);
    EXPECT_NEAR(placed(*unit).y, 0.3, 1e-9);
}

TEST_F(AnimationEngineTest, WithUnitAnimationOffUnitsStandButTurnsGoOn) {
    run(2);
    MovableObject* unit = objectOf(*unitOnLine(1));
    facade->doAnimationStep(controller, 2);
    scheduleSelfAxisRotation(*lineObject, {0, 0, 1}, 0, 1, 4);
    playSelfAnimations(*lineObject);
    Palete::setAnimationSwitches(false, Palete::iconAnimation());
    runOn(4);
    facade->doAnimationStep(controller, 4);
    EXPECT_NEAR(placed(*unit).x, 2.8, 1e-9);
    const Matrix4d m = getAnimationTransform(*lineObject->sceneNode());
    EXPECT_NEAR(m[1], std::sin(0.5), 1e-12);
    Palete::setAnimationSwitches(true, Palete::iconAnimation());
}

// Offset first, then the unit's own mirroring and turn and the core's turn about the downward
// axis, then the lift, then the place on the path: the own quarter turn about z and the core's
// quarter turn about -z cancel, leaving the mirroring in y.
TEST_F(AnimationEngineTest, TheUnitMatrixComposesOwnTurnsLiftAndPathPlace) {
    auto* unit = GraphObject::create<MovableObject>(lineObject, unitClass, 0);
    dynamic_cast<Attribute_Int*>(unit->attribute(GraphObject::mirrorAttribute))->set(mirrorY);
    dynamic_cast<Attribute_Rotation*>(unit->attribute(GraphObject::rotationAttribute))
        ->set(AxisRotation{{0, 0, 1}, std::numbers::pi / 2});
    UnitAnimationRecord record(*unit);
    record.carrier = lineObject;
    record.transformation.position = 0.25; // 3.5 m of the 14 m path
    record.transformation.angle = std::numbers::pi / 2;
    record.transformation.height = 0.5;
    MatTokenTransformation byIndex;
    byIndex.selectorKind = MatTokenTransformation::byIndex;
    const Matrix4d m = composeUnitMatrix(record, *selectUnitAnimation(lineObject, byIndex));
    const double expected[16] = {1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1, 0, 3.5, 0, 0.5, 1};
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(m[i], expected[i], 1e-12) << i;
    // On a carrier bound to nothing, nor any of its parents, the turns do not apply.
    GraphObject* loose = GraphObject::create<StationaryObject>(nullptr, nullptr, 4);
    record.carrier = loose;
    const Matrix4d free = composeUnitMatrix(record, *selectUnitAnimation(lineObject, byIndex));
    EXPECT_NEAR(free[5], 1, 1e-12);
    EXPECT_NEAR(free[14], 0.5, 1e-12);
    loose->deleteObject();
    unit->deleteObject();
}

struct SelectorCase {
    const char* name;
    std::uint8_t kind;
    std::uint64_t selector;
    const char* found; // null: none
};

TEST_F(AnimationEngineTest, TheSelectorNamesTheCarriersAnimation) {
    auto* paths = dynamic_cast<AttrIndexedAnimations*>(
        lineObject->attribute(GraphObject::muAniPathsAttribute));
    paths->addAnimation("#1#0", {anchor(0, 0), anchor(1, 0)});
    static const char upper[] = "PATH";
    const SelectorCase cases[] = {
        {"by name without regard to case", MatTokenTransformation::byName,
         reinterpret_cast<std::uint64_t>(upper), "Path"},
        {"by index", MatTokenTransformation::byIndex, 1, "#1#0"},
        {"by an index past the end", MatTokenTransformation::byIndex, 2, nullptr},
        {"an area point is named by its zero-based column and row",
         MatTokenTransformation::areaPoint, (std::uint64_t{1} << 32) | 2, "#1#0"},
        {"an area point without animation", MatTokenTransformation::areaPoint,
         (std::uint64_t{1} << 32) | 1, nullptr},
    };
    for (const SelectorCase& c : cases) {
        MatTokenTransformation t;
        t.selectorKind = c.kind;
        t.selector = c.selector;
        const AnimationData* path = selectUnitAnimation(lineObject, t);
        if (c.found) {
            ASSERT_NE(path, nullptr) << c.name;
            EXPECT_EQ(path->name(), c.found) << c.name;
        } else {
            EXPECT_EQ(path, nullptr) << c.name;
        }
    }
    EXPECT_EQ(selectUnitAnimation(nullptr, MatTokenTransformation{}), nullptr);
}

// The core forgets the 3D object of a unit it deleted; the object, deleted before the next
// pass, still leaves its context without asking the dead unit.
TEST_F(AnimationEngineTest, AnObjectDeletedAfterItsUnitLeavesItsContext) {
    run(0.5);
    MovableObject* first = objectOf(*unitOnLine(1));
    facade->doAnimationStep(controller, 0.5);
    runOn(10.5);
    ASSERT_EQ(unitOnLine(1), nullptr);
    first->deleteObject();
    EXPECT_EQ(AnimationContexts::forController(controller).unitCount(), 0);
}

// With the engine loaded, a core object that goes takes its 3D object along at once, and with
// it the unit's record; a controller that comes and goes brings and takes its animation
// context.
TEST_F(AnimationEngineTest, TheEngineLetsGoOfWhatBelongsToAnObjectTheCoreFrees) {
    struct Installed {
        explicit Installed(Vantrix3dAPI* engine) { Vantrix3dAPI::install(engine); }
        ~Installed() { Vantrix3dAPI::install(nullptr); }
    } installed(facade);
    run(0.5);
    MatToken* unit = unitOnLine(1);
    ASSERT_NE(unit, nullptr);
    objectOf(*unit);
    AnimationContext& context = AnimationContexts::forController(controller);
    ASSERT_EQ(context.unitCount(), 1);
    const int liveObjects = GraphObject::liveObjectCount();
    unit->deleteObject();
    EXPECT_EQ(context.unitCount(), 0);
    EXPECT_EQ(GraphObject::liveObjectCount(), liveObjects - 1);
    facade->doAnimationStep(controller, 1);

    // A controller made while the model's 3D side runs gets its context when it is registered,
    // not as it is made; as it goes, the context goes along.
    const int contexts = AnimationContexts::count();
    auto* libraryClass = new EventCtl(0);
    libraryClass->setClass(true);
    auto* other = new EventCtl(libraryClass, NwObj::modeDerive);
    EXPECT_FALSE(facade->isEventControllerRegistered(other));
    EXPECT_EQ(AnimationContexts::count(), contexts);
    libraryClass->registerDerivedWith3D();
    EXPECT_TRUE(facade->isEventControllerRegistered(other));
    EXPECT_FALSE(facade->isEventControllerRegistered(libraryClass));
    EXPECT_EQ(AnimationContexts::count(), contexts + 1);
    other->deleteObject();
    EXPECT_EQ(AnimationContexts::count(), contexts);
    EXPECT_FALSE(facade->isEventControllerRegistered(other));
    libraryClass->deleteObject();
}

TEST_F(AnimationEngineTest, UnitsOfAnUnregisteredControllerGoBackToTheDefaultContext) {
    run(0.5);
    MovableObject* unit = objectOf(*unitOnLine(1));
    const int defaultUnits = AnimationContexts::defaultContext().unitCount();
    facade->unregisterEventController(controller);
    EXPECT_FALSE(facade->isEventControllerRegistered(controller));
    EXPECT_EQ(AnimationContexts::defaultContext().unitCount(), defaultUnits + 1);
    EXPECT_EQ(AnimationContexts::defaultContext().unitRecord(unit->tokenIndex())->unit, unit);
    facade->registerEventController(controller);
    EXPECT_EQ(AnimationContexts::forController(controller).unitCount(), 1);
    EXPECT_EQ(AnimationContexts::defaultContext().unitCount(), defaultUnits);
}

TEST_F(AnimationEngineTest, AScheduledTurnRunsOverItsDurationAndEndsAtItsEndAngle) {
    reset();
    const double quarter = std::numbers::pi / 2;
    scheduleSelfAxisRotation(*lineObject, {0, 0, 1}, 0, quarter, 2);
    playSelfAnimations(*lineObject);
    struct Case {
        double time;
        double angle;
    };
    for (const Case& c :
         {Case{0.5, quarter / 4}, Case{1, quarter / 2}, Case{2.7, quarter}, Case{4, quarter}}) {
        facade->doAnimationStep(controller, c.time);
        const Matrix4d m = getAnimationTransform(*lineObject->sceneNode());
        // The x axis turned by the angle about z.
        EXPECT_NEAR(m[0], std::cos(c.angle), 1e-12) << c.time;
        EXPECT_NEAR(m[1], std::sin(c.angle), 1e-12) << c.time;
    }
    // Exactly at the end: the block is over and the queue empty.
    EXPECT_EQ(AnimationContexts::of(*lineObject).findSelfQueue(*lineObject)->size(), 0);
}

TEST_F(AnimationEngineTest, AResetDropsScheduledAnimationsAndTheirPlacement) {
    scheduleSelfAxisRotation(*lineObject, {0, 0, 1}, 0, 1, 10);
    playSelfAnimations(*lineObject);
    facade->doAnimationStep(controller, 5);
    ASSERT_FALSE(getAnimationTransform(*lineObject->sceneNode()).isIdentity());
    facade->simulationReset(controller);
    EXPECT_TRUE(getAnimationTransform(*lineObject->sceneNode()).isIdentity());
    EXPECT_EQ(AnimationContexts::of(*lineObject).findSelfQueue(*lineObject), nullptr);
}

TEST_F(AnimationEngineTest, BlocksPlayOneAfterTheOtherWithTheOverflow) {
    reset();
    scheduleSelfAxisRotation(*lineObject, {0, 0, 1}, 0, 1, 1);
    closeSelfBlock(*lineObject);
    scheduleSelfAxisRotation(*lineObject, {0, 0, 1}, 1, 3, 2);
    EXPECT_DOUBLE_EQ(estimateSelfTime(*lineObject, true), 3);
    EXPECT_DOUBLE_EQ(estimateSelfTime(*lineObject, false), 1);
    playSelfAnimations(*lineObject);
    // 0.5 s into the second block: 1 + 0.5 × 1 rad.
    facade->doAnimationStep(controller, 1.5);
    const Matrix4d m = getAnimationTransform(*lineObject->sceneNode());
    EXPECT_NEAR(m[0], std::cos(1.5), 1e-12);
    EXPECT_NEAR(m[1], std::sin(1.5), 1e-12);
}

} // namespace
