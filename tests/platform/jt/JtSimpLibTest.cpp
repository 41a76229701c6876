/*
 * Checks the helpers that copy a scene for simplification, sample a sphere and collect shapes. A
 * copy marks its shapes with a property that points back to the input shape, and the tests follow
 * that mark through origOf to tell which input a copy came from. Sharing matters throughout: a
 * shape with two parents must be copied once and found once.
 */
#include "platform/jt/JtSimpLib.h"

#include "platform/jt/JtGroup.h"
#include "platform/jt/JtMaterial.h"
#include "platform/jt/JtPrimitiveSet.h"
#include "platform/jt/JtRangeLOD.h"
#include "platform/jt/JtSimplifier.h"
#include "tests/platform/jt/BoxShape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Returns the object that the node's origin property points to. A node without the property, or
// with one of another atom type, gives null; the type test has to come before the cast.
const JtBase* origOf(const JtNode& node) {
    JtPropAtom* value = node.propValue(Jt::jtPropOrig().get());
    return value && value->isA(JtBasePtrPropAtom::classType())
               ? static_cast<JtBasePtrPropAtom*>(value)->value()
               : nullptr;
}

TEST(JtSimpLib, ACopyOfASceneMarksEachShapeWithItsInputAndCopiesASharedShapeOnce) {
    auto shared = boxShape({0, 0, 0}, {1, 1, 1});
    auto input = makeJtRef<JtGroup>();
    auto left = makeJtRef<JtGroup>();
    auto right = makeJtRef<JtGroup>();
    left->appendChild(shared);
    right->appendChild(shared);
    input->appendChild(left);
    input->appendChild(right);
    auto target = makeJtRef<JtGroup>();
    // With mask 0, level -1 and lines kept, nothing is filtered out. The target receives copies of
    // the input's children, not of the input group itself.
    ASSERT_TRUE(Jt::cloneLG(*input, *target, 0, -1, true));
    ASSERT_EQ(target->numChildren(), 2);
    const auto& copyLeft = static_cast<JtGroup&>(*target->child(0));
    const auto& copyRight = static_cast<JtGroup&>(*target->child(1));
    EXPECT_NE(&copyLeft, left.get());
    ASSERT_EQ(copyLeft.numChildren(), 1);
    EXPECT_NE(copyLeft.child(0), shared.get());
    // Both copied groups hold the same copied shape, so the sharing of the input survives. The
    // mark is on the shape and not on the groups.
    EXPECT_EQ(copyLeft.child(0), copyRight.child(0));
    EXPECT_EQ(origOf(*copyLeft.child(0)), shared.get());
    EXPECT_EQ(origOf(copyLeft), nullptr);
    // The input is as it was.
    EXPECT_EQ(shared->numParents(), 2);
    EXPECT_EQ(origOf(*shared), nullptr);
}

TEST(JtSimpLib, ACopyLeavesOutMaskedNodesOtherLevelsAndPolylinesWhenAsked) {
    auto input = makeJtRef<JtGroup>();
    auto masked = boxShape({0, 0, 0}, {1, 1, 1});
    masked->setTravMask(0x1);
    auto lod = makeJtRef<JtRangeLOD>();
    auto fine = boxShape({0, 0, 0}, {1, 1, 1});
    auto coarse = boxShape({0, 0, 0}, {2, 2, 2});
    lod->appendChild(fine);
    lod->appendChild(coarse);
    auto lines = makeJtRef<JtLineStripSet>();
    input->appendChild(masked);
    input->appendChild(lod);
    input->appendChild(lines);

    auto all = makeJtRef<JtGroup>();
    ASSERT_TRUE(Jt::cloneLG(*input, *all, 0, -1, true));
    ASSERT_EQ(all->numChildren(), 3);
    EXPECT_EQ(static_cast<JtGroup&>(*all->child(1)).numChildren(), 2);

    auto some = makeJtRef<JtGroup>();
    // Mask 0x2 shares no bit with the masked box's 0x1, so that box is left out. Level 5 lies past
    // the two levels and falls back to the last, the coarse box. The final false drops the line
    // strips, which leaves one child of three.
    ASSERT_TRUE(Jt::cloneLG(*input, *some, 0x2, 5, false));
    ASSERT_EQ(some->numChildren(), 1);
    const auto& levels = static_cast<JtGroup&>(*some->child(0));
    ASSERT_EQ(levels.numChildren(), 1);
    EXPECT_EQ(origOf(*levels.child(0)), coarse.get());
}

TEST(JtSimpLib, CopiedAttributesAreTheTargetsOwnAndTypesItHasStay) {
    auto source = boxShape({0, 0, 0}, {1, 1, 1});
    auto red = makeJtRef<JtMaterial>();
    red->setDiffuseColor({1, 0, 0, 1});
    source->appendAttribute(red);
    source->addProp(Jt::jtPropOrig(), makeJtRef<JtBasePtrPropAtom>(source.get()));
    auto target = makeJtRef<JtTriStripSet>();
    ASSERT_TRUE(Jt::copyAttrProps(*source, *target));
    ASSERT_EQ(target->numAttributes(), 1);
    EXPECT_NE(target->attribute(0), red.get());
    EXPECT_EQ(origOf(*target), source.get());
    // Changing the target's material must not reach the source's; this shows that the attribute
    // was cloned and not shared.
    static_cast<JtMaterial*>(target->attribute(0))->setOverrideVertexColors(true);
    EXPECT_FALSE(red->overrideVertexColors());
    // A material of its own is kept.
    auto other = makeJtRef<JtTriStripSet>();
    auto blue = makeJtRef<JtMaterial>();
    other->appendAttribute(blue);
    // The target already has a material, so the source's red one is neither added nor put in place
    // of the blue one.
    ASSERT_TRUE(Jt::copyAttrProps(*source, *other));
    ASSERT_EQ(other->numAttributes(), 1);
    EXPECT_EQ(other->attribute(0), blue.get());
}

TEST(JtSimpLib, SphereSamplesAreUnitVectorsThatGrowInNumberWithTheLevel) {
    // The counts follow 4^(level + 1) + 2: 4 + 2 = 6, 16 + 2 = 18, 64 + 2 = 66 and 256 + 2 = 258.
    // A negative level gives the same number as level 0.
    const std::size_t counts[] = {6, 18, 66, 258};
    for (int level = 0; level < 4; ++level) {
        SCOPED_TRACE(level);
        const std::vector<std::array<float, 3>> points = Jt::tessellateSphere(level);
        ASSERT_EQ(points.size(), counts[level]);
        std::array<double, 3> sum{};
        for (const auto& p : points) {
            EXPECT_NEAR(std::hypot(p[0], p[1], p[2]), 1.0, 1e-6);
            for (std::size_t i = 0; i < 3; ++i)
                sum[i] += p[i];
        }
        // Spread evenly: they balance out.
        for (double s : sum)
            EXPECT_NEAR(s, 0.0, 1e-4);
    }
    EXPECT_EQ(Jt::tessellateSphere(-1).size(), 6u);
}

TEST(JtSimplifier, FindsEachShapeOnceWithThePathToItsFirstPlace) {
    auto shape = boxShape({0, 0, 0}, {1, 1, 1});
    auto root = makeJtRef<JtGroup>();
    auto inner = makeJtRef<JtGroup>();
    // The shape hangs under inner and directly under root. Inner is the earlier child, so the
    // recorded path is root, inner, shape with length 3; the direct place would give length 2.
    inner->appendChild(shape);
    root->appendChild(inner);
    root->appendChild(shape);
    std::vector<JtRef<JtShape>> shapes;
    std::vector<JtPath> paths;
    JtSimplifier::findShapes(*root, shapes, paths);
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_EQ(shapes[0].get(), shape.get());
    ASSERT_EQ(paths.size(), 1u);
    ASSERT_EQ(paths[0].length(), 3);
    EXPECT_EQ(paths[0].node(1), inner.get());
}

} // namespace
