/*
 * Checks how a Network3D frame names its children, links them to core objects, measures its box,
 * passes view options on to views, and survives being written to text and read back. FrameTree
 * gives a test a root holding one frame named Line and afterwards deletes the tree through
 * currentRoot, when the live object count must be back at its starting value. FrameText adds
 * helpers that write a tree as a root block and read one back. Its tests end by pointing
 * currentRoot at root again, because TearDown deletes whatever currentRoot holds.
 */
#include "Korvant3D/model/Network3D.h"

#include "Korvant3D/model/Attr.h"
#include "Korvant3D/model/AttrIndexedAnimations.h"
#include "Korvant3D/model/Attribute_Bool.h"
#include "Korvant3D/model/Attribute_Coordinate.h"
#include "Korvant3D/model/MovableObject.h"
#include "Korvant3D/model/ObjectStreamBlock.h"
#include "Korvant3D/model/RootObject.h"
#include "Korvant3D/model/SpecInterface.h"
#include "Korvant3D/model/StationaryObject.h"
#include "Korvant3D/scene/GraphicGroups.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/OptViewList.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "platform/jt/JtShape.h"
#include "tests/Korvant3D/model/RootBlockText.h"
#include "tests/Korvant3D/model/ValueTextFile.h"
#include "tests/support/KeywordTextFile.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class FrameTree : public ::testing::Test {
protected:
    void SetUp() override {
        // Counted before the root exists, so the comparison in TearDown also covers objects that a
        // test made outside the tree and did not delete.
        liveAtStart = GraphObject::liveObjectCount();
        // Creating the root also makes it the currentRoot, which is the pointer that TearDown
        // deletes.
        root = RootObject::createRoot(true);
        frame = Network3D::createNetworkObject(root, nullptr, 4);
        frame->setName("Line");
    }
    void TearDown() override {
        delete currentRoot;
        currentRoot = nullptr;
        EXPECT_EQ(GraphObject::liveObjectCount(), liveAtStart);
    }

    // An object named before it joins the frame.
    template <class Class = StationaryObject> Class* named(Network3D* container, const char* name) {
        // Created without a parent, so the name meets no siblings until addIndexedChild. That call
        // may change a name in use, so the object returned can carry another name than the one
        // asked for.
        auto* object = GraphObject::create<Class>(nullptr, nullptr, 4);
        object->setName(name);
        container->addIndexedChild(object, true);
        return object;
    }

    int liveAtStart = 0;
    RootObject* root = nullptr;
    Network3D* frame = nullptr;
};

TEST_F(FrameTree, ANewFrameShowsNoContentHasNoBackgroundAndShowsNames) {
    EXPECT_FALSE(
        static_cast<Attribute_Bool*>(frame->attribute(GraphObject::showContentAttribute))->value());
    const auto* background =
        static_cast<Attr<BackgroundColor>*>(frame->attribute(Network3D::backgroundColorAttribute));
    EXPECT_EQ(background->value().color, 0xFFFFFFFFu);
    EXPECT_EQ(background->value().brightnessMask, 0u);
    // The whole word is compared, so a further option switched on by default would fail here.
    EXPECT_EQ(frame->viewOptions().word, NetworkViewOptions::namesVisible);
    EXPECT_EQ(frame->lookupAttributeIndex("ViewOptions"), Network3D::viewOptionsAttribute);
    EXPECT_EQ(frame->lookupAttributeIndex("CameraAniPaths"), Network3D::cameraAniPathsAttribute);
    EXPECT_EQ(frame->lookupAttributeIndex("Position"), GraphObject::positionAttribute);
}

TEST_F(FrameTree, ContentNamesStayUniqueAsContentIsAddedRenamedAndMovedIn) {
    GraphObject* box = named(frame, "Box");
    // Names collide without regard to letter case but keep the case they were given: box meets Box
    // and becomes box1.
    GraphObject* second = named(frame, "box");
    EXPECT_STREQ(second->getName(), "box1");
    named(frame, "9 lives");
    // This text is in use now, but it gets no number appended. The name falls back to Object_,
    // which is still free and so needs no number either.
    GraphObject* invalid = named(frame, "9 lives");
    EXPECT_STREQ(invalid->getName(), "Object_");

    // A rename to a name in use is made unique; the old name is free again.
    second->setName("BOX");
    EXPECT_STREQ(second->getName(), "BOX1");
    EXPECT_EQ(frame->findChild("box1"), second);
    invalid->setName("Box1");
    // BOX1 holds this name, and the number is appended to the whole text instead of counting its
    // last digit up: Box11, not Box2.
    EXPECT_STREQ(invalid->getName(), "Box11");

    // Moved in under a name in use: the object wins it, the holder takes the next free one.
    GraphObject* outside = GraphObject::create<StationaryObject>(root, nullptr, 4);
    outside->setName("Elsewhere");
    Network3D::placeInNetwork(*frame, outside, "Box");
    EXPECT_EQ(outside->parent(), frame);
    EXPECT_STREQ(outside->getName(), "Box");
    // Box1 is held by BOX1, so the search goes on to 2.
    EXPECT_STREQ(box->getName(), "Box2");
    EXPECT_EQ(frame->findChild("BOX"), outside);
    EXPECT_EQ(frame->findChild("box2"), box);
    EXPECT_EQ(frame->findByPath("Box2"), box);
    EXPECT_EQ(root->findChild("Elsewhere"), nullptr);
}

TEST_F(FrameTree, ANameUsedInADerivedFrameIsNotFree) {
    Network3D* derived = Network3D::createNetworkObject(root, frame, 0);
    derived->setName("Line2");
    Network3D* derivedAgain = Network3D::createNetworkObject(root, derived, 0);
    derivedAgain->setName("Line3");
    // Tool lies two derivations below the frame, so the checks that follow must reach heirs of
    // heirs.
    named(derivedAgain, "Tool");
    EXPECT_TRUE(Network3D::isNameFreeInNetworkAndHeirs(*frame, "Other"));
    EXPECT_FALSE(Network3D::isNameFreeInNetworkAndHeirs(*frame, "TOOL"));
    EXPECT_STREQ(Network3D::makeUniqueNameInNetwork(*frame, "Tool"), "Tool1");
    // Adding a child looks at less than makeUniqueNameInNetwork does: the heir's Tool does not
    // stand in the way, and the name is kept.
    GraphObject* tool = named(frame, "Tool");
    EXPECT_STREQ(tool->getName(), "Tool");
    Network3D::placeInNetwork(*frame, GraphObject::create<StationaryObject>(nullptr, nullptr, 4),
                              "Tool");
    EXPECT_STREQ(tool->getName(), "Tool1");
}

TEST_F(FrameTree, MovableObjectsAreNotFiledByName) {
    auto* unit = named<MovableObject>(frame, "Part");
    EXPECT_EQ(unit->parent(), frame);
    EXPECT_EQ(frame->findChild("Part"), nullptr);
    // The unit is a child of the frame but has no entry in the name index, which both lookups
    // depend on.
    EXPECT_EQ(frame->findByPath("Part"), nullptr);
    GraphObject* station = named(frame, "Part");
    // No number is added, since the unit's equal name was not filed.
    EXPECT_STREQ(station->getName(), "Part");
    // Taking a child out does not delete it, so the unit must be deleted as well for the live
    // count to match in TearDown.
    frame->removeChild(unit);
    unit->deleteObject();
}

TEST_F(FrameTree, LinkingToTheCoreBindsWhatFitsRenamesWhatDoesNotAndDeletesNothing) {
    auto* coreFrame = new NwObjFolder("Basis", true);
    auto* coreSub = new Network(nullptr, NwObj::modeDerive);
    ASSERT_TRUE(coreSub->setName("Sub", 1));
    ASSERT_TRUE(coreFrame->adopt(coreSub, false));
    ASSERT_TRUE(coreFrame->adopt(new NwObjFolder("Tools", true), false));
    // This name and the core's Sub differ in case only and both objects are networks, so this is
    // the pair that binds.
    Network3D* sub = Network3D::createNetworkObject(nullptr, nullptr, 4);
    sub->setName("sub");
    frame->addIndexedChild(sub, true);
    // The core has a folder of this name while this is a stationary object: the names match, the
    // kinds do not.
    GraphObject* tools = named(frame, "Tools");
    GraphObject* alone = named(frame, "Alone");

    frame->linkCoreObject(coreFrame, true);
    EXPECT_EQ(frame->coreObject(), coreFrame);
    EXPECT_EQ(sub->coreObject(), coreSub);
    EXPECT_STREQ(tools->getName(), "Tools1");
    EXPECT_EQ(tools->coreObject(), nullptr);
    EXPECT_EQ(frame->findChild("tools1"), tools);
    // Alone has no counterpart in the core and stays all the same. A root linked in this way
    // deletes such a child.
    EXPECT_EQ(frame->findChild("Alone"), alone);
    // The 3D objects live on until TearDown, so their bindings are released before the core
    // objects are destroyed.
    sub->unbindCoreObject();
    frame->unbindCoreObject();
    coreFrame->destroyNow();
}

// A box of geometry in the object's default graphic group, shown.
void giveGraphicBox(GraphObject* object, JtBBox::Point min, JtBBox::Point max) {
    // A failed ASSERT leaves only this helper, not the test that called it.
    KvGraphic* group = getDefaultGraphicGroup(*object->sceneNode());
    ASSERT_NE(group, nullptr);
    group->setGraphicFlag(KvGraphic::visible, true);
    JtRef<JtAggPrimSet> shape(new JtAggPrimSet);
    ASSERT_TRUE(shape->addBox(min, max, 0));
    ASSERT_TRUE(group->appendChild(shape));
}

TEST_F(FrameTree, AFrameShowingItsContentMeasuresItsChildrenElseItsOwnGraphicsOnly) {
    giveGraphicBox(frame, {0, 0, 0}, {1, 1, 1});
    GraphObject* station = named(frame, "Station");
    giveGraphicBox(station, {0, 0, 0}, {2, 2, 2});
    static_cast<Attribute_Coordinate*>(station->attribute(GraphObject::positionAttribute))
        ->set({10, 0, 0});
    auto* unit = named<MovableObject>(frame, "Unit");
    // Made far larger than the rest, so that a unit counted by mistake would push the maximum to
    // 50.
    giveGraphicBox(unit, {0, 0, 0}, {50, 50, 50});
    const auto measured = [this] {
        JtBBox box;
        frame->getBoundingBoxIn(GraphObject::Matrix4(), box);
        return box;
    };
    // Content is hidden at first, so the station does not count.
    EXPECT_EQ(measured().max, (JtBBox::Point{1, 1, 1}));
    static_cast<Attribute_Bool*>(frame->attribute(GraphObject::showContentAttribute))->set(true);
    EXPECT_EQ(measured().min, (JtBBox::Point{0, 0, 0}));
    // The station's box from 0 to 2 is shifted by its position to 10 to 12 in x. Joined with the
    // frame's own box this gives (12, 2, 2), and the movable unit adds nothing.
    EXPECT_EQ(measured().max, (JtBBox::Point{12, 2, 2}));
    // Content is still shown, but a child marked internal is left out, which brings back the
    // frame's own box.
    static_cast<Attribute_Bool*>(station->attribute(GraphObject::internalAttribute))->set(true);
    EXPECT_EQ(measured().max, (JtBBox::Point{1, 1, 1}));
    frame->removeChild(unit);
    unit->deleteObject();
}

TEST_F(FrameTree, AChangedViewOptionMakesTheViewsRedraw) {
    OptView view(1, frame);
    OptView elsewhere(2, root);
    OptViewList::add(&view);
    OptViewList::add(&elsewhere);
    // Going through false first makes the next call a real change whatever the starting value was.
    // Setting a value already held requests no redraw, as the end of this test shows.
    frame->setViewOption(NetworkViewOptions::externalGraphicsVisible, false);
    frame->setViewOption(NetworkViewOptions::externalGraphicsVisible, true);
    EXPECT_TRUE(view.showsExternalGraphics());
    frame->setViewOption(NetworkViewOptions::externalGraphicsVisible, false);
    EXPECT_FALSE(view.showsExternalGraphics());
    // A view opened on another object keeps its own.
    EXPECT_TRUE(elsewhere.showsExternalGraphics());
    // The redraw request reaches this view too, although its own setting was left alone.
    EXPECT_TRUE(elsewhere.redrawRequested());
    // Cleared so that the next request can only stem from the call that follows.
    view.clearRedrawRequests();
    frame->setViewOption(NetworkViewOptions::connectionsVisible, true);
    EXPECT_TRUE(frame->viewOptions().has(NetworkViewOptions::connectionsVisible));
    EXPECT_TRUE(view.redrawRequested());
    view.clearRedrawRequests();
    frame->setViewOption(NetworkViewOptions::connectionsVisible, true);
    EXPECT_FALSE(view.redrawRequested());
    // The list was given the addresses of two local views, so both are taken out before they go
    // out of scope.
    OptViewList::remove(&view);
    OptViewList::remove(&elsewhere);
}

TEST(FrameViewOptions, TheTextReadBackWritesTheSameTextAndKeepsTheHighBits) {
    Attribute_NetworkViewOptions options(nullptr, 0, nullptr, 0);
    options.set({NetworkViewOptions::gridVisible | NetworkViewOptions::planningView |
                 NetworkViewOptions::labelsVisible | 0x300u});
    ValueTextFile file;
    const std::string first = file.write([&](ObjFileWriter& w) { options.write(w); });
    // 161 is 0xA1: the bits 0x300 set above do not get into the text.
    EXPECT_EQ(ValueTextFile::valueOf(first), " 161");
    Attribute_NetworkViewOptions readBack(nullptr, 0, nullptr, 0);
    readBack.set({0x1200u});
    ObjFileReader& reader = file.atValue();
    ASSERT_TRUE(readBack.read(reader));
    EXPECT_TRUE(ValueTextFile::atNext(reader));
    // The low byte A1 comes from the text, while 0x1200 was there before and is kept.
    EXPECT_EQ(readBack.value().word, 0x12A1u);
    // One word still holds 0x300 and the other 0x1200, so the comparison has to ignore these high
    // bits.
    EXPECT_TRUE(readBack.isSameKindAndValue(options));
    EXPECT_EQ(file.write([&](ObjFileWriter& w) { readBack.write(w); }), first);
}

// A frame's block in the root's block, read back as a model load reads it.
class FrameText : public FrameTree {
protected:
    std::string write(KeywordTextFile& file, const GraphObject& top) {
        return writeRootBlock(file, top);
    }
    // A frame's block of its own in a text of the 3D data version.
    GraphObject* readFrame(const std::string& frameBody, const std::string& common) {
        std::string header = KeywordTextFile::header("18.0.0");
        // The entry goes in front of the header's last character, which has to stay at the end.
        header.insert(header.size() - 1, " Common: " + common);
        KeywordTextFile file;
        // The body is appended straight after the name line, so it has to begin with a line break
        // of its own.
        file.writeText(header +
                       "\nRoot {\nObject { \"Network\"\nOptIndex 0\nAttribute_Name \"F\" 1" +
                       frameBody + "\n}\n}\n");
        return read(file);
    }
    GraphObject* read(KeywordTextFile& file) { return readRootBlock(file); }
};

TEST_F(FrameText, AFrameReadBackWritesTheSameText) {
    // Built apart from root, which already holds the fixture's own frame Line.
    GraphObject* top = GraphObject::createGraphObject(nullptr, nullptr, 4);
    Network3D* stored = Network3D::createNetworkObject(top, nullptr, 4);
    stored->setName("Line");
    stored->setViewOption(NetworkViewOptions::shadowsVisible, true);
    named(stored, "Press");
    // Each tree is the model while it is written and read.
    currentRoot = top;
    KeywordTextFile first;
    const std::string written = write(first, *top);
    // As a model's 3D text holds it: with the 3D data version its point clouds are read by.
    std::string header = KeywordTextFile::header("18.0.0");
    header.insert(header.size() - 1, " Common: 1.7.1.1");
    first.writeText(header + written);
    // 80 combines namesVisible, which a new frame starts with, and shadowsVisible, set above.
    EXPECT_NE(written.find("Attribute_NetworkViewOptions {\nName \"ViewOptions\"\nValue 80\n}"),
              std::string::npos)
        << written;
    GraphObject* fresh = read(first);
    ASSERT_NE(fresh->firstChild(), nullptr);
    ASSERT_TRUE(fresh->firstChild()->isMemberOf(Network3D::myClass));
    const auto* read = static_cast<Network3D*>(fresh->firstChild());
    EXPECT_EQ(read->viewOptions().word, stored->viewOptions().word);
    // The child must also be back in the name index, not just in the list of children.
    EXPECT_NE(read->findChild("press"), nullptr);
    KeywordTextFile second;
    EXPECT_EQ(write(second, *fresh), written);
    // Neither tree hangs below root, so both are deleted here before currentRoot is handed back
    // for TearDown.
    fresh->deleteObject();
    top->deleteObject();
    currentRoot = root;
}

TEST_F(FrameText, AnOlderShowConnectionsSettingSwitchesTheConnectionsOn) {
    // The false case shows that the stored value decides, not the mere presence of the attribute.
    for (const bool shown : {true, false}) {
        KeywordTextFile file;
        file.writeText(KeywordTextFile::header("18.0.0") +
                       "\nRoot {\nObject { \"Network\"\nOptIndex 0\nAttribute_Name \"F\" 1"
                       "\nAttribute_Bool {\nName \"ShowConnections\"\nValue " +
                       (shown ? "1" : "0") + "\n}\n}\n}\n");
        GraphObject* fresh = read(file);
        ASSERT_NE(fresh->firstChild(), nullptr);
        ASSERT_TRUE(fresh->firstChild()->isMemberOf(Network3D::myClass));
        const auto* read = static_cast<Network3D*>(fresh->firstChild());
        EXPECT_EQ(read->viewOptions().has(NetworkViewOptions::connectionsVisible), shown);
        fresh->deleteObject();
        currentRoot = root;
    }
}

TEST_F(FrameText, OlderCameraPathListsBecomeTheFramesCameraPaths) {
    // Three older lists are joined by path name without regard to case: positions, rotations and
    // cycle times. Cam and CAM therefore make one path. The nameless positions and the rotation
    // Other find no partner and yield no path, while the metapath Tour becomes a path by itself.
    GraphObject* fresh = readFrame(
        "\nAttrIndexedVectors {\nName \"AniPathCamera\"\nValue 2\n\"Cam\" {{ 1 2 3 } { 4 5 6 } }"
        "\n\"\" {{ 9 } }\n}"
        "\nAttrIndexedVectors {\nName \"AniRotationCamera\"\nValue 2"
        "\n\"CAM\" {{ 0.5 0 0 1 } { 3.141592653589793 0 0 1 1 0 0 } }\n\"Other\" {{ 1 } }\n}"
        "\nAttrIndexedVector {\nName \"AniCycleTimesCamera\"\nValue 1\n\"Cam\" { 0 2.5 }\n}"
        "\nAttrIndexedVectors {\nName \"CameraAniMetapaths\"\nValue 1\n\"Tour\" {{ 7 8 9 } }\n}"
        // Of another kind than they were: dropped.
        "\nAttribute_Int {\nName \"ShowConnections\"\nValue 1\n}"
        "\nAttribute_Int {\nName \"AniPathCamera\"\nValue 1\n}",
        "1.6.6.0");
    ASSERT_NE(fresh->firstChild(), nullptr);
    ASSERT_TRUE(fresh->firstChild()->isMemberOf(Network3D::myClass));
    const auto* frameRead = static_cast<Network3D*>(fresh->firstChild());
    // ShowConnections counts when it is a bool. The int of value 1 in this text leaves the option
    // off.
    EXPECT_FALSE(frameRead->viewOptions().has(NetworkViewOptions::connectionsVisible));
    const auto& paths = static_cast<const AttrIndexedAnimations*>(
                            frameRead->attribute(Network3D::cameraAniPathsAttribute))
                            ->value();
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_EQ(paths[0].name, "Cam");
    ASSERT_EQ(paths[0].points.size(), 2u);
    // A joined point has eight numbers: three for the position, four for the rotation and one for
    // the time, here 1 2 3, then 0.5 0 0 1, then 0.
    EXPECT_EQ(paths[0].points[0], (std::vector<double>{1, 2, 3, 0.5, 0, 0, 1, 0}));
    // Half a turn about z through (1, 0, 0) moved the point by (2, 0, 0) in texts of then.
    const std::vector<double> expected{6, 5, 6, 3.141592653589793, 0, 0, 1, 2.5};
    // x is 4 + 2 = 6, while y and z stay 5 and 6. The rotation's last three numbers, its center,
    // go into this shift and are not stored, so this point has eight numbers too, ending in the
    // time 2.5.
    ASSERT_EQ(paths[0].points[1].size(), expected.size());
    // Compared with a tolerance because the shift is computed from an angle that only approximates
    // half a turn.
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(paths[0].points[1][i], expected[i], 1e-12) << i;
    // Taken over after the joined paths with its three numbers as they were, without rotation or
    // time.
    EXPECT_EQ(paths[1], (NamedPointList{"Tour", {{7, 8, 9}}}));
    fresh->deleteObject();
    currentRoot = root;
}

} // namespace
