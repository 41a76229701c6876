// The selection and editing commands of a 3D view window.
#include "Korvant3D/dialogs/DlgSimplifyGraphic.h"
#include "Korvant3D/dialogs/DlgSpecMakeViewerObj.h"
#include "Korvant3D/dialogs/DlgStructure3D.h"
#include "Korvant3D/model/Attribute_ObjectLink.h"
#include "Korvant3D/model/GenObjLink.h"
#include "Korvant3D/model/MovableObject.h"
#include "Korvant3D/model/ObjectSetting.h"
#include "Korvant3D/objects/Worker.h"
#include "Korvant3D/shell/ViewEditCommands.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "tests/Korvant3D/scene/StatedCoreObject.h"
#include "tests/Korvant3D/shell/ViewWindowFixture.h"
#include "tests/support/RecordingFacade.h"

#include <QTreeWidget>

#include <gtest/gtest.h>

#include <vector>

namespace {

// The station shows two boxes of the user in its default graphic group, the second inside a
// plain group of its own.
class ViewEditCommandsTest : public ViewWindowTest {
protected:
    void SetUp() override {
        ViewWindowTest::SetUp();
        CommandLineOptions::setNoMessageBox(true);
        graphics = getDefaultGraphicGroup(*station->sceneNode());
        firstBox = graphics->child(0);
        secondBox = boxShape({2, 2, -1}, {3, 3, 1});
        graphics->appendChild(secondBox);
        nested = makeJtRef<JtGroup>();
        nestedBox = boxShape({-3, -3, -1}, {-2, -2, 1});
        nested->appendChild(nestedBox);
        graphics->appendChild(nested);
    }
    void TearDown() override {
        CommandLineOptions::setNoMessageBox(false);
        ViewWindowTest::TearDown();
    }

    KvPath pathTo(std::initializer_list<JtNode*> below) const {
        KvPath path;
        path.append(JtRef<JtNode>(station->sceneNode()));
        path.append(JtRef<JtNode>(graphics));
        for (JtNode* node : below)
            path.append(JtRef<JtNode>(node));
        return path;
    }

    KvGraphic* graphics = nullptr;
    JtNode* firstBox = nullptr;
    JtRef<JtNode> secondBox;
    JtRef<JtGroup> nested;
    JtRef<JtNode> nestedBox;
};

TEST_F(ViewEditCommandsTest, SelectAllSelectsTheObjectsTheViewShows) {
    CSrcView& window = openWindow(frame);
    ASSERT_TRUE(window.onCommand(ViewEditCommands::selectAll, false));
    EXPECT_TRUE(window.view()->isObjectSelected(station));
    EXPECT_EQ(window.view()->selection().size(), 1);
}

TEST_F(ViewEditCommandsTest, SelectAllSelectsTheShownObjectsGraphicsButNotLockedOnes) {
    CSrcView& window = openWindow(station);
    ASSERT_TRUE(window.onCommand(ViewEditCommands::selectAll, false));
    EXPECT_EQ(window.view()->selection().size(), graphics->numChildren());
    window.view()->clearSelection();
    graphics->setGraphicFlag(KvGraphic::locked, true);
    ASSERT_TRUE(window.onCommand(ViewEditCommands::selectAll, false));
    EXPECT_EQ(window.view()->selection().size(), 0);
}

TEST_F(ViewEditCommandsTest, GroupedGraphicsBecomeOneSelectedGroupThatUngroupDissolves) {
    CSrcView& window = openWindow(station);
    OptView& view = *window.view();
    const int before = graphics->numChildren();
    EXPECT_FALSE(window.commandState(ViewEditCommands::group).enabled);
    ASSERT_TRUE(view.addToSelection(pathTo({firstBox})));
    EXPECT_FALSE(window.commandState(ViewEditCommands::group).enabled) << "one graphic";
    ASSERT_TRUE(view.addToSelection(pathTo({secondBox.get()})));
    ASSERT_TRUE(window.commandState(ViewEditCommands::group).enabled);
    ASSERT_TRUE(window.onCommand(ViewEditCommands::group, false));
    EXPECT_EQ(graphics->numChildren(), before - 1);
    ASSERT_EQ(view.selection().size(), 1);
    const KvPath grouped = view.selection().path(0);
    EXPECT_EQ(grouped.length(), 3);
    EXPECT_EQ(static_cast<JtGroup*>(grouped.last())->numChildren(), 2);

    ASSERT_TRUE(window.commandState(ViewEditCommands::ungroup).enabled);
    ASSERT_TRUE(window.onCommand(ViewEditCommands::ungroup, false));
    EXPECT_EQ(graphics->numChildren(), before);
    EXPECT_EQ(view.selection().size(), 0);
}

TEST_F(ViewEditCommandsTest, GraphicsOfDifferentParentsStayAsTheyWere) {
    CSrcView& window = openWindow(station);
    OptView& view = *window.view();
    ASSERT_TRUE(view.addToSelection(pathTo({firstBox})));
    ASSERT_TRUE(view.addToSelection(pathTo({nested.get(), nestedBox.get()})));
    const int before = graphics->numChildren();
    ASSERT_TRUE(window.onCommand(ViewEditCommands::group, false));
    EXPECT_EQ(graphics->numChildren(), before);
    EXPECT_EQ(nested->numChildren(), 1);
    EXPECT_EQ(view.selection().size(), 2) << "the selection stays";
}

TEST_F(ViewEditCommandsTest, UngroupNeedsAGroupWithChildren) {
    CSrcView& window = openWindow(station);
    OptView& view = *window.view();
    ASSERT_TRUE(view.addToSelection(pathTo({firstBox})));
    EXPECT_FALSE(window.commandState(ViewEditCommands::ungroup).enabled) << "a shape";
    view.clearSelection();
    ASSERT_TRUE(view.addToSelection(pathTo({nested.get()})));
    EXPECT_TRUE(window.commandState(ViewEditCommands::ungroup).enabled);
}

TEST_F(ViewEditCommandsTest, AThreeDOnlyObjectBecomesTheAnimationObjectOfItsOwner) {
    StatedCoreObject core(0);
    station->linkCoreObject(&core, false);
    GraphObject* animated = GraphObject::create<StationaryObject>(station, nullptr, 4);
    animated->setName("Arm");
    CSrcView& window = openWindow(station);
    OptView& view = *window.view();
    view.selectObject(animated);
    ASSERT_TRUE(window.commandState(ViewEditCommands::useAsAnimationObject).enabled);
    ASSERT_TRUE(window.onCommand(ViewEditCommands::useAsAnimationObject, false));
    const ObjectSetting<Attribute_ObjectLink> setting(station,
                                                      GraphObject::animationObjectAttribute);
    ASSERT_TRUE(setting);
    EXPECT_EQ(setting.value(), animated->getRelativePath(station));
    EXPECT_EQ(static_cast<const Attribute_ObjectLink*>(
                  station->attribute(GraphObject::animationObjectAttribute))
                  ->resolve(),
              animated);
    view.clearSelection();
    view.selectObject(station);
    EXPECT_FALSE(window.commandState(ViewEditCommands::useAsAnimationObject).enabled)
        << "an object with a core object";
    view.clearSelection();
    station->unlinkCoreObject();
}

// Units derived from a unit class kept in the root, in the frame and in its
// station; a unit that is its own class and a worker, which is no plain unit, stay.
TEST_F(ViewEditCommandsTest, DeleteMovingUnitsDeletesTheUnitInstancesInTheShownObject) {
    auto* unitClass = GraphObject::create<MovableObject>(root, nullptr, 4);
    unitClass->setName("Part");
    auto* inFrame = GraphObject::create<MovableObject>(frame, unitClass, 0);
    auto* inStation = GraphObject::create<MovableObject>(station, unitClass, 0);
    auto* ownClass = GraphObject::create<MovableObject>(frame, nullptr, 4);
    Worker* workerClass = Worker::createClassFromScratch(root);
    Worker* worker = Worker::createInstance(frame, workerClass, 0);
    ASSERT_TRUE(inFrame->hasRealOrigin());
    const GenObjLink<GraphObject> frameUnit(inFrame);
    const GenObjLink<GraphObject> stationUnit(inStation);
    const GenObjLink<GraphObject> stays(ownClass);
    const GenObjLink<GraphObject> workerStays(worker);
    const GenObjLink<GraphObject> classStays(unitClass);
    CSrcView& window = openWindow(frame);
    ASSERT_TRUE(window.onCommand(ViewEditCommands::deleteMovingUnits, false));
    EXPECT_EQ(frameUnit.object(), nullptr);
    EXPECT_EQ(stationUnit.object(), nullptr);
    EXPECT_NE(stays.object(), nullptr);
    EXPECT_NE(workerStays.object(), nullptr);
    EXPECT_NE(classStays.object(), nullptr);
    ASSERT_TRUE(window.onCommand(ViewEditCommands::deleteMovingUnits, false))
        << "a frame without units changes nothing";
    EXPECT_NE(stays.object(), nullptr);
}

TEST_F(ViewEditCommandsTest, TheStructureAndOptimizeDialogsOpenOnTheOneSelectedGraphic) {
    // The dialogs open under the main window.
    RecordingFacade facade;
    facade.installInLibrary();
    CSrcView& window = openWindow(station);
    OptView& view = *window.view();
    using Commands = ViewEditCommands;
    EXPECT_FALSE(window.commandState(Commands::showStructure).enabled) << "nothing selected";
    EXPECT_FALSE(window.commandState(Commands::optimize).enabled);
    view.selectObject(station);
    EXPECT_TRUE(window.commandState(Commands::showStructure).enabled);
    EXPECT_FALSE(window.commandState(Commands::optimize).enabled) << "a whole object";
    view.clearSelection();
    ASSERT_TRUE(view.addToSelection(pathTo({nested.get()})));
    ASSERT_TRUE(window.commandState(Commands::optimize).enabled);
    ASSERT_TRUE(window.onCommand(Commands::optimize, false));
    DlgSimplifyGraphic* simplify = nullptr;
    DlgStructure3D* structure = nullptr;
    ASSERT_TRUE(window.onCommand(Commands::showStructure, false));
    for (DlgBase* dialog : DlgBase::openDialogs()) {
        if (auto* found = dynamic_cast<DlgSimplifyGraphic*>(dialog))
            simplify = found;
        if (auto* found = dynamic_cast<DlgStructure3D*>(dialog))
            structure = found;
    }
    ASSERT_NE(simplify, nullptr);
    EXPECT_EQ(simplify->scenePath().last(), nested.get());
    ASSERT_NE(structure, nullptr);
    ASSERT_NE(structure->tree().currentItem(), nullptr);
    EXPECT_EQ(structure->itemPath(structure->tree().currentItem()).last(), nested.get())
        << "the item of the selected graphic is chosen";
    for (DlgBase* dialog : std::vector<DlgBase*>(DlgBase::openDialogs()))
        dialog->OnCancel();
}

} // namespace

namespace {

TEST_F(ViewEditCommandsTest, MakeAnimatableObjectNeedsOneSelectedGraphic) {
    CSrcView& window = openWindow(station);
    OptView& view = *window.view();
    EXPECT_FALSE(window.commandState(DlgSpecMakeViewerObj::command).enabled);
    ASSERT_TRUE(view.addToSelection(pathTo({secondBox.get()})));
    EXPECT_TRUE(window.commandState(DlgSpecMakeViewerObj::command).enabled);
    ASSERT_TRUE(view.addToSelection(pathTo({firstBox})));
    EXPECT_FALSE(window.commandState(DlgSpecMakeViewerObj::command).enabled) << "two graphics";
}

} // namespace
