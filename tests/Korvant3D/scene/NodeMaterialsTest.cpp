/*
 * Checks how materials and textures are packed, compared and kept among a node's attributes.
 * Colours travel between settings records and toolkit materials, and the tests follow them there
 * and back. On the node, three kinds of material live side by side: the highlight of a selection,
 * the state's material and the user's own, the first two told apart by tags. Their order matters,
 * with the highlight in front of the state's material and that in front of the user's, so many
 * tests check attribute positions and counts as well as the materials themselves. The node is a
 * fixture member, new for each test, while the three selection materials are shared.
 */
#include "Korvant3D/scene/NodeMaterials.h"

#include "Korvant3D/model/Material.h"
#include "Korvant3D/scene/NodePropertyKeys.h"
#include "platform/jt/JtGroup.h"
#include "platform/jt/JtTexImage.h"
#include "platform/jt/JtXform.h"

#include <gtest/gtest.h>

#include <array>

namespace {

constexpr float floatClose = 1e-6f;

// A material counts as complete once its four colours and its shininess have been set explicitly,
// even to black. The merge and lookup tests rely on this.
JtRef<JtMaterial> completeMaterial(float red) {
    JtRef<JtMaterial> material(new JtMaterial);
    material->setDiffuseColor({red, 0, 0, 1});
    material->setAmbientColor({0, 0, 0, 1});
    material->setSpecularColor({0, 0, 0, 1});
    material->setEmissionColor({0, 0, 0, 1});
    material->setShininess(2);
    return material;
}

// Only the diffuse colour is set, so isComplete is false whatever the defaults of the other fields
// are.
JtRef<JtMaterial> incompleteMaterial(float red) {
    JtRef<JtMaterial> material(new JtMaterial);
    material->setDiffuseColor({red, 0, 0, 1});
    return material;
}

class NodeMaterials : public testing::Test {
protected:
    // This runs before each test, so the call has to bear being repeated within one process.
    void SetUp() override { initPropertyKeys(); }

    JtRef<JtGroup> node{new JtGroup};
};

struct RgbaCase {
    std::uint32_t color;
    int brightness;
    std::array<float, 3> expected;
};

// Red is the lowest byte: 0x00FF8000 gives red 0, green 128 and blue 255. A negative brightness
// scales towards black over 128, so -64 halves red to 0.5. A positive one moves towards white over
// 127, so 64 lifts black to 64/127.
const RgbaCase rgbaCases[] = {
    {0x00FF8000, 0, {0, 128 / 255.0f, 1}},
    {0x000000FF, -128, {0, 0, 0}},
    {0x000000FF, -64, {0.5f, 0, 0}},
    {0x000000FF, 127, {1, 1, 1}},
    {0x00000000, 64, {64 / 127.0f, 64 / 127.0f, 64 / 127.0f}},
};

TEST_F(NodeMaterials, ColoursAreDarkenedAndLightenedByBrightness) {
    for (const RgbaCase& c : rgbaCases) {
        SCOPED_TRACE(c.brightness);
        const JtMaterial::Color rgba = colorToRgba(c.color, 0.25, c.brightness);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(rgba[i], c.expected[i], floatClose) << i;
        // Alpha is one minus the transparency of 0.25 and is not touched by the brightness.
        EXPECT_FLOAT_EQ(rgba[3], 0.75f);
    }
}

TEST_F(NodeMaterials, ARecordIsPackedIntoAMaterialAndReadBack) {
    NodeMaterialRecord record;
    record.diffuse = 0x0000FF;
    record.ambient = 0x102030;
    record.specular = 0x00FF00;
    record.emissive = 0x000000;
    record.transparency = 0.25;
    record.shininess = 1;
    const JtRef<JtMaterial> material = createJtMaterial(record);
    // The record's shininess runs from 0 to 1 and is scaled by 128 for the toolkit.
    EXPECT_EQ(material->shininess(), 128);
    EXPECT_TRUE(material->isComplete());
    NodeMaterialRecord read;
    readJtMaterial(material.get(), read);
    EXPECT_EQ(read.diffuse, 0x0000FFu);
    EXPECT_EQ(read.ambient, 0x102030u);
    EXPECT_EQ(read.specular, 0x00FF00u);
    EXPECT_EQ(read.emissive, 0u);
    EXPECT_NEAR(read.transparency, 0.25, floatClose);
    EXPECT_NEAR(read.shininess, 1, floatClose);
    EXPECT_TRUE(read.overrideVertexColors);

    readJtMaterial(nullptr, read);
    EXPECT_EQ(read.diffuse, 0x0000FFu) << "a null material leaves the record";
}

TEST_F(NodeMaterials, EveryChannelValueComesBackUnchanged) {
    for (std::uint32_t value = 0; value < 256; ++value) {
        NodeMaterialRecord record;
        // Red and blue rise while green falls, so over the 256 rounds each channel takes every
        // byte value. Reading back must round, as cutting off a float just below a whole number
        // would lose one.
        record.diffuse = value | (255 - value) << 8 | value << 16;
        NodeMaterialRecord read;
        // The temporary material lives to the end of the statement, so its bare pointer holds for
        // the call.
        readJtMaterial(createJtMaterial(record).get(), read);
        ASSERT_EQ(read.diffuse, record.diffuse) << value;
    }
}

TEST_F(NodeMaterials, UnsetValuesLeaveTheToolkitsOwn) {
    const JtMaterial defaults;
    NodeMaterialRecord record;
    record.diffuse = 0x00FFFFFF;
    const JtRef<JtMaterial> material = createJtMaterial(record);
    EXPECT_EQ(material->shininess(), defaults.shininess());
    EXPECT_EQ(material->ambientColor(), defaults.ambientColor());
    // Only the diffuse bit is set: a value left unset in the record must not be written, not even
    // as the default, or the field would count as given.
    EXPECT_EQ(material->fieldMask(), 1u << JtMaterial::DiffuseField);
    EXPECT_FALSE(material->isComplete());
}

TEST_F(NodeMaterials, ThePackedSettingsRecordGivesTheColoursAndTheirExtras) {
    Material packed;
    // The top byte of the diffuse colour is opacity: 0x80 is 128, so the transparency is (255 -
    // 128) / 255. The top byte of the specular colour is the shininess, where 0xFF gives 1.
    packed.diffuse = 0x80332211;
    packed.ambient = Material::notSet;
    packed.specular = 0xFF445566;
    packed.emissive = 0x00010203;
    const NodeMaterialRecord record = NodeMaterialRecord::fromMaterial(packed);
    EXPECT_EQ(record.diffuse, 0x332211u);
    EXPECT_EQ(record.ambient, NodeMaterialRecord::unset);
    EXPECT_EQ(record.specular, 0x445566u);
    EXPECT_EQ(record.emissive, 0x010203u);
    EXPECT_DOUBLE_EQ(record.transparency, 127 / 255.0);
    EXPECT_DOUBLE_EQ(record.shininess, 1);
    NodeMaterialRecord read;
    readJtMaterial(createJtMaterial(record).get(), read);
    EXPECT_EQ(read.diffuse, 0x332211u);
}

TEST_F(NodeMaterials, APackedRecordInUseGoesToTheToolkitAndComesBackByteForByte) {
    // Every shininess and transparency byte survives the toolkit's single precision.
    for (std::uint32_t byte = 0; byte < 256; ++byte) {
        SCOPED_TRACE(byte);
        // For the byte 64 the diffuse colour carries an opacity of 191 and the specular colour a
        // shininess of 64; both have to come back exactly through floats.
        const Material packed{0x00332211 | ((255 - byte) << 24), 0x00445566,
                              0x00778899 | (byte << 24), 0x00010203};
        const JtRef<JtMaterial> material = jtMaterialOf(packed);
        ASSERT_NE(material.get(), nullptr);
        // The record passed as the second argument is not in use, yet the result is: a material
        // that exists turns it into one in use.
        const Material back = packedMaterialOf(material.get(), Material::withoutMaterial());
        EXPECT_EQ(back.diffuse, packed.diffuse);
        EXPECT_EQ(back.ambient, packed.ambient);
        EXPECT_EQ(back.specular, packed.specular);
        EXPECT_EQ(back.emissive, packed.emissive);
        EXPECT_TRUE(back.isOwn());
    }
}

TEST_F(NodeMaterials, ARecordNotInUseIsNoToolkitMaterialAndNoneIsARecordNotInUse) {
    EXPECT_EQ(jtMaterialOf(Material::withoutMaterial()).get(), nullptr);
    // The other way round, a null material gives a record not in use even though a default one is
    // passed in.
    const Material none = packedMaterialOf(nullptr, Material{});
    EXPECT_FALSE(none.isOwn());
    EXPECT_EQ(none.ambient, 0xFF292929u);
}

TEST_F(NodeMaterials, TheUsersMaterialIsReplacedBesideTheTaggedOnes) {
    ASSERT_TRUE(setStateMaterial(*node, NodeMaterialRecord()));
    // Two user materials are put behind the state's, so the call below has more than one to
    // replace.
    node->appendAttribute(JtRef<JtAttribute>(incompleteMaterial(0.5f)));
    node->appendAttribute(JtRef<JtAttribute>(completeMaterial(0.2f)));
    const JtRef<JtMaterial> source = completeMaterial(1);
    source->setOverrideVertexColors(false);
    setNodeMaterial(*node, source.get());
    // What is left is the state's material and a single user material.
    ASSERT_EQ(node->numAttributes(), 2);
    EXPECT_NE(findStateMaterial(*node), nullptr);
    JtMaterial* user = findUserMaterial(*node);
    ASSERT_NE(user, nullptr);
    // The node gets a copy, so later changes to the source do not reach it.
    EXPECT_NE(user, source.get());
    EXPECT_TRUE(sameMaterial(user, source.get()));
    // The copy overrides vertex colours although the source does not. The materials still compare
    // as the same, so the comparison does not look at this flag.
    EXPECT_TRUE(user->overrideVertexColors());

    setNodeColor(*node, 0x0000FF00);
    // The material is looked up again, since setting the colour may have replaced the one the old
    // pointer names.
    user = findUserMaterial(*node);
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->diffuseColor(), (JtMaterial::Color{0, 1, 0, 1}));
    setNodeMaterial(*node, nullptr);
    EXPECT_EQ(findUserMaterial(*node), nullptr);
    EXPECT_EQ(node->numAttributes(), 1);
}

TEST_F(NodeMaterials, TheFirstCompleteUserMaterialIsFoundElseTheLast) {
    const JtRef<JtMaterial> a = incompleteMaterial(0.1f);
    const JtRef<JtMaterial> b = incompleteMaterial(0.2f);
    const JtRef<JtMaterial> c = completeMaterial(0.3f);
    node->appendAttribute(a);
    node->appendAttribute(b);
    // Neither is complete, so the later one is taken.
    EXPECT_EQ(findUserMaterial(*node), b.get());
    node->appendAttribute(c);
    EXPECT_EQ(findUserMaterial(*node), c.get());
}

// One pair of user materials on a node, in attribute order, and which of the two must remain after
// merging.
struct MergeCase {
    const char* name;
    bool firstComplete;
    bool firstForced;
    bool secondComplete;
    bool secondForced;
    bool keepsFirst;
};

// In these rows the earlier material stays if it is forced, or if it is complete while the later
// is neither complete nor forced; otherwise the later stays. Force outweighs completeness, as the
// fifth row shows.
const MergeCase mergeCases[] = {
    {"two complete", true, false, true, false, false},
    {"earlier forced", true, true, true, false, true},
    {"earlier forced and incomplete", false, true, true, false, true},
    {"later incomplete", true, false, false, false, true},
    {"later incomplete but forced", true, false, false, true, false},
    {"both incomplete", false, false, false, false, false},
};

TEST_F(NodeMaterials, MergingLeavesOneUserMaterial) {
    for (const MergeCase& c : mergeCases) {
        SCOPED_TRACE(c.name);
        JtRef<JtGroup> merged(new JtGroup);
        const JtRef<JtMaterial> first =
            c.firstComplete ? completeMaterial(0.1f) : incompleteMaterial(0.1f);
        const JtRef<JtMaterial> second =
            c.secondComplete ? completeMaterial(0.2f) : incompleteMaterial(0.2f);
        first->setForceFlag(c.firstForced);
        second->setForceFlag(c.secondForced);
        merged->appendAttribute(first);
        // A transform stands between the two, so merging has to find materials that are not
        // neighbours and leave other attributes alone.
        merged->appendAttribute(JtRef<JtAttribute>(new JtXform));
        merged->appendAttribute(second);
        mergeNodeMaterials(*merged);
        ASSERT_EQ(merged->numAttributes(), 2);
        EXPECT_EQ(findUserMaterial(*merged), c.keepsFirst ? first.get() : second.get());
    }
}

TEST_F(NodeMaterials, MergingThreeKeepsTheLastOfEqualsAndLeavesTaggedOnes) {
    ASSERT_TRUE(setStateMaterial(*node, NodeMaterialRecord()));
    const JtRef<JtMaterial> last = completeMaterial(0.3f);
    node->appendAttribute(JtRef<JtAttribute>(completeMaterial(0.1f)));
    node->appendAttribute(JtRef<JtAttribute>(completeMaterial(0.2f)));
    node->appendAttribute(last);
    mergeNodeMaterials(*node);
    ASSERT_EQ(node->numAttributes(), 2);
    EXPECT_NE(findStateMaterial(*node), nullptr);
    // The state's material keeps index 0, and of three equally complete ones the last follows it.
    EXPECT_EQ(node->attribute(1), last.get());
}

TEST_F(NodeMaterials, SelectionStandsBeforeStateBeforeTheUsersMaterial) {
    node->appendAttribute(JtRef<JtAttribute>(new JtXform));
    setNodeColor(*node, 0x000000FF);
    JtMaterial* selection = getSelectionMaterial(SelectionMaterialKind::PartOfObject);
    ASSERT_NE(selection, nullptr);
    // The node holds a transform and the user's material; the highlight goes in front, as the
    // state's material is placed relative to it.
    ASSERT_TRUE(node->insertAttribute(0, JtRef<JtAttribute>(selection)));
    NodeMaterialRecord state;
    state.diffuse = 0x00FF0000;
    ASSERT_TRUE(setStateMaterial(*node, state));
    // The order is now highlight, state, transform, user: the state's material went directly
    // behind the highlight and not to the end.
    ASSERT_EQ(node->numAttributes(), 4);
    EXPECT_EQ(node->attribute(0), selection);
    JtMaterial* stateMaterial = findStateMaterial(*node);
    EXPECT_EQ(node->attribute(1), stateMaterial);
    EXPECT_EQ(node->attribute(3), findUserMaterial(*node));
    ASSERT_NE(stateMaterial, nullptr);
    EXPECT_TRUE(stateMaterial->option(JtAttribute::Option::First));
    EXPECT_FALSE(stateMaterial->option(JtAttribute::Option::Second));
    EXPECT_EQ(stateMaterial->diffuseColor(), (JtMaterial::Color{0, 0, 1, 1}));

    state.diffuse = 0x0000FF00;
    ASSERT_TRUE(setStateMaterial(*node, state));
    EXPECT_EQ(findStateMaterial(*node), stateMaterial) << "updated in place";
    EXPECT_EQ(stateMaterial->diffuseColor(), (JtMaterial::Color{0, 1, 0, 1}));

    const JtRef<JtMaterial> other = createJtMaterial(state);
    // The replacement is tagged before it is handed over, so that it can be recognised as the
    // state's material when it is removed below.
    setTag(*other, NodeKey::StateMaterial);
    ASSERT_TRUE(replaceStateMaterial(*node, other));
    EXPECT_EQ(node->attribute(1), other.get());
    EXPECT_TRUE(removeStateMaterial(*node));
    EXPECT_EQ(findStateMaterial(*node), nullptr);
    // A second removal finds nothing and says so. The highlight at the front is tagged as well but
    // has stayed.
    EXPECT_FALSE(removeStateMaterial(*node));
    EXPECT_TRUE(isTaggedMaterial(*static_cast<JtMaterial*>(node->attribute(0))));
}

TEST_F(NodeMaterials, WithoutSelectionTheStateMaterialGoesFirst) {
    setNodeColor(*node, 0x000000FF);
    ASSERT_TRUE(setStateMaterial(*node, NodeMaterialRecord()));
    EXPECT_EQ(node->attribute(0), findStateMaterial(*node));
}

// A kind of highlight and its diffuse colour, given in bytes from 0 to 255 and divided by 255 in
// the comparison.
struct SelectionCase {
    SelectionMaterialKind kind;
    std::array<float, 3> diffuse;
};

const SelectionCase selectionCases[] = {
    {SelectionMaterialKind::Requested, {75, 255, 0}},
    {SelectionMaterialKind::WholeObject, {0, 255, 0}},
    {SelectionMaterialKind::PartOfObject, {150, 255, 0}},
};

TEST_F(NodeMaterials, TheThreeSelectionMaterialsAreSharedAndTagged) {
    for (const SelectionCase& c : selectionCases) {
        JtMaterial* material = getSelectionMaterial(c.kind);
        ASSERT_NE(material, nullptr);
        // Asking again gives the same object, so a change to it would show on every node that
        // carries it.
        EXPECT_EQ(getSelectionMaterial(c.kind), material);
        EXPECT_TRUE(hasTag(*material, NodeKey::SelectionMaterial));
        EXPECT_TRUE(isTaggedMaterial(*material));
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(material->diffuseColor()[i], c.diffuse[i] / 255, floatClose);
        EXPECT_FLOAT_EQ(material->diffuseColor()[3], 0.5f);
        EXPECT_NEAR(material->ambientColor()[0], 26 / 255.0f, floatClose);
        EXPECT_NEAR(material->specularColor()[1], 102 / 255.0f, floatClose);
        // The emission's alpha is zero as well, unlike the 1 that the other tests use for a
        // colour.
        EXPECT_EQ(material->emissionColor(), (JtMaterial::Color{0, 0, 0, 0}));
        EXPECT_FLOAT_EQ(material->shininess(), 1.2f);
        EXPECT_TRUE(material->overrideVertexColors());
        EXPECT_TRUE(material->option(JtAttribute::Option::First));
        EXPECT_FALSE(material->option(JtAttribute::Option::Second));
    }
}

TEST_F(NodeMaterials, AHighlightTakesTheFrontInPlaceOfAnotherAndGoesWithoutTheUsersMaterial) {
    setNodeColor(*node, 0x000000FF);
    ASSERT_TRUE(setStateMaterial(*node, NodeMaterialRecord()));
    EXPECT_FALSE(hasSelectionMaterial(*node));
    ASSERT_TRUE(setSelectionMaterial(*node, SelectionMaterialKind::Requested));
    EXPECT_TRUE(hasSelectionMaterial(*node));
    ASSERT_TRUE(setSelectionMaterial(*node, SelectionMaterialKind::PartOfObject));
    ASSERT_EQ(node->numAttributes(), 3) << "one highlight, in place of the other";
    EXPECT_EQ(node->attribute(0), getSelectionMaterial(SelectionMaterialKind::PartOfObject));
    EXPECT_EQ(node->attribute(1), findStateMaterial(*node));
    // Setting the highlight that is already there succeeds without adding a second one.
    EXPECT_TRUE(setSelectionMaterial(*node, SelectionMaterialKind::PartOfObject));
    EXPECT_EQ(node->numAttributes(), 3);

    removeSelectionMaterials(*node);
    EXPECT_FALSE(hasSelectionMaterial(*node));
    ASSERT_EQ(node->numAttributes(), 2);
    EXPECT_NE(findStateMaterial(*node), nullptr);
    EXPECT_NE(findUserMaterial(*node), nullptr);

    // A highlight behind the user's material is not the node's to take away.
    node->appendAttribute(
        JtRef<JtAttribute>(getSelectionMaterial(SelectionMaterialKind::Requested)));
    // The attributes now stand as state, user, highlight, and all three must remain.
    removeSelectionMaterials(*node);
    EXPECT_EQ(node->numAttributes(), 3);
}

TEST_F(NodeMaterials, MaterialsCompareWithinTolerance) {
    const JtRef<JtMaterial> a = completeMaterial(0.5f);
    // A difference of 5e-6 still counts as equal and 5e-5 below does not, so the tolerance for
    // colours lies between them.
    const JtRef<JtMaterial> b = completeMaterial(0.5f + 5e-6f);
    EXPECT_TRUE(sameMaterial(a.get(), a.get()));
    EXPECT_TRUE(sameMaterial(nullptr, nullptr));
    EXPECT_FALSE(sameMaterial(a.get(), nullptr));
    EXPECT_TRUE(sameMaterial(a.get(), b.get()));
    b->setDiffuseColor({0.5f + 5e-5f, 0, 0, 1});
    EXPECT_FALSE(sameMaterial(a.get(), b.get()));
    // The diffuse colour is put back so that only the shininess, off by 0.0001, can make the
    // materials differ.
    b->setDiffuseColor({0.5f, 0, 0, 1});
    b->setShininess(2.0001f);
    EXPECT_FALSE(sameMaterial(a.get(), b.get()));
}

TEST_F(NodeMaterials, TexturesAreFoundComparedAndCopiedIntoTheFirst) {
    // The picture lives on the stack, so the node must take a copy and not a counted reference to
    // it.
    JtTexImage picture;
    ASSERT_TRUE(picture.setSize(1, 1));
    const std::array<std::uint8_t, 3> red{255, 0, 0};
    ASSERT_TRUE(picture.setPixels(red));
    EXPECT_EQ(findTexImage(*node), nullptr);
    node->appendAttribute(JtRef<JtAttribute>(new JtXform));
    setTexImage(*node, picture);
    JtTexImage* texture = findTexImage(*node);
    ASSERT_NE(texture, nullptr);
    EXPECT_NE(texture, &picture);
    EXPECT_TRUE(sameTexImage(texture, &picture));
    const std::array<std::uint8_t, 3> blue{0, 0, 255};
    ASSERT_TRUE(picture.setPixels(blue));
    // Changing the picture's pixel does not reach the node's texture, so the pixels were copied as
    // well.
    EXPECT_FALSE(sameTexImage(texture, &picture));
    setTexImage(*node, picture);
    EXPECT_EQ(findTexImage(*node), texture) << "copied into the one there";
    // The transform and the one texture: the second call added nothing.
    EXPECT_EQ(node->numAttributes(), 2);
    EXPECT_TRUE(sameTexImage(texture, &picture));
    EXPECT_FALSE(sameTexImage(texture, nullptr));
}

} // namespace
