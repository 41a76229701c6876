// Making a simulation object of a picked graphic in a model whose 3D side the engine runs: the
// core object of the class made in the container of the graphic's object, its 3D object with
// the graphic moved in, and the classes refused before anything changes.
#include "Korvant3D/dialogs/DlgSpecMakeViewerObj.h"
#include "Korvant3D/model/AttrStringArray.h"
#include "Korvant3D/model/Attribute_Bool.h"
#include "Korvant3D/model/Attribute_Coordinate.h"
#include "Korvant3D/model/Network3D.h"
#include "Korvant3D/model/NwObjFolder3D.h"
#include "Korvant3D/model/StationaryObject.h"
#include "Korvant3D/scene/GraphicGroups.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/NodeNames.h"
#include "Korvant3D/scene/NodeTransforms.h"
#include "Korvant3D/scene/PrimitiveMeshes.h"
#include "Korvant3D/scene/VectorOperations.h"
#include "KorvantBase/PhysLength.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "platform/jt/JtGroup.h"
#include "tests/Korvant3D/scene/MatrixExpectations.h"
#include "tests/Korvant3D/shell/EngineModelFixture.h"
#include "tests/support/RecordingFacade.h"
#include "tests/support/ScopedSetting.h"

#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Make = DlgSpecMakeViewerObj;

// A model folder "Hall" shown in 3D as a frame whose default group holds a crate at (3, 4, 0),
// and a class "Lathe" with a 3D object of its own.
class MakingASimulationObject : public EngineModelTest {
protected:
    // The core objects Hall and Lathe are made before the engine starts and their 3D objects after
    // it, each 3D object tied to its core object. An engine that does not start ends the set-up
    // here, and GoogleTest then skips the test body.
    void SetUp() override {
        EngineModelTest::SetUp();
        ui.installInLibrary();
        hall = folder(root, "Hall");
        lathe = object(root, "Lathe");
        ASSERT_TRUE(startEngine());
        hall3D = made(Network3D::createNetworkObject(nullptr, nullptr, 4), "Hall", hall);
        lathe3D = made(GraphObject::create<StationaryObject>(nullptr, nullptr, 4), "Lathe", lathe);
        group = getDefaultGraphicGroup(*hall3D->sceneNode());
        // The fixture keeps its own JtRef to the crate, so the tests can compare pointers and read
        // its transform wherever the crate hangs afterwards.
        crate = new JtGroup;
        setJtNodeName(*crate, JtString("Crate"));
        crate->appendChild(JtRef<JtNode>(createBoxPrimitive({1, 1, 1})));
        setNodeTransform(*crate, makeTranslation({3, 4, 0}));
        group->appendChild(crate);
        // The path runs from the frame's scene node through the default group to the crate; its
        // last node is the graphic to be moved.
        path.append(JtRef<JtNode>(hall3D->sceneNode()));
        path.append(JtRef<JtNode>(group));
        path.append(crate);
    }

    // Runs the modal dialog with the class path entered and OK pressed; whether it ended with OK.
    bool make(const std::string& classPath, const char* name = nullptr) {
        // A null name leaves the edit alone, so the name the dialog opened with is used.
        const std::function<void(Make&)> steps = [&](Make& dialog) {
            if (name)
                dialog.nameEdit()->setText(QString::fromUtf8(name));
            dialog.classEdit()->setText(QString::fromStdString(classPath));
            QTest::mouseClick(dialog.control(DlgBase::okButtonId), Qt::LeftButton);
        };
        // The timer has to be set before the dialog opens, because the modal call blocks; it fires
        // inside the dialog's own event loop. The steps are captured by reference, which holds
        // only while make() is still running.
        QTimer::singleShot(0, [&steps] {
            for (DlgBase* open : DlgBase::openDialogs())
                if (auto* dialog = dynamic_cast<Make*>(open)) {
                    steps(*dialog);
                    // A refused OK leaves the dialog open. Without this cancel the modal call
                    // would never return and the test would hang.
                    if (!dialog->isClosing())
                        dialog->OnCancel();
                    return;
                }
        });
        // No view is passed, which gives the modal form, and true asks for a simulation object
        // rather than an animatable one.
        return Make::openMakeObjectDialog(path, nullptr, true);
    }
    // Looks on the core side, in the folder Hall, not among the children of the 3D frame.
    NwObj* coreChild(const char* name) const { return hall->findChild(name); }
    // The output adds up over several dialogs, so a test that checks one message clears it first.
    bool said(const std::string& text) const {
        return console.output.find(text) != std::string::npos;
    }

    // With a factor of 1 the translation (3, 4, 0) and the position attribute can be compared
    // number by number.
    ScopedSetting metres{PhysLength::calcPropFactor, 1.0};
    RecordingFacade ui;
    NwObjFolder* hall = nullptr;
    TestObject* lathe = nullptr;
    GraphObject* hall3D = nullptr;
    GraphObject* lathe3D = nullptr;
    KvGraphic* group = nullptr;
    JtRef<JtGroup> crate;
    KvPath path;
};

TEST_F(MakingASimulationObject, TheClassIsInstantiatedAndItsThreeDObjectTakesTheGraphic) {
    // A 3D-only part of the class is not wanted in the new object.
    GraphObject* lamp = GraphObject::create<StationaryObject>(lathe3D, nullptr, 4);
    lamp->setName("Lamp");
    // No name is given, so the new object is called "Crate" after the node.
    ASSERT_TRUE(make(".Lathe"));

    NwObj* core = coreChild("Crate");
    ASSERT_NE(core, nullptr);
    // The class link must exist on both sides: the core object comes from the core Lathe, the 3D
    // object from the 3D Lathe.
    EXPECT_EQ(core->origin(), lathe);
    GraphObject* object = ui.inqGraphObject(core);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->parent(), hall3D);
    EXPECT_EQ(object->getOrigin(), lathe3D);
    EXPECT_EQ(object->coreObject(), core);
    EXPECT_EQ(std::string(object->getName()), "Crate");
    EXPECT_EQ(object->firstChild(), nullptr) << "the class's 3D-only child was dropped";

    const KvGraphic* target = getDefaultGraphicGroup(*object->sceneNode());
    ASSERT_EQ(target->numChildren(), 1);
    // The pointers are compared, so a copy of the crate would fail here.
    EXPECT_EQ(target->child(0), crate.get());
    EXPECT_EQ(group->findChild(crate.get()), -1) << "gone from the hall's group";
    // The list of visible graphics names just the group that received the crate.
    EXPECT_EQ(
        static_cast<AttrStringArray*>(object->attribute(GraphObject::visibleGraphicsAttribute))
            ->value(),
        std::vector<std::string>{getJtNodeNameUtf8(*target)});
    // The object takes over the crate's translation (3, 4, 0) and the crate's own goes back to
    // zero, so 3 + 0 and 4 + 0 leave it at its old place.
    expectNear(static_cast<Attribute_Coordinate*>(object->attribute(GraphObject::positionAttribute))
                   ->value(),
               {3, 4, 0}, 1e-12);
    expectNear(transformed(getNodeTransform(*crate), {0, 0, 0}), {0, 0, 0}, 1e-12);
}

TEST_F(MakingASimulationObject, AGeneratedDefaultGroupLeavesTheGraphicToAGroupOfItsOwn) {
    static_cast<Attribute_Bool*>(lathe3D->attribute(GraphObject::autoGraphicsActiveAttribute))
        ->set(true);
    // Checks the precondition: switching on the automatic graphics has marked the class's default
    // group as generated, so the crate has to go elsewhere.
    ASSERT_TRUE(
        getDefaultGraphicGroup(*lathe3D->sceneNode())->hasGraphicFlag(KvGraphic::generated));
    // This group of the class takes the plain name, which forces the numbered one below.
    getOrCreateGraphicGroup(*lathe3D->sceneNode(), JtString("UserDefined"));
    ASSERT_TRUE(make(".Lathe"));
    GraphObject* object = ui.inqGraphObject(coreChild("Crate"));
    ASSERT_NE(object, nullptr);
    // "userDefined" is taken, whatever its letter case.
    const KvGraphic* target = findGraphicGroup(*object->sceneNode(), JtString("userDefined1"));
    ASSERT_NE(target, nullptr);
    ASSERT_EQ(target->numChildren(), 1);
    EXPECT_EQ(target->child(0), crate.get());
    EXPECT_EQ(
        static_cast<AttrStringArray*>(object->attribute(GraphObject::visibleGraphicsAttribute))
            ->value(),
        std::vector<std::string>{"userDefined1"});
}

TEST_F(MakingASimulationObject, ClassesTheContainerCannotTakeAreRefusedBeforeAnythingChanges) {
    NwObjFolder* parts = folder(root, "Parts");
    made(NwObjFolder3D::createFolderObject(nullptr, nullptr, 4), "Parts", parts);
    // A 3D object of that name already stands in the frame.
    GraphObject* taken = GraphObject::create<StationaryObject>(hall3D, nullptr, 4);
    // The name is taken on the 3D side only. Hall has no core child "Press", so its child count
    // can still be expected to be 0 below.
    taken->setName("Press");
    struct Case {
        const char* classPath;
        const char* name;
        const char* message;
    };
    // The cases are an unknown path, the container itself, another folder, and a valid class with
    // a name already in use.
    const Case cases[] = {
        {".Nothing", "Crate", "The class '.Nothing' was not found."},
        {".Hall", "Crate", "The class '.Hall' cannot be instantiated here."},
        {".Parts", "Crate", "The class '.Parts' cannot be instantiated here."},
        {".Lathe", "Press", "Invalid name: 'Press'"},
    };
    for (const Case& refused : cases) {
        // Otherwise the message of an earlier case could satisfy the check of a later one.
        console.output.clear();
        EXPECT_FALSE(make(refused.classPath, refused.name)) << refused.classPath;
        EXPECT_TRUE(said(refused.message)) << console.output;
        // No core object may be left behind, not even where the class is valid and only the name
        // is refused.
        EXPECT_EQ(hall->childCount(), 0) << refused.classPath;
        EXPECT_NE(group->findChild(crate.get()), -1) << "the graphic stays where it was";
    }
}

} // namespace
