/*
 * Pairs a small core folder with a 3D tree that mirrors it, adds mismatches, and checks how the 3D
 * side is brought back in line. The fixture builds the core objects first and links the 3D objects
 * to them; a test then adds its own objects and calls `RepairObject::run` on the root, which
 * counts repairs and removals and writes its lines to `console.output`. The last test drives
 * `resolveConflictsAfterReconnect` instead, whose report appears in a window. Teardown compares
 * the number of live 3D objects with the number at the start.
 */
#include "Korvant3D/model/RepairObject.h"

#include "Korvant3D/model/Attribute_Coordinate.h"
#include "Korvant3D/model/FlowObject.h"
#include "Korvant3D/model/GenObjLink.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/MovableObject.h"
#include "Korvant3D/model/Network3D.h"
#include "Korvant3D/model/NwObjFolder3D.h"
#include "Korvant3D/model/ResolveConflictsAfterReconnect.h"
#include "Korvant3D/model/RootObject.h"
#include "Korvant3D/model/StationaryObject.h"
#include "Korvant3D/objects/Connector3D.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/objects/Palete.h"
#include "platform/ui/HtmlWindow.h"
#include "platform/ui/UiApplication.h"
#include "tests/Korvant3D/model/TreeBuilders.h"
#include "tests/KorvantCore/util/BoxesOff.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using namespace TreeBuilders;

// The cast is unchecked: the object has to hold an `Attribute_Coordinate` at this index.
Attribute_Coordinate& position(GraphObject& object) {
    return *static_cast<Attribute_Coordinate*>(object.attribute(GraphObject::positionAttribute));
}

// A core folder "Models" with the class "Machine" and the class "Other" and a 3D side that mirrors
// them; each test adds the object it repairs.
class TreeRepair : public BoxesOff {
protected:
    void SetUp() override {
        BoxesOff::SetUp();
        // The palette outlives a single test, so it is created just once and its model is cleared
        // both here and in `TearDown`.
        if (!Palete::modelPalette())
            Palete::createModelPalette();
        Palete::clearModel();
        // Paths start at the model's root folder.
        keptRootFolder = NwObjFolder::rootFolder();
        // The root folder is a global setting, which is why the previous one is kept above and put
        // back at the end.
        NwObjFolder::setRootFolder(Palete::modelPalette()->rootFolder());
        // Counted before the first 3D object of the test exists, so that `TearDown` can expect
        // exactly this number again.
        liveAtStart = GraphObject::liveObjectCount();
        coreModels = new NwObjFolder("Models", false);
        Palete::modelPalette()->rootFolder()->appendChild(coreModels);
        // `adoptCore` puts objects into `coreModels`, so that folder has to be in place before
        // this step.
        coreMachine = adoptCore(coreMethod("Machine"));
        coreOther = adoptCore(coreMethod("Other"));
        // With `true` the root gets no model context, so these tests run without a scene.
        root = RootObject::createRoot(true);
        root->linkCoreObject(Palete::modelPalette()->rootFolder(), false);
        models = folder3D(root, "Models");
        models->linkCoreObject(coreModels, false);
        machine = bound(stationary3D(models, "Machine", nullptr), coreMachine);
        other = bound(stationary3D(models, "Other", nullptr), coreOther);
        // Drops whatever the setup logged, since one test compares the whole output with an empty
        // text.
        console.output.clear();
    }
    void TearDown() override {
        // Deleting the root takes the tree below it along. An object that a repair unhooked but
        // did not delete would still be counted in the next check.
        delete currentRoot;
        currentRoot = nullptr;
        EXPECT_EQ(GraphObject::liveObjectCount(), liveAtStart);
        Palete::clearModel();
        NwObjFolder::setRootFolder(keptRootFolder);
        BoxesOff::TearDown();
    }

    // Returns the object so that creating and adopting fit in one expression. A refused adoption
    // is a non-fatal failure, because the fatal gtest checks cannot be used in a function that
    // returns a value.
    NwObj* adoptCore(NwObj* object) {
        EXPECT_TRUE(coreModels->adopt(object, false));
        return object;
    }
    // The derived clone gets `origin` as its core origin, which is what the repair compares with
    // the 3D origin. It is named before it is adopted into "Models".
    NwObj* coreDerivedFrom(NwObj* origin, const char* name) {
        NwObj* object = origin->cloneObject(NwObj::modeDerive);
        object->setName(name, 4);
        return adoptCore(object);
    }
    // Links a 3D object to its core counterpart and hands the same object back, so a test can
    // build a matching pair in one statement.
    static GraphObject* bound(GraphObject* object, NwObj* core) {
        object->linkCoreObject(core, false);
        return object;
    }
    // Finds the text anywhere in the output, so a test may pass just part of a line; neither the
    // order nor the number of lines is checked.
    bool logged(const std::string& line) const {
        return console.output.find(line) != std::string::npos;
    }

    int liveAtStart = 0;
    NwObjFolder* keptRootFolder = nullptr;
    NwObjFolder* coreModels = nullptr;
    NwObj* coreMachine = nullptr;
    NwObj* coreOther = nullptr;
    RootObject* root = nullptr;
    GraphObject* models = nullptr;
    GraphObject* machine = nullptr;
    GraphObject* other = nullptr;
};

// Both 3D objects derive from the machine while their core objects have no origin. The repair
// therefore clears the 3D origin and quotes the empty path as ''.
TEST_F(TreeRepair, AnOriginTheCoreObjectDoesNotHaveGoesWithANumberedRepairLine) {
    GraphObject* press =
        bound(stationary3D(models, "Press", machine), adoptCore(coreMethod("Press")));
    GraphObject* drill =
        bound(stationary3D(models, "Drill", machine), adoptCore(coreMethod("Drill")));
    RepairObject repair;
    repair.run(root);
    EXPECT_EQ(press->getOrigin(), nullptr);
    EXPECT_EQ(drill->getOrigin(), nullptr);
    // Machine and Other are linked and have no origin on either side, so they add nothing to the
    // two repairs.
    EXPECT_EQ(repair.repairs(), 2);
    EXPECT_EQ(repair.removals(), 0);
    // Children go from the last to the first: the drill is the first repair.
    EXPECT_TRUE(logged("Repair 1: The mismatched origin '.Models.Machine' of the 3D object "
                       "'.Models.Drill' was set to the origin '' of its 2D counterpart."))
        << console.output;
    EXPECT_TRUE(logged("Repair 2: The mismatched origin '.Models.Machine' of the 3D object "
                       "'.Models.Press'"))
        << console.output;
}

// Covers a wrong 3D origin (Press), a missing one (Drill) and a correct one (Saw). The first two
// account for the two repairs; Saw must be left as it is.
TEST_F(TreeRepair, A3DObjectDerivesFromTheThreeDObjectOfItsCoreOrigin) {
    position(*machine).set({1, 2, 3});
    GraphObject* wrong =
        bound(stationary3D(models, "Press", other), coreDerivedFrom(coreMachine, "Press"));
    // Without an origin in 3D the values it owns that equal the class's follow the class again.
    GraphObject* alone =
        bound(stationary3D(models, "Drill", nullptr), coreDerivedFrom(coreMachine, "Drill"));
    // Gives the drill a position of its own that equals the machine's, the case in which the
    // repair may drop the own value.
    position(*alone).set({1, 2, 3});
    GraphObject* inOrder =
        bound(stationary3D(models, "Saw", machine), coreDerivedFrom(coreMachine, "Saw"));
    RepairObject repair;
    repair.run(root);
    // Fatal on purpose: after a removal the pointers used below could refer to deleted objects.
    ASSERT_EQ(repair.removals(), 0) << console.output;
    EXPECT_EQ(wrong->getOrigin(), machine);
    EXPECT_EQ(alone->getOrigin(), machine);
    EXPECT_EQ(inOrder->getOrigin(), machine);
    EXPECT_EQ(repair.repairs(), 2);
    EXPECT_TRUE(logged("The mismatched origin '' of the 3D object '.Models.Drill' was set to the "
                       "origin '.Models.Machine' of its 2D counterpart."))
        << console.output;
    EXPECT_TRUE(logged("The mismatched origin '.Models.Other' of the 3D object '.Models.Press' "
                       "was set to the origin '.Models.Machine' of its 2D counterpart."))
        << console.output;
    EXPECT_FALSE(position(*alone).hasFlag(Attribute::owned));
    // Equal values alone would not show that the drill follows its class. Moving the machine to 4,
    // 5, 6 does: a drill that still had its own value would stay at 1, 2, 3.
    position(*machine).set({4, 5, 6});
    EXPECT_EQ(position(*alone).value(), (DCoordinate3d{4, 5, 6}));
}

// Press has a core object, but the origin of that core object, "Hidden", was given no 3D object.
// There is nothing in 3D to derive from, so Press is removed rather than repaired.
TEST_F(TreeRepair, AnObjectWhoseCoreOriginHasNo3DObjectGoes) {
    NwObj* coreClass = adoptCore(coreMethod("Hidden"));
    bound(stationary3D(models, "Press", nullptr), coreDerivedFrom(coreClass, "Press"));
    RepairObject repair;
    repair.run(root);
    EXPECT_EQ(root->findByPath(".Models.Press"), nullptr);
    EXPECT_EQ(repair.removals(), 1);
    EXPECT_TRUE(logged("Removal: The 3D object '.Models.Press' was deleted because it has no 2D "
                       "counterpart."))
        << console.output;
}

// What may stay without a core object, and the line each object that may not leaves.
TEST_F(TreeRepair, ObjectsWithoutCoreObjectGoUnlessTheyCanStandAlone) {
    // The frame is linked to a core folder of its own, so it survives and the objects put into it
    // are judged by themselves.
    Network3D* frame = Network3D::createNetworkObject(models, nullptr, 4);
    frame->setName("Line");
    static_cast<NwObjFolder3D*>(models)->addIndexedChild(frame, true);
    frame->linkCoreObject(adoptCore(new NwObjFolder("Line", false)), false);
    auto* unitClass = GraphObject::create<MovableObject>(models, nullptr, 4);
    unitClass->setName("Part");
    // The unit has no name to search for, so a link watches it; the link reads null once its
    // object is deleted.
    GenObjLink<GraphObject> unit(GraphObject::create<MovableObject>(frame, unitClass, 0));
    GraphObject* state = stationary3D(frame, "Lamp", nullptr);
    // This flag selects the separate message about state groups instead of the general one.
    state->setFlag(GraphObject::stateObject, true);
    folder3D(models, "Lonely");
    stationary3D(frame, "Copy", machine);
    // Differs from "Copy" in having no origin, and that is what lets it stay without a core
    // object.
    GraphObject* free = stationary3D(frame, "Free", nullptr);
    // As unlinked as "Lonely", yet it stays: it carries the reserved folder name and lies directly
    // below the root.
    GraphObject* heap = folder3D(root, NwObjFolder3D::heapFolderName);

    RepairObject repair;
    repair.run(root);
    EXPECT_EQ(unit.object(), nullptr);
    EXPECT_TRUE(logged("Removal: An MU instance was deleted in 3D because it has no 2D "
                       "counterpart."));
    EXPECT_EQ(root->findByPath(".Models.Line.Lamp"), nullptr);
    EXPECT_TRUE(logged("Removal: The state object '.Models.Line.Lamp' was deleted. Select a "
                       "predefined state group instead."));
    EXPECT_EQ(root->findByPath(".Models.Lonely"), nullptr);
    EXPECT_TRUE(logged("Removal: The 3D object '.Models.Lonely' was deleted"));
    EXPECT_EQ(root->findByPath(".Models.Line.Copy"), nullptr);
    EXPECT_TRUE(logged("Removal: The 3D object '.Models.Line.Copy' was deleted"));
    // The unit, Lamp, Lonely and Copy make four.
    EXPECT_EQ(repair.removals(), 4);
    // A unit class in a folder, an object of its own, the running model's unit folder and the
    // root stay.
    EXPECT_EQ(root->findByPath(".Models.Part"), unitClass);
    EXPECT_EQ(root->findByPath(".Models.Line.Free"), free);
    EXPECT_EQ(root->findChild(NwObjFolder3D::heapFolderName), heap);
    EXPECT_EQ(currentRoot, root);
}

// The removal is counted although nothing is printed, so a caller cannot rely on the output to
// learn that the tree has changed.
TEST_F(TreeRepair, FlowsAMethodDrewGoWithoutALine) {
    Network3D* frame = Network3D::createNetworkObject(models, nullptr, 4);
    frame->setName("Line");
    static_cast<NwObjFolder3D*>(models)->addIndexedChild(frame, true);
    frame->linkCoreObject(adoptCore(new NwObjFolder("Line", false)), false);
    GenObjLink<GraphObject> flow(
        FlowObject::createFlowObject(frame, FlowObject::groupName(3, 255).c_str(), 3, 255));
    // An unlinked neighbour in the same frame shows that the silent removal is limited to the
    // flow.
    GraphObject* free = stationary3D(frame, "Free", nullptr);

    RepairObject repair;
    repair.run(root);
    EXPECT_EQ(flow.object(), nullptr);
    EXPECT_EQ(repair.removals(), 1);
    EXPECT_EQ(console.output, "");
    EXPECT_EQ(root->findByPath(".Models.Line.Free"), free);
}

TEST_F(TreeRepair, UnboundUnitsAndConnectorsGoAfterReconnectionNamedInTheMergeReport) {
    // The report is shown in an `HtmlWindow`, so the UI application has to exist before the first
    // call.
    UiApplication::ensure();
    const std::string title = "Merge Report";
    Network3D* frame = Network3D::createNetworkObject(models, nullptr, 4);
    frame->setName("Line");
    static_cast<NwObjFolder3D*>(models)->addIndexedChild(frame, true);
    frame->linkCoreObject(adoptCore(new NwObjFolder("Line", false)), false);
    // At this point the tree holds linked objects and the root, so this call must not open a
    // report.
    resolveConflictsAfterReconnect();
    EXPECT_EQ(HtmlWindow::shownText(title), "") << "nothing orphaned, no report";

    Connector3D* connector = Connector3D::createConnector(frame, nullptr, 4);
    connector->setName("Connector");
    auto* unitClass = GraphObject::create<MovableObject>(models, nullptr, 4);
    unitClass->setName("Part");
    // Linked here, unlike the class in the repair test. The path '.Models.Part' in the report
    // therefore stands for the deleted unit, not for this class.
    unitClass->linkCoreObject(adoptCore(coreMethod("Part")), false);
    GenObjLink<GraphObject> unit(GraphObject::create<MovableObject>(frame, unitClass, 0));
    GraphObject* free = stationary3D(frame, "Free", nullptr);
    resolveConflictsAfterReconnect();
    EXPECT_EQ(frame->findChild("Connector"), nullptr);
    EXPECT_EQ(unit.object(), nullptr);
    EXPECT_EQ(frame->findChild("Free"), free);
    EXPECT_EQ(root->findByPath(".Models.Part"), unitClass) << "a bound class stays";
    const std::string shown = HtmlWindow::shownText(title);
    EXPECT_NE(shown.find("Conflicts that occurred during 3D Viewer reconnection"),
              std::string::npos)
        << shown;
    // The unit instance is named by the path of its class.
    for (const char* path : {".Models.Line.Connector", ".Models.Part"})
        EXPECT_NE(shown.find(std::string("The object '") + path +
                             "' was deleted in 3D because of a missing 2D counterpart."),
                  std::string::npos)
            << shown;
    // Expecting true confirms that the window was open, and closing it keeps the report from
    // reaching a later test.
    EXPECT_TRUE(HtmlWindow::closeByTitle(title));
}

} // namespace
