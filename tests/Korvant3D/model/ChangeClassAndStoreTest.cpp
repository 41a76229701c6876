/*
 * Checks what happens when a 3D class is turned into another kind of object: a new object takes
 * the place of the old one, and its heirs are replaced along with it. The fixture builds a core
 * model and a matching 3D tree, and the tests then change the class directly, by binding its
 * folder to the core, or through the facade. The replaced objects are deleted, so the tests look
 * the new ones up by path or through their neighbours and watch the old ones through links that
 * become null.
 */
#include "Korvant3D/model/ChangeClassAndStore.h"

#include "Korvant3D/model/Attribute_Bool.h"
#include "Korvant3D/model/Attribute_Coordinate.h"
#include "Korvant3D/model/Attribute_Int.h"
#include "Korvant3D/model/Attribute_Rotation.h"
#include "Korvant3D/model/GenObjLink.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/MovableObject.h"
#include "Korvant3D/model/Network3D.h"
#include "Korvant3D/model/NwObjFolder3D.h"
#include "Korvant3D/model/RootObject.h"
#include "Korvant3D/model/SpecInterface.h"
#include "Korvant3D/model/StationaryObject.h"
#include "Korvant3D/objects/Chart.h"
#include "Korvant3D/objects/Connector3D.h"
#include "Korvant3D/objects/CrossingObject.h"
#include "Korvant3D/objects/ExtrusionObject.h"
#include "Korvant3D/objects/Robot.h"
#include "Korvant3D/objects/Sensor3D.h"
#include "Korvant3D/objects/Store.h"
#include "Korvant3D/objects/Worker.h"
#include "Korvant3D/scene/GraphicGroups.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/shell/Engine3dFacade.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/blocks/NW_Store.h"
#include "KorvantCore/displays/NwChart.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/script/TransientObject.h"
#include "tests/Korvant3D/model/DefaultGroupBox.h"
#include "tests/Korvant3D/model/TreeBuilders.h"
#include "tests/KorvantCore/util/BoxesOff.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace TreeBuilders;

// The cast is unchecked, so Kind must be the real class of the attribute at that index, and the
// object must have such an attribute.
template <class Kind> Kind& settingOf(GraphObject& object, int index) {
    return *static_cast<Kind*>(object.attribute(index));
}

Attribute_Coordinate& placeSetting(GraphObject& object) {
    return settingOf<Attribute_Coordinate>(object, GraphObject::positionAttribute);
}

// The index belongs to StationaryObject. Callers that may hold another kind of object ask isKindOf
// first.
Attribute_Int& obstacleSetting(GraphObject& object) {
    return settingOf<Attribute_Int>(object, StationaryObject::obstacleForWorkerAttribute);
}

// The index belongs to GraphObject, so this can be asked of objects of the different classes in
// the table.
bool generatesOwnGraphics(GraphObject& object) {
    return settingOf<Attribute_Bool>(object, GraphObject::autoGraphicsActiveAttribute).value();
}

// The names of the children in order, each with its class.
std::string childClassesAfterChange(const GraphObject& object) {
    // A class with the lamp and the unit gives "Lamp:StationaryObject Part:MovableObject". An
    // inherited name is printed like an own one.
    std::string text;
    for (const GraphObject* child = object.firstChild(); child; child = child->nextSibling())
        text += std::string(text.empty() ? "" : " ") + child->getName() + ":" +
                child->getMetaClass()->name;
    return text;
}

// A missing group gives -1 and an empty one 0, so a test for more than 0 fails in both cases.
int defaultGroupSize(const GraphObject& object) {
    const KvGraphic* group = getDefaultGraphicGroup(*object.sceneNode());
    return group ? group->numChildren() : -1;
}

// A core folder "Models" with the class "Machine"; in 3D the class holds a lamp, a unit, a
// sensor and a connector, shows a box and stands at (1, 2, 3); the frame "Line" holds, between
// two plain objects, an heir of its own name and one that carries the class's name, and the
// frame "Hall" an heir of the first heir.
class ClassChange : public BoxesOff {
protected:
    void SetUp() override {
        BoxesOff::SetUp();
        // The palette is made once and kept for later tests; each test just empties its model.
        if (!Palete::modelPalette())
            Palete::createModelPalette();
        Palete::clearModel();
        // The root folder is a global setting, so the earlier one is remembered here and put back
        // in TearDown.
        keptRootFolder = NwObjFolder::rootFolder();
        NwObjFolder::setRootFolder(Palete::modelPalette()->rootFolder());
        // Counted before the first 3D object is made, so that TearDown can expect exactly this
        // number again.
        liveAtStart = GraphObject::liveObjectCount();
        coreModels = new NwObjFolder("Models", false);
        Palete::modelPalette()->rootFolder()->appendChild(coreModels);
        coreMachine = coreMethod("Machine");
        EXPECT_TRUE(coreModels->adopt(coreMachine, false));
        root = RootObject::createRoot(true);
        root->linkCoreObject(Palete::modelPalette()->rootFolder(), false);
        models = folder3D(root, "Models");
        // Links the two folders themselves. The tests of folder binding pass true later, once both
        // sides have their children.
        models->linkCoreObject(coreModels, false);
    }
    void TearDown() override {
        // The 3D tree goes first, while the core objects it is linked to still exist. The count is
        // compared right after that, and an object left over by a class change would show up in
        // it.
        delete currentRoot;
        currentRoot = nullptr;
        EXPECT_EQ(GraphObject::liveObjectCount(), liveAtStart);
        Palete::clearModel();
        NwObjFolder::setRootFolder(keptRootFolder);
        BoxesOff::TearDown();
    }

    // The class as an object of the given class, with its content and its heirs.
    void build(GraphObject* made) {
        machine = made;
        machine->setName("Machine");
        static_cast<NwObjFolder3D*>(models)->addIndexedChild(machine, true);
        machine->linkCoreObject(coreMachine, false);
        // An own position on the class, which the heirs made further down inherit. The tests can
        // then tell an inherited position from a copied one.
        placeSetting(*machine).set({1, 2, 3});
        // A class that generates its graphics, such as the extrusion object, needs no box. The
        // others get one so that there is geometry to carry over.
        if (!generatesOwnGraphics(*machine))
            giveBox(machine, {0, 0, 0}, {1, 1, 1});
        stationary3D(machine, "Lamp", nullptr);
        GraphObject::create<MovableObject>(machine, nullptr, 4)->setName("Part");
        Sensor3D::createEmpty(*machine)->setName("Beam");
        // Made as the last child of the class, because the table test finds the connector with
        // lastChild.
        Connector3D::createConnector(machine, nullptr, 4)->setName("Link");
        line = frame("Line");
        stationary3D(line, "First", nullptr);
        press = heir(line, "Press", machine);
        // The name "Copy" is removed at once, so this heir shows the name "Machine" by
        // inheritance.
        heir(line, "Copy", machine)->setName(nullptr);
        stationary3D(line, "Last", nullptr);
        // Derives from Press and not from the class itself, so a change of the class has to work
        // through two levels of heirs.
        drill = heir(frame("Hall"), "Drill", press);
    }
    static GraphObject* heir(GraphObject* parent, const char* name, GraphObject* origin) {
        // The copy is made from the origin and placed under the parent. Naming it afterwards gives
        // it an own name.
        GraphObject* made = origin->createCopy(0, parent, 0);
        made->setName(name);
        return made;
    }
    // The frame goes into the folder without a link to a core object.
    GraphObject* frame(const char* name) {
        Network3D* made = Network3D::createNetworkObject(nullptr, nullptr, 4);
        made->setName(name);
        static_cast<NwObjFolder3D*>(models)->addIndexedChild(made, true);
        return made;
    }

    int liveAtStart = 0;
    NwObjFolder* keptRootFolder = nullptr;
    NwObjFolder* coreModels = nullptr;
    NwObj* coreMachine = nullptr;
    RootObject* root = nullptr;
    GraphObject* models = nullptr;
    // After a successful change this pointer, like press and drill, refers to a replaced object
    // and must not be followed. The frame in line is not replaced and stays usable.
    GraphObject* machine = nullptr;
    GraphObject* line = nullptr;
    GraphObject* press = nullptr;
    GraphObject* drill = nullptr;
};

GraphObject* stationaryClass() {
    return GraphObject::create<StationaryObject>(nullptr, nullptr, 4);
}

GraphObject* extrusionClass() {
    return ExtrusionObject::createExtrusionClassFromScratch(nullptr);
}

struct ClassChangeCase {
    const char* name;
    // A function and not an object, because the table is built before any test runs. The object
    // has to be made after SetUp has counted the live ones.
    GraphObject* (*source)();
    const XQHRuntimeClass* target;
    // Set before the change if the source is a stationary object of some kind, and compared
    // afterwards if the target is one.
    int obstacleBefore;
    int obstacleAfter;
    // The children the class keeps after the lamp and the unit.
    const char* keptChildren;
    // If false, the test also expects the graphics of the old class in the new one and in its
    // heir.
    bool generatesGraphics;
};

// The obstacle value 3 of a stationary object becomes 4 in an extrusion object, and 4 becomes 3 on
// the way back, while 2 stays. The other targets keep the value as it is: a store keeps 4. The
// sensor is kept when the target is an extrusion object, and the connector by none of the targets.
const ClassChangeCase classChanges[] = {
    {"StationaryToExtrusion", stationaryClass, &ExtrusionObject::myClass, 3, 4,
     "Lamp:StationaryObject Part:MovableObject Beam:Sensor", true},
    {"ExtrusionObstacleNoneStays", stationaryClass, &ExtrusionObject::myClass, 2, 2,
     "Lamp:StationaryObject Part:MovableObject Beam:Sensor", true},
    {"ExtrusionToStationary", extrusionClass, &StationaryObject::myClass, 4, 3,
     "Lamp:StationaryObject Part:MovableObject", false},
    {"StationaryToCrossing", stationaryClass, &CrossingObject::myClass, 3, 3,
     "Lamp:StationaryObject Part:MovableObject", true},
    {"StationaryToStore", stationaryClass, &Store::myClass, 4, 4,
     "Lamp:StationaryObject Part:MovableObject", false},
    {"ExtrusionToRobot", extrusionClass, &Robot::myClass, 3, 3,
     "Lamp:StationaryObject Part:MovableObject", false},
    {"StationaryToWorker", stationaryClass, &Worker::myClass, 3, 3,
     "Lamp:StationaryObject Part:MovableObject", false},
    {"StationaryToChart", stationaryClass, &Chart::myClass, 3, 3,
     "Lamp:StationaryObject Part:MovableObject", false},
};

class ClassChangeTable : public ClassChange,
                         public ::testing::WithParamInterface<ClassChangeCase> {};

TEST_P(ClassChangeTable, TheClassAndItsHeirsAreReplacedInTheirPlacesKeepingWhatTheyHad) {
    const ClassChangeCase& change = GetParam();
    build(change.source());
    if (machine->isKindOf(StationaryObject::myClass))
        obstacleSetting(*machine).set(change.obstacleBefore);
    // The links become null when their object is deleted. A plain pointer could not be asked
    // whether its object still exists.
    GenObjLink<GraphObject> old(machine);
    GenObjLink<GraphObject> connector(machine->lastChild());

    // From here on the machine pointer is stale, so the checks go through the returned object.
    GraphObject* converted = machine->changeClass(*change.target);

    ASSERT_NE(converted, nullptr);
    EXPECT_EQ(old.object(), nullptr) << "the old class is gone";
    EXPECT_EQ(connector.object(), nullptr) << "a connector stays behind and goes with it";
    EXPECT_TRUE(converted->isMemberOf(*change.target));
    EXPECT_EQ(root->findByPath(".Models.Machine"), converted);
    EXPECT_EQ(converted->coreObject(), coreMachine);
    // The link to the core is checked from both ends: the core object must lead to the replacement
    // too, not to the deleted class.
    EXPECT_EQ(VantrixAPI::Vantrix()->inqGraphObject(coreMachine), converted);
    EXPECT_EQ(placeSetting(*converted).value(), (DCoordinate3d{1, 2, 3}));
    EXPECT_EQ(childClassesAfterChange(*converted), change.keptChildren);
    if (converted->isKindOf(StationaryObject::myClass))
        EXPECT_EQ(obstacleSetting(*converted).value(), change.obstacleAfter);
    EXPECT_EQ(generatesOwnGraphics(*converted), change.generatesGraphics);
    if (!change.generatesGraphics) {
        EXPECT_GT(defaultGroupSize(*converted), 0) << "the graphics come along";
        // A graphic carried over from an extrusion object was generated there. It loses that mark,
        // since the new class does not generate graphics.
        EXPECT_FALSE(
            getDefaultGraphicGroup(*converted->sceneNode())->hasGraphicFlag(KvGraphic::generated));
    }

    // The heirs in their places, each of the new class and deriving from the new class.
    const std::string heirClass = change.target->name;
    // First and Last frame the two heirs, so an heir that was appended at the end instead of put
    // in its old place would change this text.
    EXPECT_EQ(childClassesAfterChange(*line), "First:StationaryObject Press:" + heirClass +
                                                  " Machine:" + heirClass +
                                                  " Last:StationaryObject");
    // Fetched through the neighbour because the press pointer of the fixture refers to the
    // replaced heir.
    GraphObject* newPress = line->firstChild()->nextSibling();
    GraphObject* namesake = newPress->nextSibling();
    EXPECT_EQ(newPress->getOrigin(), converted);
    EXPECT_TRUE(newPress->hasOwnName());
    EXPECT_EQ(namesake->getOrigin(), converted);
    EXPECT_FALSE(namesake->hasOwnName()) << "an inherited name inherits again";
    // The value alone would also match if the position had been copied into the heir. The flag
    // shows that it is still inherited.
    EXPECT_FALSE(placeSetting(*newPress).hasFlag(Attribute::owned));
    EXPECT_EQ(placeSetting(*newPress).value(), (DCoordinate3d{1, 2, 3}));
    // Paths do not lead to moving units: the hall's only child.
    GraphObject* newDrill = root->findByPath(".Models.Hall")->firstChild();
    ASSERT_NE(newDrill, nullptr);
    EXPECT_STREQ(newDrill->getName(), "Drill");
    EXPECT_TRUE(newDrill->isMemberOf(*change.target));
    // The chain is kept level by level: Drill derives from the new Press and not directly from the
    // new class.
    EXPECT_EQ(newDrill->getOrigin(), newPress);
    if (!change.generatesGraphics)
        EXPECT_TRUE(haveSameGraphicGroups(*newPress->sceneNode(), *converted->sceneNode()))
            << "an heir shows its class's graphics";
}

// The name of the case becomes part of the test's name, so it must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Targets, ClassChangeTable, ::testing::ValuesIn(classChanges),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ClassChange, ADerivedObjectOrAClassThatIsNoTargetIsNotConverted) {
    build(stationaryClass());
    // Press has an origin and is refused for that, although the same target is accepted for its
    // class. The two calls below fail because of their target.
    EXPECT_EQ(press->changeClass(ExtrusionObject::myClass), nullptr);
    EXPECT_EQ(machine->changeClass(Connector3D::myClass), nullptr);
    EXPECT_EQ(machine->changeClass(NwObjFolder3D::myClass), nullptr);
    // A refused change replaces nothing, so the old pointers are still valid and can be compared
    // directly.
    EXPECT_EQ(root->findByPath(".Models.Machine"), machine);
    EXPECT_EQ(root->findByPath(".Models.Line.Press"), press);
    EXPECT_TRUE(press->isMemberOf(StationaryObject::myClass));
    EXPECT_EQ(press->getOrigin(), machine);
}

TEST_F(ClassChange, ARobotWithoutOriginTurnsByNothingAndAnHeirFollowsItsClass) {
    build(stationaryClass());
    settingOf<Attribute_Rotation>(*machine, GraphObject::rotationAttribute).set({{1, 0, 0}, 0.5});
    // Press gets a rotation of its own that differs from its class's, so that the last check can
    // show it is dropped.
    settingOf<Attribute_Rotation>(*press, GraphObject::rotationAttribute).set({{0, 1, 0}, 0.25});
    GraphObject* robot = machine->changeClass(Robot::myClass);
    ASSERT_NE(robot, nullptr);
    // The 0.5 set on the class is not carried over: the robot has the rotation of a default
    // AxisRotation.
    EXPECT_EQ(settingOf<Attribute_Rotation>(*robot, GraphObject::rotationAttribute).value(),
              AxisRotation{});
    GraphObject* newPress = root->findByPath(".Models.Line.Press");
    ASSERT_NE(newPress, nullptr);
    // The 0.25 of the old Press is gone as well, and the new one inherits from the robot.
    EXPECT_FALSE(settingOf<Attribute_Rotation>(*newPress, GraphObject::rotationAttribute)
                     .hasFlag(Attribute::owned));
}

TEST_F(ClassChange, ASelectedClassIsSelectedAgainAsItsReplacement) {
    build(stationaryClass());
    // The selection is made on the object that is about to be deleted, so it has to be passed on
    // to the replacement.
    machine->select();
    GraphObject* converted = machine->changeClass(Store::myClass);
    ASSERT_NE(converted, nullptr);
    EXPECT_TRUE(converted->isSelected());
}

// Binding a folder to the core gives a class the class of its core namesake when that is a
// store; a derived object is bound but keeps its class.
TEST_F(ClassChange, AFolderBindsAClassOfTheCoresStoreAsAStore) {
    machine = stationary3D(models, "Machine", nullptr);
    // Bound by itself beforehand. The folder's binding below meets it again and must leave it
    // alone.
    machine->linkCoreObject(coreMachine, false);
    for (const char* name : {"Buffer", "Tank"}) {
        auto* store = new NW_Store(nullptr, NwObj::modeNewClass);
        store->setName(name, 4);
        ASSERT_TRUE(coreModels->adopt(store, false));
    }
    // Without an origin, so it may be converted. Tank has a store as its core namesake too, but
    // derives from Machine and is left as it is.
    GraphObject* buffer = stationary3D(models, "Buffer", nullptr);
    GenObjLink<GraphObject> old(buffer);
    GraphObject* tank = stationary3D(models, "Tank", machine);
    // With true the binding goes on to the children, which are matched with the core objects by
    // name.
    models->linkCoreObject(coreModels, true);

    EXPECT_EQ(old.object(), nullptr);
    GraphObject* converted = root->findByPath(".Models.Buffer");
    ASSERT_NE(converted, nullptr);
    EXPECT_TRUE(converted->isMemberOf(Store::myClass));
    // The replacement must also be bound, not just converted. The same holds for Tank, which is
    // bound without being converted.
    EXPECT_NE(converted->coreObject(), nullptr);
    EXPECT_EQ(root->findByPath(".Models.Tank"), tank);
    EXPECT_TRUE(tank->isMemberOf(StationaryObject::myClass));
    EXPECT_NE(tank->coreObject(), nullptr);
    EXPECT_EQ(root->findByPath(".Models.Machine"), machine) << "a fitting class stays";
}

// A class whose core namesake is a chart becomes a chart; its graphic stays the user's.
TEST_F(ClassChange, AFolderBindsAClassOfTheCoresChartAsAChart) {
    // A class on the core side, put into the core folder before the 3D class of the same name is
    // made and bound.
    auto* coreChart = new NwChart(nullptr, NwObj::modeNewClass);
    coreChart->setName("Throughput", 4);
    ASSERT_TRUE(coreModels->adopt(coreChart, false));
    GraphObject* throughput = stationary3D(models, "Throughput", nullptr);
    GenObjLink<GraphObject> old(throughput);
    models->linkCoreObject(coreModels, true);

    EXPECT_EQ(old.object(), nullptr);
    GraphObject* converted = root->findByPath(".Models.Throughput");
    ASSERT_NE(converted, nullptr);
    EXPECT_TRUE(converted->isMemberOf(Chart::myClass));
    EXPECT_EQ(converted->coreObject(), coreChart);
    EXPECT_FALSE(generatesOwnGraphics(*converted));

    // Bound again, the chart stays as it is.
    models->linkCoreObject(coreModels, true);
    // The same pointer shows that the second binding did not replace the chart by another chart.
    EXPECT_EQ(root->findByPath(".Models.Throughput"), converted);
}

// The facade adds the length orientation to a class by making it an extrusion object and takes
// it away by making it a plain stationary object; a derived object is refused with a text.
TEST_F(ClassChange, LengthOrientationComesAndGoesThroughTheFacade) {
    build(stationaryClass());
    Vantrix3dAPI& facade = *GetVantrix3dAPI();
    // Receives the outcome of the call: on refusal it becomes an error that carries the text.
    TransientObject error;
    facade.addLengthOrientation(press, &error);
    EXPECT_EQ(error.getKind(), TransientObject::kindError);
    EXPECT_STREQ(error.getErrorText(), "You cannot change the type of derived objects.");
    EXPECT_EQ(root->findByPath(".Models.Line.Press"), press);

    // A fresh object, since the one above still holds the error of the refused call.
    TransientObject none;
    facade.addLengthOrientation(machine, &none);
    EXPECT_NE(none.getKind(), TransientObject::kindError);
    // The facade is not asked for the new object, so it is looked up under the path the old one
    // had.
    GraphObject* oriented = root->findByPath(".Models.Machine");
    ASSERT_NE(oriented, nullptr);
    EXPECT_TRUE(oriented->isMemberOf(ExtrusionObject::myClass));
    EXPECT_TRUE(generatesOwnGraphics(*oriented)) << "an extrusion object makes its graphic";
    EXPECT_TRUE(root->findByPath(".Models.Line.Press")->isMemberOf(ExtrusionObject::myClass));

    // Takes the object just looked up, because the machine pointer went stale with the first
    // change.
    facade.removeLengthOrientation(oriented, &none);
    GraphObject* plain = root->findByPath(".Models.Machine");
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(plain->isMemberOf(StationaryObject::myClass));
    EXPECT_FALSE(generatesOwnGraphics(*plain));
    // The class had a box, then a generated graphic. After the way back its group must not be
    // empty, although nothing generates a graphic any more.
    EXPECT_GT(defaultGroupSize(*plain), 0) << "the extrusion's graphic stays as geometry";
    EXPECT_EQ(childClassesAfterChange(*plain), "Lamp:StationaryObject Part:MovableObject")
        << "the sensor stays with the extrusion object";
    // The heirs follow the way back too, and are looked up anew because they have been replaced
    // twice by now.
    EXPECT_TRUE(root->findByPath(".Models.Line.Press")->isMemberOf(StationaryObject::myClass));
}

} // namespace
