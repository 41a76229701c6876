/*
 * Covers the attribute list that JT nodes carry, and what depends on it: cloning, bounding boxes,
 * instances, and saving and reading a file. Nodes and attributes are held by JtRef and compared by
 * address, which shows whether an operation shared an object or copied it. Refused edits return
 * false and must leave the list as it was. Some tests look at single attribute classes and at the
 * table of units.
 */
#include "platform/jt/JtClone.h"
#include "platform/jt/JtFileReader.h"
#include "platform/jt/JtFileWriter.h"
#include "platform/jt/JtGroup.h"
#include "platform/jt/JtHierarchy.h"
#include "platform/jt/JtInstance.h"
#include "platform/jt/JtMaterial.h"
#include "platform/jt/JtShape.h"
#include "platform/jt/JtTexImage.h"
#include "platform/jt/JtXform.h"
#include "platform/jt/VisMetaDataNode.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace {

// Gives a separate object per call, which matters because a node refuses to carry the same
// attribute twice.
JtRef<JtAttribute> xform() {
    return JtRef<JtAttribute>(new JtXform);
}

TEST(JtAttributeList, InsertReplaceAndRemoveByPlace) {
    JtRef<JtGroup> node(new JtGroup);
    const JtRef<JtAttribute> a = xform(), b = xform(), c = xform(), d = xform();
    ASSERT_TRUE(node->appendAttribute(a));
    EXPECT_TRUE(node->insertAttribute(0, b));
    // Place 2 is one past the last of the two attributes, which is allowed and appends. The list
    // has grown from a to b, a and then to b, a, c.
    EXPECT_TRUE(node->insertAttribute(2, c));
    EXPECT_FALSE(node->insertAttribute(4, d)) << "past the end";
    EXPECT_FALSE(node->insertAttribute(-1, d));
    EXPECT_FALSE(node->insertAttribute(0, a)) << "already carried";
    EXPECT_FALSE(node->insertAttribute(0, nullptr));
    ASSERT_EQ(node->numAttributes(), 3);
    EXPECT_EQ(node->attribute(0), b.get());
    EXPECT_EQ(node->attribute(1), a.get());
    EXPECT_EQ(node->attribute(2), c.get());

    // Replacing by c would put it in the list twice, at places 0 and 2. Replacing b by itself
    // changes nothing and is accepted.
    EXPECT_FALSE(node->replaceAttribute(0, c)) << "carried at another place";
    EXPECT_TRUE(node->replaceAttribute(0, b)) << "at its own place";
    EXPECT_TRUE(node->replaceAttribute(1, d));
    EXPECT_FALSE(node->replaceAttribute(3, a));
    EXPECT_EQ(node->attribute(1), d.get());

    EXPECT_FALSE(node->removeAttribute(3));
    // Later attributes move down: b, d, c becomes d, c.
    EXPECT_TRUE(node->removeAttribute(0));
    ASSERT_EQ(node->numAttributes(), 2);
    EXPECT_EQ(node->attribute(0), d.get());
}

TEST(JtAttributeList, FindsAttributesOfATypeFromAPlace) {
    JtRef<JtGroup> node(new JtGroup);
    node->appendAttribute(xform());
    node->appendAttribute(JtRef<JtAttribute>(new JtMaterial));
    node->appendAttribute(xform());
    EXPECT_EQ(node->findAttribute(JtMaterial::classType()), 1);
    // The search starts at the given place, passes over the material at 1 and finds the transform
    // at 2. Starting at 3, the end of the list, finds nothing.
    EXPECT_EQ(node->findAttribute(JtXform::classType(), 1), 2);
    EXPECT_EQ(node->findAttribute(JtXform::classType(), 3), -1);
    // A negative start counts as 0, and asking for the base type finds attributes of derived
    // types.
    EXPECT_EQ(node->findAttribute(JtAttribute::classType(), -5), 0);
    EXPECT_EQ(node->findAttribute(JtTexImage::classType()), -1);
}

TEST(JtAttributeList, OptionsForceFlagAndDefinedFields) {
    JtRef<JtMaterial> material(new JtMaterial);
    // A new material has its second option on and the other two off, so the changes below flip one
    // option each way.
    EXPECT_FALSE(material->option(JtAttribute::Option::First));
    EXPECT_TRUE(material->option(JtAttribute::Option::Second));
    EXPECT_FALSE(material->option(JtAttribute::Option::Third));
    material->setOption(JtAttribute::Option::First, true);
    material->setOption(JtAttribute::Option::Second, false);
    EXPECT_TRUE(material->option(JtAttribute::Option::First));
    EXPECT_FALSE(material->option(JtAttribute::Option::Second));
    EXPECT_FALSE(material->forceFlag());
    material->setForceFlag(true);
    // The flag has to survive cloning.
    EXPECT_TRUE(jtClone(*material)->forceFlag());

    // The mask has a bit per field that was set explicitly, so a new material starts at 0 although
    // its fields have values to read.
    EXPECT_EQ(material->fieldMask(), 0u);
    EXPECT_FALSE(material->isComplete());
    material->setDiffuseColor({1, 0, 0, 1});
    // The red component 2 is out of range. The mask must still hold the diffuse bit alone, without
    // the ambient one.
    EXPECT_FALSE(material->setAmbientColor({2, 0, 0, 1})) << "a refused value defines nothing";
    EXPECT_EQ(material->fieldMask(), 1u << JtMaterial::DiffuseField);
    material->setAmbientColor({0, 0, 0, 1});
    material->setSpecularColor({0, 0, 0, 1});
    material->setEmissionColor({0, 0, 0, 1});
    // The four colours are not enough; shininess is the last field that completes the material.
    EXPECT_FALSE(material->isComplete());
    material->setShininess(10);
    EXPECT_TRUE(material->isComplete());
    EXPECT_TRUE(JtXform().isComplete()) << "a transform has no fields to miss";
}

TEST(JtAttributeList, FlatCloneSharesChildrenAndAttributes) {
    JtRef<JtGroup> root(new JtGroup);
    JtRef<JtGroup> child(new JtGroup);
    root->appendChild(child);
    root->appendAttribute(xform());
    // With false the node itself is new, but its child and its attribute are the very objects of
    // the source.
    JtRef<JtNode> copy = Jt::clone(*root, false);
    ASSERT_NE(copy.get(), root.get());
    auto& group = static_cast<JtGroup&>(*copy);
    ASSERT_EQ(group.numChildren(), 1);
    EXPECT_EQ(group.child(0), child.get());
    ASSERT_EQ(copy->numAttributes(), 1);
    EXPECT_EQ(copy->attribute(0), root->attribute(0));
}

TEST(JtAttributeList, DeepCloneCopiesEachNodeOnceKeepingSharing) {
    JtRef<JtGroup> root(new JtGroup);
    JtRef<JtGroup> a(new JtGroup);
    JtRef<JtGroup> b(new JtGroup);
    // This child has two parents, so the graph is a diamond and not a tree. A clone that simply
    // followed each path would copy it twice.
    JtRef<JtGroup> shared(new JtGroup);
    root->appendChild(a);
    root->appendChild(b);
    a->appendChild(shared);
    b->appendChild(shared);
    shared->appendAttribute(xform());
    JtRef<JtNode> copy = Jt::clone(*root, true);
    auto& group = static_cast<JtGroup&>(*copy);
    ASSERT_EQ(group.numChildren(), 2);
    auto* copyA = static_cast<JtGroup*>(group.child(0));
    auto* copyB = static_cast<JtGroup*>(group.child(1));
    EXPECT_NE(copyA, a.get());
    EXPECT_NE(copyB, b.get());
    EXPECT_NE(copyA->child(0), shared.get());
    // Both paths must lead to one copy of the shared child.
    EXPECT_EQ(copyA->child(0), copyB->child(0));
    // Even a deep clone copies nodes alone and goes on sharing their attributes.
    EXPECT_EQ(copyA->child(0)->attribute(0), shared->attribute(0));
    EXPECT_EQ(shared->numParents(), 2) << "the source keeps its structure";
}

TEST(JtAttributeList, TexturePicturesCompareAndCopy) {
    JtTexImage first;
    ASSERT_TRUE(first.setSize(2, 1));
    // Two pixels of three bytes each fill the 2 by 1 image exactly.
    const std::array<std::uint8_t, 6> pixels{1, 2, 3, 4, 5, 6};
    ASSERT_TRUE(first.setPixels(pixels));
    first.setRotation(0.5f);
    JtTexImage second;
    EXPECT_FALSE(second.sameImage(first));
    second.copyImage(first);
    EXPECT_TRUE(second.sameImage(first));
    // The scale takes part in the comparison, so changing it on one side ends the match although
    // the pixels are still equal.
    second.setScale({2, 2});
    EXPECT_FALSE(second.sameImage(first));
}

TEST(JtAttributeList, TheLastTransformActsFirstOnTheBox) {
    JtRef<JtGroup> node(new JtGroup);
    JtRef<JtGroup> child(new JtGroup);
    JtRef<JtAggPrimSet> shape(new JtAggPrimSet);
    ASSERT_TRUE(shape->addBox({0, 0, 0}, {1, 1, 1}, 0));
    node->appendChild(child);
    child->appendChild(shape);
    JtXform::Matrix doubled;
    // A new matrix starts as the identity, so setting the diagonal places 0, 5 and 10 scales by 2.
    // Place 12 in the next matrix is the shift along x.
    doubled[0] = doubled[5] = doubled[10] = 2;
    JtXform::Matrix moved;
    moved[12] = 10;
    child->appendAttribute(JtRef<JtAttribute>(new JtXform(doubled)));
    child->appendAttribute(JtRef<JtAttribute>(new JtXform(moved)));
    // The shift was appended last and so acts first: x from 0 to 1 becomes 10 to 11, then doubled
    // 20 to 22. The other order would give 10 to 12.
    const JtBBox box = child->bBox();
    EXPECT_EQ(box.min, (JtBBox::Point{20, 0, 0}));
    EXPECT_EQ(box.max, (JtBBox::Point{22, 2, 2}));
}

TEST(JtAttributeList, AnInstanceHoldsOneChild) {
    JtRef<JtInstance> instance(new JtInstance);
    EXPECT_TRUE(instance->appendChild(JtRef<JtNode>(new JtGroup)));
    EXPECT_FALSE(instance->appendChild(JtRef<JtNode>(new JtGroup)));
    EXPECT_FALSE(instance->insertChild(0, JtRef<JtNode>(new JtGroup)));
    // Called through the base class at a place a plain group would accept, so the limit of one
    // child must hold there as well.
    EXPECT_FALSE(static_cast<JtGroup&>(*instance).insertChild(1, JtRef<JtNode>(new JtGroup)));
    EXPECT_EQ(instance->numChildren(), 1);
}

TEST(JtAttributeList, InstancesAndMetadataNodesAreSavedAndReadBack) {
    JtRef<VisMetaDataNode> root(new VisMetaDataNode);
    JtRef<JtInstance> instance(new JtInstance);
    JtRef<JtGroup> part(new JtGroup);
    root->appendChild(instance);
    instance->appendChild(part);
    root->addProp(Jt::jtPropUnits(), JtRef<JtPropAtom>(new JtInt32PropAtom(2)));
    std::string bytes, error;
    ASSERT_TRUE(JtFileWriter::writeBytes(*root, {}, bytes, error)) << error;
    JtFileContents read;
    ASSERT_TRUE(JtFileReader::readBytes(bytes, read, error)) << error;
    // The types are asserted before the casts below, because static_cast does not check them and a
    // wrong type would be undefined behaviour.
    ASSERT_EQ(read.root->type(), VisMetaDataNode::classType());
    const auto& group = static_cast<const JtGroup&>(*read.root);
    ASSERT_EQ(group.numChildren(), 1);
    ASSERT_EQ(group.child(0)->type(), JtInstance::classType());
    EXPECT_EQ(static_cast<const JtGroup*>(group.child(0))->numChildren(), 1);
    // The key is a new reference to the units key, so the property has to be found again after its
    // key went through the file.
    const auto* unit = read.root->propValue(Jt::jtPropUnits().get());
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(static_cast<const JtInt32PropAtom*>(unit)->value(), 2);
}

TEST(JtAttributeList, UnitsKnowTheirMetres) {
    // A value that is no valid scale, to show that a refused unit leaves the output untouched.
    double scale = -1;
    // Units 0 and 12 are refused, just outside the range that the accepted numbers below reach up
    // to 11.
    EXPECT_FALSE(JtUnitsHolder::metresPerUnit(0, scale));
    EXPECT_FALSE(JtUnitsHolder::metresPerUnit(12, scale));
    EXPECT_EQ(scale, -1);
    ASSERT_TRUE(JtUnitsHolder::metresPerUnit(2, scale));
    // Compared exactly and without a tolerance, so the table has to hold these very doubles: a
    // millimetre, a foot and a thousandth of an inch.
    EXPECT_EQ(scale, 1e-3);
    ASSERT_TRUE(JtUnitsHolder::metresPerUnit(8, scale));
    EXPECT_EQ(scale, 0.3048);
    ASSERT_TRUE(JtUnitsHolder::metresPerUnit(11, scale));
    EXPECT_EQ(scale, 2.54e-5);
}

} // namespace
