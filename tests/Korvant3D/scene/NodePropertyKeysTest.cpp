#include "Korvant3D/scene/NodePropertyKeys.h"

#include "Korvant3D/scene/BoxCreationParameters.h"
#include "Korvant3D/scene/FenceCreationParameters.h"
#include "Korvant3D/scene/NodeMaterials.h"
#include "Korvant3D/scene/NodeTransforms.h"
#include "Korvant3D/shell/Engine3dFacade.h"
#include "platform/jt/JtGroup.h"
#include "platform/jt/JtShape.h"
#include "platform/jt/JtXform.h"
#include "platform/jt/VisMetaDataNode.h"

#include <gtest/gtest.h>

#include <set>

namespace {

struct KeyCase {
    NodeKey key;
    const char16_t* text;
};

const KeyCase keyCases[] = {
    {NodeKey::PermanentTransform, u"JT_XFORM_UNI_PERMANENT"},
    {NodeKey::TemporaryTransform, u"JT_XFORM_UNI_TEMPORARY"},
    {NodeKey::PathToolTransform, u"JT_XFORM_UNI_PATHTOOL"},
    {NodeKey::SelectionTransform, u"JT_XFORM_UNI_SELECTION"},
    {NodeKey::AnimationTransform, u"JT_XFORM_UNI_ANIMATION"},
    {NodeKey::StateMaterial, u"JT_MAT_STATE"},
    {NodeKey::SelectionMaterial, u"JT_MAT_SELECTION"},
    {NodeKey::GraphicParameters, u"KV_GRAPHIC_PARAMETERS"},
    {NodeKey::ObstacleForWorker, u"KV_OBSTACLE_FOR_WORKER"},
};

class NodePropertyKeys : public testing::Test {
protected:
    void SetUp() override { initPropertyKeys(); }
    // Other tests of the program need the keys.
    void TearDown() override { initPropertyKeys(); }
};

TEST_F(NodePropertyKeys, EachKeyHoldsItsTextAndTagsWithTheIntegerOne) {
    ASSERT_TRUE(propertyKeysAlive());
    ASSERT_TRUE(tagValue());
    ASSERT_EQ(tagValue()->type(), JtInt32PropAtom::classType());
    EXPECT_EQ(static_cast<const JtInt32PropAtom&>(*tagValue()).value(), 1);
    ASSERT_TRUE(emptyNameAtom());
    EXPECT_TRUE(emptyNameAtom()->value().isEmpty());
    std::set<const JtStringPropAtom*> atoms;
    for (const KeyCase& c : keyCases) {
        const JtRef<JtStringPropAtom>& key = nodePropertyKey(c.key);
        ASSERT_TRUE(key);
        EXPECT_EQ(key->value(), JtString(c.text));
        atoms.insert(key.get());
    }
    EXPECT_EQ(atoms.size(), std::size(keyCases));
}

TEST_F(NodePropertyKeys, TagsAreSetReadAndRemovedPerKeyOnNodesAndAttributes) {
    for (const KeyCase& c : keyCases) {
        SCOPED_TRACE(JtString(c.text).toUtf8());
        JtRef<JtGroup> node(new JtGroup);
        JtRef<JtXform> attribute(new JtXform);
        for (JtPropBase* object :
             {static_cast<JtPropBase*>(node.get()), static_cast<JtPropBase*>(attribute.get())}) {
            EXPECT_FALSE(hasTag(*object, c.key));
            ASSERT_TRUE(setTag(*object, c.key));
            EXPECT_TRUE(hasTag(*object, c.key));
            // A key made anew with the same text finds the tag: keys match by their text.
            const JtStringPropAtom sameText(JtString(c.text));
            EXPECT_EQ(object->propValue(&sameText), tagValue().get());
            for (const KeyCase& other : keyCases) {
                if (other.key != c.key) {
                    EXPECT_FALSE(hasTag(*object, other.key));
                }
            }
            ASSERT_TRUE(object->removeProp(nodePropertyKey(c.key).get()));
            EXPECT_FALSE(hasTag(*object, c.key));
        }
    }
}

TEST_F(NodePropertyKeys, AfterTheEngineEndsKeysAreRefused) {
    JtMaterial* selection = getSelectionMaterial(SelectionMaterialKind::WholeObject);
    ASSERT_NE(selection, nullptr);
    const JtRef<JtMaterial> held(selection);
    ASSERT_TRUE(isTaggedMaterial(*held));

    Vantrix3dAPI* facade = GetVantrix3dAPI();
    facade->doDelayedInitialization();
    facade->terminate3D();

    EXPECT_FALSE(propertyKeysAlive());
    for (const KeyCase& c : keyCases)
        EXPECT_FALSE(nodePropertyKey(c.key));
    EXPECT_FALSE(tagValue());
    EXPECT_EQ(held->numProps(), 0) << "the shared highlight loses its tag";
    EXPECT_EQ(getSelectionMaterial(SelectionMaterialKind::WholeObject), nullptr);

    JtRef<JtGroup> node(new JtGroup);
    EXPECT_FALSE(setTag(*node, NodeKey::StateMaterial));
    EXPECT_EQ(node->numProps(), 0);
    Matrix4d moved;
    moved[12] = 5;
    EXPECT_FALSE(setNodeTransform(*node, moved));
    EXPECT_EQ(node->numAttributes(), 0);
    EXPECT_EQ(addTemporaryTransform(*node, moved), nullptr);
    EXPECT_FALSE(setStateMaterial(*node, NodeMaterialRecord()));

    facade->doDelayedInitialization();
    EXPECT_TRUE(propertyKeysAlive());
    facade->terminate3D();
    initPropertyKeys();
    EXPECT_TRUE(setNodeTransform(*node, moved));
}

TEST_F(NodePropertyKeys, UntaggedTransformsAreKeptWhileTheKeysDoNotLive) {
    JtRef<JtGroup> node(new JtGroup);
    Matrix4d moved;
    moved[13] = 2;
    node->appendAttribute(JtRef<JtAttribute>(new JtXform(moved)));
    releasePropertyKeys();
    // Merging would have to tag the product; without keys it would be lost.
    EXPECT_EQ(getNodeTransform(*node), Matrix4d());
    ASSERT_EQ(node->numAttributes(), 1);
    EXPECT_EQ(static_cast<JtXform*>(node->attribute(0))->matrix(), moved);
}

TEST_F(NodePropertyKeys, CreationParametersAreKeptAsTextUnderTheirKey) {
    JtRef<JtGroup> node(new JtGroup);
    EXPECT_EQ(getGraphicCreationParameters(*node), nullptr);
    const JtRef<BoxCreationParameters> box(new BoxCreationParameters({1, 2, 3}));
    ASSERT_TRUE(setGraphicCreationParameters(*node, box.get()));
    const JtStringPropAtom key(JtString(u"KV_GRAPHIC_PARAMETERS"));
    const auto* stored = static_cast<const JtStringPropAtom*>(node->propValue(&key));
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->value(), box->makePropertyAtom()->value());
    const JtRef<GraphicCreationParameters> read = getGraphicCreationParameters(*node);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->kind(), u'B');
    EXPECT_EQ(static_cast<const BoxCreationParameters&>(*read).measurements(),
              (std::array<double, 3>{1, 2, 3}));
    ASSERT_TRUE(setGraphicCreationParameters(*node, nullptr));
    EXPECT_EQ(node->propValue(&key), nullptr) << "none leaves no property";
    node->addProp(nodePropertyKey(NodeKey::GraphicParameters), tagValue());
    EXPECT_EQ(getGraphicCreationParameters(*node), nullptr) << "not a text";
    node->addProp(nodePropertyKey(NodeKey::GraphicParameters),
                  JtRef<JtPropAtom>(new JtStringPropAtom(JtString(u"B;A;x"))));
    EXPECT_EQ(getGraphicCreationParameters(*node), nullptr) << "a refused text";
    releasePropertyKeys();
    EXPECT_FALSE(setGraphicCreationParameters(*node, box.get()));
    EXPECT_EQ(getGraphicCreationParameters(*node), nullptr);
}

TEST_F(NodePropertyKeys, WorkerObstacleClassIsAnIntegerUnderItsKey) {
    JtRef<JtGroup> node(new JtGroup);
    ASSERT_TRUE(setObstacleClass(*node, 2));
    ASSERT_TRUE(setObstacleClass(*node, 3));
    const JtStringPropAtom key(JtString(u"KV_OBSTACLE_FOR_WORKER"));
    const JtPropAtom* value = node->propValue(&key);
    ASSERT_NE(value, nullptr);
    ASSERT_EQ(value->type(), JtInt32PropAtom::classType());
    EXPECT_EQ(static_cast<const JtInt32PropAtom*>(value)->value(), 3);
    ASSERT_TRUE(setObstacleClass(*node, 5));
    EXPECT_EQ(getObstacleClass(*node), 5);
    removeObstacleClass(*node);
    EXPECT_EQ(node->propValue(&key), nullptr);
    EXPECT_EQ(getObstacleClass(*node), inheritedObstacleClass);
    node->addProp(nodePropertyKey(NodeKey::ObstacleForWorker),
                  JtRef<JtPropAtom>(new JtStringPropAtom(JtString(u"1"))));
    EXPECT_EQ(getObstacleClass(*node), inheritedObstacleClass) << "no integer";
    releasePropertyKeys();
    EXPECT_FALSE(setObstacleClass(*node, 1));
}

struct RebuildCase {
    const char* what;
    bool stripSetNode;
    JtRef<GraphicCreationParameters> parameters;
    bool rebuilt;
};

JtRef<GraphicCreationParameters> fenceParameters() {
    return JtRef<GraphicCreationParameters>(
        new FenceCreationParameters({3, 0, 1}, false, false, {}, {}, {}, {}));
}

JtRef<GraphicCreationParameters> boxParameters() {
    return JtRef<GraphicCreationParameters>(new BoxCreationParameters({1, 2, 3}));
}

TEST_F(NodePropertyKeys, GraphicsAreGeneratedAgainFromTheirParametersWhenTheNodeFitsTheKind) {
    const RebuildCase cases[] = {
        {"box on a strip set", true, boxParameters(), true},
        {"fence on a group", false, fenceParameters(), true},
        {"box on a group", false, boxParameters(), false},
        {"fence on a strip set", true, fenceParameters(), false},
        {"no parameters", false, nullptr, false},
    };
    for (const RebuildCase& c : cases) {
        SCOPED_TRACE(c.what);
        JtRef<JtNode> node;
        if (c.stripSetNode)
            node = JtRef<JtNode>(new JtTriStripSet);
        else
            node = JtRef<JtNode>(new JtGroup);
        JtRef<JtGroup> stale(new JtGroup);
        if (!c.stripSetNode)
            static_cast<JtGroup&>(*node).appendChild(stale);
        setGraphicCreationParameters(*node, c.parameters.get());
        rebuildGraphicFromCreationParameters(*node);
        if (c.stripSetNode) {
            const int vertices = static_cast<JtTriStripSet&>(*node).mesh().numVertices();
            if (c.rebuilt)
                EXPECT_EQ(vertices, static_cast<const BoxCreationParameters&>(*c.parameters)
                                        .createGraphic()
                                        ->mesh()
                                        .numVertices());
            else
                EXPECT_EQ(vertices, 0);
            continue;
        }
        auto& group = static_cast<JtGroup&>(*node);
        if (!c.rebuilt) {
            ASSERT_EQ(group.numChildren(), 1);
            EXPECT_EQ(group.child(0), stale.get());
            continue;
        }
        const JtRef<JtGroup> expected =
            static_cast<const FenceCreationParameters&>(*c.parameters).createGraphic();
        ASSERT_EQ(group.numChildren(), expected->numChildren());
        EXPECT_EQ(group.findChild(stale.get()), -1);
        for (int i = 0; i < group.numChildren(); ++i)
            EXPECT_EQ(group.child(i)->type(), expected->child(i)->type());
    }
}

TEST_F(NodePropertyKeys, MetadataNodesTellTheirUnitsScaleAndAreSetToMetres) {
    EXPECT_EQ(getMeasureUnitScale(nullptr), 1);
    JtRef<VisMetaDataNode> metadata(new VisMetaDataNode);
    EXPECT_EQ(getMeasureUnitScale(metadata.get()), 1);
    metadata->addProp(Jt::jtPropUnits(), JtRef<JtPropAtom>(new JtInt32PropAtom(3)));
    EXPECT_EQ(getMeasureUnitScale(metadata.get()), 1e-2);
    JtRef<JtGroup> plain(new JtGroup);
    plain->addProp(Jt::jtPropUnits(), JtRef<JtPropAtom>(new JtInt32PropAtom(3)));
    EXPECT_EQ(getMeasureUnitScale(plain.get()), 1) << "only metadata nodes have units";
    metadata->addProp(Jt::jtPropUnits(), JtRef<JtPropAtom>(new JtInt32PropAtom(0)));
    EXPECT_EQ(getMeasureUnitScale(metadata.get()), 1) << "unknown";

    setMeasureUnitsToMeters(*plain);
    EXPECT_EQ(plain->numProps(), 0);
    setMeasureUnitsToMeters(*metadata);
    EXPECT_EQ(getMeasureUnitScale(metadata.get()), 1);
    const JtStringPropAtom key(JtString(u"JT_PROP_MEASUREMENT_UNITS"));
    const auto* said = metadata->propValue(&key);
    ASSERT_NE(said, nullptr);
    ASSERT_EQ(said->type(), JtStringPropAtom::classType());
    EXPECT_EQ(static_cast<const JtStringPropAtom*>(said)->value(), JtString(u"Meters"));
    const auto* unit = metadata->propValue(Jt::jtPropUnits().get());
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(static_cast<const JtInt32PropAtom*>(unit)->value(), 5);
}

} // namespace
