/*
 * Checks the top object of a 3D model: its defaults, its scene and light, its clipboard, its link
 * to the model's grid settings, and how it is written to text and read back. The fixture puts a
 * grid into the global model settings, creates a root with a model context from it, and restores
 * the settings afterwards. Tests that replace or delete the root have to leave `currentRoot`
 * pointing to the object teardown should delete, or null. The last two tests call static helpers
 * of `RootObject` for colour texts and grid extents and need no root.
 */
#include "Korvant3D/model/RootObject.h"

#include "Korvant3D/model/Attr.h"
#include "Korvant3D/model/AttrStringArray.h"
#include "Korvant3D/model/Attribute_Bool.h"
#include "Korvant3D/model/Clipboard.h"
#include "Korvant3D/model/ObjectStreamBlock.h"
#include "Korvant3D/model/SpecInterface.h"
#include "Korvant3D/model/StationaryObject.h"
#include "Korvant3D/scene/GraphicGroups.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/KvGroup.h"
#include "Korvant3D/scene/KvModelContext.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/NodeNames.h"
#include "KorvantCore/api/GridConfigurationData.h"
#include "KorvantCore/api/ModelSettings3D.h"
#include "KorvantCore/api/VantrixAPI3D.h"
#include "platform/jt/JtLightSet.h"
#include "platform/jt/JtMaterial.h"
#include "platform/jt/JtPartition.h"
#include "platform/jt/JtShape.h"
#include "tests/support/KeywordTextFile.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

namespace {

class RootOfModel : public ::testing::Test {
protected:
    void SetUp() override {
        liveAtStart = GraphObject::liveObjectCount();
        // The model settings are global, so the grid found here is kept and put back in
        // `TearDown`.
        savedGrid = VantrixAPI3D::getModelSettings3D().grid;
        GridConfigurationData grid = GridConfigurationData::defaults();
        grid.snapLine = 3;
        // Has to happen before the root is created, because a new root takes its grid from these
        // settings.
        VantrixAPI3D::getModelSettings3D().grid = grid;
        root = RootObject::createRoot(false);
    }
    void TearDown() override {
        // Deletes through `currentRoot` because a test may have replaced or deleted the root. It
        // is null if the test deleted the root, and deleting null does nothing.
        delete currentRoot;
        VantrixAPI3D::getModelSettings3D().grid = savedGrid;
        EXPECT_EQ(GraphObject::liveObjectCount(), liveAtStart);
    }

    // The cast is unchecked: `Kind` has to be the class of the attribute at that index, or the
    // behaviour is undefined.
    template <class Kind> Kind& setting(int index) {
        return *static_cast<Kind*>(root->attribute(index));
    }

    int liveAtStart = 0;
    GridConfigurationData savedGrid;
    RootObject* root = nullptr;
};

TEST_F(RootOfModel, ANewRootIsTheCurrentOneWithTheModelsDefaults) {
    EXPECT_EQ(currentRoot, root);
    EXPECT_TRUE(root->isKindOf(NwObjFolder3D::myClass));
    EXPECT_STREQ(root->getName(), "GraphObject");
    EXPECT_STREQ(root->getPath(), ".");
    // Attribute indices start at 0, so the count is one more than the last index.
    EXPECT_EQ(root->attributeCount(), RootObject::lastAttributeIndex + 1);
    EXPECT_TRUE(setting<Attribute_Bool>(GraphObject::internalAttribute).value());
    EXPECT_FALSE(setting<Attribute_Bool>(GraphObject::showContentAttribute).value());
    EXPECT_EQ(setting<Attr<BackgroundColor>>(NwObjFolder3D::backgroundColorAttribute).value(),
              (BackgroundColor{0xFFFFFFFFu, 0}));
    EXPECT_EQ(setting<Attr<GridConfigurationData>>(RootObject::gridConfigurationAttribute).value(),
              VantrixAPI3D::getModelSettings3D().grid);
    EXPECT_TRUE(setting<AttrStringArray>(RootObject::viewParamAttribute).value().empty());
    // The upper 16 bits of an attribute's key hold the number of the class that declares it, here
    // the root's class.
    EXPECT_EQ(setting<AttrStringArray>(RootObject::viewParamAttribute).key() >> 16,
              static_cast<std::uint32_t>(RootObject::classNumber));
    ASSERT_NE(root->clipboard(), nullptr);
    EXPECT_STREQ(root->clipboard()->getName(), "Clipboard");
    // The clipboard is reached through the root but is not its child, so a walk over the root's
    // children does not meet it.
    EXPECT_EQ(root->clipboard()->parent(), nullptr);
}

TEST_F(RootOfModel, TheSceneIsOnePartitionLitByOneGreyLight) {
    KvModelContext* context = root->modelContext();
    ASSERT_NE(context, nullptr);
    ASSERT_EQ(context->numLogicalSceneGraphs(), 1);
    JtNode* partition = context->logicalSceneGraph(0);
    // The type is checked fatally before the cast in the next line relies on it.
    ASSERT_TRUE(partition->isA(JtPartition::classType()));
    EXPECT_EQ(static_cast<JtPartition*>(partition)->version(), (JtPartition::Version{10, 1}));
    ASSERT_EQ(root->sceneNode()->numParents(), 1);
    // The single parent of the root's node is the partition, so the model's objects hang in the
    // scene through the root.
    EXPECT_EQ(root->sceneNode()->parent(0), partition);

    auto* lights = static_cast<JtLightSet*>(context->findAttribute(JtLightSet::classType()));
    ASSERT_NE(lights, nullptr);
    ASSERT_EQ(lights->numLights(), 1);
    ASSERT_TRUE(lights->light(0)->isA(JtInfiniteLight::classType()));
    const auto& light = static_cast<const JtInfiniteLight&>(*lights->light(0));
    // About 0.498. It is kept as a quotient of floats because a rounded constant would be a
    // different float.
    const float grey = 127.0f / 255.0f;
    EXPECT_EQ(light.diffuseColor(), (JtLight::Color{grey, grey, grey, 1}));
    EXPECT_EQ(light.specularColor(), (JtLight::Color{0, 0, 0, 1}));
    EXPECT_EQ(light.direction(), (JtInfiniteLight::Direction{0, 0, 1}));

    // The root itself is drawn nowhere, its default group hidden and made by the engine.
    EXPECT_EQ(root->sceneNode()->travMask(), 0u);
    // With a traversal mask of 0 no view visits the node; the group is checked separately because
    // its flags are independent of that mask.
    const KvGraphic* glyphs = getDefaultGraphicGroup(*root->sceneNode());
    ASSERT_NE(glyphs, nullptr);
    EXPECT_FALSE(glyphs->hasGraphicFlag(KvGraphic::visible));
    EXPECT_TRUE(glyphs->hasGraphicFlag(KvGraphic::generated));
    EXPECT_TRUE(setting<Attribute_Bool>(GraphObject::autoGraphicsActiveAttribute).value());
}

TEST_F(RootOfModel, ARootWithoutContextHasNoScene) {
    // The fixture's root has a context, so it is replaced by one created without. `createRoot`
    // makes the new one current, which is how teardown finds it.
    delete root;
    root = RootObject::createRoot(true);
    EXPECT_EQ(root->modelContext(), nullptr);
    EXPECT_EQ(root->sceneNode()->numParents(), 0);
    // Without a context the mask stays open for all views, in contrast to the 0 of a root that has
    // a scene.
    EXPECT_EQ(root->sceneNode()->travMask(), JtNode::allViews);
    EXPECT_EQ(root->clipboard()->coreObject(), nullptr);
}

// A rename is ignored without an error. The names tried are a different one, an empty one and one
// that begins with the root's own name.
TEST_F(RootOfModel, ItsNameCannotBeChanged) {
    for (const char* name : {"Model", "", "GraphObject1"}) {
        root->setName(name);
        EXPECT_STREQ(root->getName(), "GraphObject") << name;
    }
}

TEST_F(RootOfModel, ItsGridGoesToTheModelsSettings) {
    GridConfigurationData grid = GridConfigurationData::defaults();
    // Makes this grid differ from the one the fixture put into the settings.
    grid.lines.pop_back();
    grid.basePlateShown = false;
    // If the grids were already equal, the last check would pass even if setting the attribute had
    // no effect.
    ASSERT_NE(VantrixAPI3D::getModelSettings3D().grid, grid);
    setting<Attr<GridConfigurationData>>(RootObject::gridConfigurationAttribute).set(grid);
    EXPECT_EQ(VantrixAPI3D::getModelSettings3D().grid, grid);
}

// The pass takes one marked material from a node. The station goes from three attributes to two,
// the inner object from one to none, which also shows that the pass reaches nested objects.
TEST_F(RootOfModel, AfterAModelLoadNoNodeKeepsItsStateMaterial) {
    auto* station = GraphObject::create<StationaryObject>(root, nullptr, 4);
    auto* inner = GraphObject::create<StationaryObject>(station, nullptr, 4);
    // This atom is the key of the property that marks a state material; the materials share it,
    // while each gets its own value atom.
    const JtRef<JtStringPropAtom> mark(new JtStringPropAtom(JtString::fromUtf8("JT_MAT_STATE")));
    // Makes a new material on every call, so the marked ones are separate objects.
    const auto marked = [&] {
        JtRef<JtMaterial> material(new JtMaterial);
        material->addProp(mark, JtRef<JtPropAtom>(new JtStringPropAtom(JtString::fromUtf8("1"))));
        return material;
    };
    const JtRef<JtMaterial> plain(new JtMaterial);
    // The unmarked material comes first, so a pass that took the first attribute regardless of its
    // mark would fail the check on index 0.
    station->sceneNode()->appendAttribute(plain);
    station->sceneNode()->appendAttribute(marked());
    station->sceneNode()->appendAttribute(marked());
    inner->sceneNode()->appendAttribute(marked());

    root->runPassAfterModelLoad();
    // The first marked material goes; the plain one stays.
    ASSERT_EQ(station->sceneNode()->numAttributes(), 2);
    EXPECT_EQ(station->sceneNode()->attribute(0), plain.get());
    EXPECT_EQ(inner->sceneNode()->numAttributes(), 0);
}

TEST_F(RootOfModel, TearingDownLeavesNoObjectAndNoSceneBehind) {
    GraphObject::create<StationaryObject>(root, nullptr, 4);
    // Created without a parent and named before it is added, so the root receives it under its
    // reserved name.
    auto* folder = NwObjFolder3D::createFolderObject(nullptr, nullptr, 4);
    folder->setName(NwObjFolder3D::heapFolderName);
    root->addIndexedChild(folder, true);
    // Content of the clipboard is not below the root in the tree, yet it has to go with the root
    // as well.
    GraphObject::create<StationaryObject>(root->clipboard(), nullptr, 4);
    EXPECT_TRUE(Clipboard::isInClipboard(root->clipboard()->lastChild()));
    EXPECT_FALSE(Clipboard::isInClipboard(folder));
    // This reference keeps the context alive after the root is deleted; without it the partition
    // checked below could be gone.
    const JtRef<KvModelContext> context(root->modelContext());
    JtNode* partition = context->logicalSceneGraph(0);
    delete root;
    root = nullptr;
    EXPECT_EQ(currentRoot, nullptr);
    // The root's node has taken itself out of the partition, so the surviving context holds no
    // trace of the model.
    EXPECT_EQ(static_cast<JtGroup*>(partition)->numChildren(), 0);
    EXPECT_EQ(GraphObject::liveObjectCount(), liveAtStart);
}

// Converts a plain group as it comes from a file into an object node. Shapes, groups and
// attributes move over, and the new node takes the old one's place under its parents.
TEST_F(RootOfModel, AReadNodeBecomesAnObjectNodeInItsPlace) {
    const JtRef<JtGroup> above(new JtGroup);
    const JtRef<JtGroup> loaded(new JtGroup);
    const JtRef<JtTriStripSet> first(new JtTriStripSet);
    const JtRef<JtTriStripSet> second(new JtTriStripSet);
    const JtRef<KvGroup> group(new KvGroup);
    const JtRef<JtMaterial> material(new JtMaterial);
    loaded->appendChild(first);
    loaded->appendChild(group);
    loaded->appendChild(second);
    loaded->appendAttribute(material);
    setJtNodeName(*loaded, JtString::fromUtf8("Press"));
    above->appendChild(loaded);
    // The same node is added twice on purpose: a node can occur several times under one parent,
    // and each occurrence has to be replaced.
    above->appendChild(loaded);

    const JtRef<KvObject> node = RootObject::ensureKvObjectNode(loaded.get());
    ASSERT_NE(node.get(), nullptr);
    // The new node is assigned to the current root, so a root has to exist when this is called.
    EXPECT_EQ(node->getGraphObject(), root);
    EXPECT_EQ(getJtNodeName(*node).toUtf8(), "Press");
    ASSERT_EQ(node->numAttributes(), 1);
    EXPECT_EQ(node->attribute(0), material.get());
    // The shapes lie in the default graphic group, in order; the group is the node's own.
    const KvGraphic* defaultGroup = getDefaultGraphicGroup(*node);
    ASSERT_NE(defaultGroup, nullptr);
    ASSERT_EQ(defaultGroup->numChildren(), 2);
    EXPECT_EQ(defaultGroup->child(0), first.get());
    EXPECT_EQ(defaultGroup->child(1), second.get());
    // Index 1, since one child stands before it. The group is not put among the shapes although it
    // lay between them.
    EXPECT_EQ(node->findChild(group.get()), 1);
    // The children were moved, not shared: the old node ends up empty and, as checked below,
    // without parents. It still exists here because `loaded` holds it.
    EXPECT_EQ(loaded->numChildren(), 0);
    // Both places under the parent now hold the object node.
    ASSERT_EQ(above->numChildren(), 2);
    EXPECT_EQ(above->child(0), node.get());
    EXPECT_EQ(above->child(1), node.get());
    EXPECT_EQ(loaded->numParents(), 0);

    // A node that already is an object node comes back unchanged, so repeated calls do no harm.
    EXPECT_EQ(RootObject::ensureKvObjectNode(node.get()).get(), node.get());
    // Null gives a new empty node instead of null, so a caller needs no check of its own.
    const JtRef<KvObject> empty = RootObject::ensureKvObjectNode(nullptr);
    ASSERT_NE(empty.get(), nullptr);
    EXPECT_EQ(empty->numChildren(), 0);
}

// The root's block holds the settings of the model as a whole and none of the placement,
// visibility or animation settings a root never uses.
TEST_F(RootOfModel, ItsSettingsAreReadBackAndItsPlacementIsNotStored) {
    setting<AttrStringArray>(RootObject::viewParamAttribute).set({"front", "top"});
    setting<Attr<BackgroundColor>>(NwObjFolder3D::backgroundColorAttribute)
        .set(BackgroundColor{0x123456, 0});
    GridConfigurationData grid = GridConfigurationData::defaults();
    grid.snapLine = 1;
    setting<Attr<GridConfigurationData>>(RootObject::gridConfigurationAttribute).set(grid);
    // Used for both texts, so that the original root and the one read back are written in the same
    // way.
    const auto writeRoot = [](KeywordTextFile& file, const RootObject& top) {
        return file.write([&top](ObjFileWriter& writer) {
            writer.beginBlock("Root");
            top.writeToStream(writer);
            writer.endBlock();
        });
    };
    KeywordTextFile first;
    const std::string written = writeRoot(first, *root);
    // The search includes the quotes around a name, so a longer name that merely contains the text
    // does not count. The last two settings are stored although the test never sets them.
    for (const char* stored : {"\"ViewParam\"", "\"BackgroundColor\"", "\"GridConfiguration\"",
                               "\"LastViewpoint\"", "\"CameraMarks\""})
        EXPECT_NE(written.find(std::string("Name ") + stored), std::string::npos) << stored;
    for (const char* unstored : {"\"Internal\"", "\"VisibleGraphics\"", "\"Position\"",
                                 "\"ShowContent\"", "\"Scale\"", "\"Mirror\"", "\"Rotation\"",
                                 "\"MUAniPaths\"", "\"AnimationObject\"", "\"MUSideToAttach\""})
        EXPECT_EQ(written.find(std::string("Name ") + unstored), std::string::npos) << unstored;
    EXPECT_EQ(written.find("Name 0"), std::string::npos) << written;

    // As an object file is read: into a root of its own that is the current one meanwhile.
    auto* readRoot = new RootObject(nullptr);
    // Reading works on the current root, so the new one takes over until the comparison is done.
    currentRoot = readRoot;
    ObjFileReader& reader = first.read();
    EXPECT_STREQ(reader.peekKeyword(), "Root");
    // The reader has just peeked at the keyword; it has to be consumed before the object reads the
    // content of the block.
    reader.consumeKeyword();
    // The root's block is the whole model.
    EXPECT_EQ(readRoot->readFromStream(reader), ObjectStreamBlock::endOfModel);
    // Follows the reading as a step of its own, before the values are compared.
    readRoot->resolveOrigin();
    EXPECT_EQ(
        static_cast<AttrStringArray*>(readRoot->attribute(RootObject::viewParamAttribute))->value(),
        (std::vector<std::string>{"front", "top"}));
    EXPECT_EQ(static_cast<Attr<BackgroundColor>*>(
                  readRoot->attribute(NwObjFolder3D::backgroundColorAttribute))
                  ->value(),
              (BackgroundColor{0x123456, 0}));
    EXPECT_EQ(static_cast<Attr<GridConfigurationData>*>(
                  readRoot->attribute(RootObject::gridConfigurationAttribute))
                  ->value(),
              grid);
    KeywordTextFile second;
    // Writing the read root has to give the same text again, which also covers stored settings
    // that are not compared one by one.
    EXPECT_EQ(writeRoot(second, *readRoot), written);
    // Teardown deletes `currentRoot`, so it has to be the fixture's root again before the
    // temporary one goes.
    currentRoot = root;
    delete readRoot;
}

TEST(RootColourText, OlderColourTextsAreReadAsTheyWereWritten) {
    struct Case {
        const char* text;
        bool read;
        // Compared just for texts that are read; what a refused text leaves in the output is not
        // laid down.
        std::uint32_t colour;
    };
    // Red ends up in the lowest byte: "#FF8000" gives 0x0080FF. Decimal channels are multiplied by
    // 255 and cut, not rounded: 0.5 gives 127 (7F), 0.25 gives 63 (3F) and 1 gives 255 (FF), hence
    // 0xFF3F7F. Refused are a missing leading sign, a wrong number of digits and a missing or
    // empty channel.
    const Case cases[] = {
        {"#1#0#0", true, 0x0000FF},
        {"#FF8000", true, 0x0080FF},
        {"#ffffff", true, 0xFFFFFF},
        {"#0.5#0.25#1", true, 0xFF3F7F},
        {"FF8000", false, 0},
        {"#FF80", false, 0},
        {"#FF80001", false, 0},
        {"#1#0", false, 0},
        {"#1#0#", false, 0},
        {"#GG0000", false, 0},
        // No number a channel could be cut from, and no six hexadecimal digits.
        {"#nan#0#0", false, 0},
        {"#0#inf#0", false, 0},
        {"#0#0#-inf", false, 0},
        {"#0x12ab", false, 0},
        {"#0X12AB", false, 0},
        {"", false, 0},
        {nullptr, false, 0},
    };
    for (const Case& c : cases) {
        std::uint32_t colour = 0;
        // Streaming a null text pointer is undefined, so the failure message uses a word in its
        // place.
        EXPECT_EQ(RootObject::parseColourText(c.text, colour), c.read)
            << (c.text ? c.text : "null");
        if (c.read) {
            EXPECT_EQ(colour, c.colour) << c.text;
        }
    }
}

TEST(RootGridExtent, ABoxGrowsToWholeStepsOfTheFinestVisibleLine) {
    GridConfigurationData grid;
    // The steps are 10, 0.5 and 0.1, but the last line is hidden, so 0.5 is the step that counts.
    grid.lines = {{true, 0, 10.0}, {true, 0, 0.5}, {false, 0, 0.1}};
    struct Case {
        std::array<double, 6> box;
        std::array<double, 6> widened;
    };
    // A box holds the three minima, then the three maxima. For x, -0.2 and 0.7 round outwards to
    // -0.5 and 1.0 and gain one more step, giving -1.0 and 1.5. For y the range starts at the
    // origin and 1.1 goes up to 1.5; for z, -1.2 goes down to -1.5 and the range ends at the
    // origin.
    const Case cases[] = {
        // x spans the origin, y lies above it, z below it.
        {{-0.2, 0.6, -1.2, 0.7, 1.1, -0.6}, {-1.0, 0.0, -1.5, 1.5, 1.5, 0.0}},
        // An invalid box becomes one step around the origin.
        {{1, 1, 1, -1, -1, -1}, {-0.5, -0.5, -0.5, 0.5, 0.5, 0.5}},
    };
    for (const Case& c : cases) {
        // The function changes the box in place, so it works on a copy of the constant case.
        std::array<double, 6> box = c.box;
        RootObject::gridExtentAround(grid, box);
        // Exact comparison works because the expected values are multiples of 0.5, which a double
        // holds without rounding.
        EXPECT_EQ(box, c.widened);
    }
    // Without a visible line there is no step to widen by, so the box has to come back unchanged.
    GridConfigurationData hidden;
    hidden.lines = {{false, 0, 1.0}};
    std::array<double, 6> box{0.2, 0.2, 0.2, 0.4, 0.4, 0.4};
    RootObject::gridExtentAround(hidden, box);
    EXPECT_EQ(box, (std::array<double, 6>{0.2, 0.2, 0.2, 0.4, 0.4, 0.4}));
}

} // namespace
