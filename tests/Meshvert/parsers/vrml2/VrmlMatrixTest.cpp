/*
 * Checks how the text fields of a transform node become a 4x4 matrix and how that matrix reaches
 * an assembly. The table cases go from text through setField and matrix() to a moved point, so
 * they test the whole chain rather than single entries. Matrices are flat arrays of 16 floats with
 * the translation in elements 12 to 14. The last test also uses the toolkit and its process-wide
 * message settings, which it has to put back before it ends.
 */
#include "Meshvert/parsers/vrml2/VrmlMatrix.h"

#include "Meshvert/parsers/vrml2/CTransformNode.h"
#include "Meshvert/parsers/vrml2/GeometryEmission.h"
#include "platform/mshk/MshkEntityFactory.h"
#include "platform/mshk/MshkHierarchy.h"
#include "platform/mshk/MshkInfo.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace meshvert {
namespace {

struct TransformCase {
    const char* fields;
    Vector3f point;
    Vector3f expected;
};

class TransformMatrix : public testing::TestWithParam<TransformCase> {};

// Each line: field name, value.
CTransformNode transformOf(const char* fields) {
    CTransformNode node;
    std::istringstream lines(fields);
    std::string line;
    while (std::getline(lines, line)) {
        const std::size_t space = line.find(' ');
        // Each line needs a space. Without one, find gives npos, and npos + 1 wraps to 0, so the
        // whole line would be both name and value.
        node.setField(line.substr(0, space), line.substr(space + 1));
    }
    return node;
}

TEST_P(TransformMatrix, MovesThePointAsTheFieldsSay) {
    const TransformCase& c = GetParam();
    const Vector3f moved = transformPoint(c.point, transformOf(c.fields).matrix());
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(moved[k], c.expected[k], 1e-4) << k;
}

// The scaleOrientation case doubles lengths along the 45 degree diagonal: (1,0,0) has the part
// (0.5,0.5,0) along it, which is added once more to give (1.5,0.5,0). The center case is a half
// turn about (1,0,0), which takes (2,0,0) to the origin. The last rotation has three numbers
// instead of four and leaves the point unmoved.
INSTANTIATE_TEST_SUITE_P(
    Fields, TransformMatrix,
    testing::Values(TransformCase{"translation 1 2 3", {0, 0, 0}, {1, 2, 3}},
                    TransformCase{"rotation 0 1 0 1.5708", {1, 0, 0}, {0, 0, -1}},
                    TransformCase{"center 1 0 0\nrotation 0 0 1 3.14159", {2, 0, 0}, {0, 0, 0}},
                    TransformCase{
                        "scale 2 1 1\nscaleOrientation 0 0 1 0.7854", {1, 0, 0}, {1.5f, 0.5f, 0}},
                    // No axis is the z axis.
                    TransformCase{"ROTATION 0 0 0 1.5708", {1, 0, 0}, {0, 1, 0}},
                    TransformCase{"rotation 0 1 0", {1, 0, 0}, {1, 0, 0}}));

TEST(TransformMatrix, ATranslationAloneIsTheIdentityWithItsLastRow) {
    EXPECT_EQ(transformOf("translation 1 2 3").matrix(),
              (Matrix4f{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1}));
}

TEST(MatrixOperations, InverseUndoesAndASingularMatrixGivesItsAdjugate) {
    const Matrix4f m = multiply(rotationMatrix(1, 2, 3, 0.7f), translationMatrix({4, 5, 6}));
    const Matrix4f product = multiply(m, inverse(m));
    const Matrix4f identity = identityMatrix();
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(product[i], identity[i], 1e-5) << i;
    EXPECT_NEAR(determinant(scaleMatrix({2, 3, 4})), 24, 1e-6);
    // The determinant is 0, so there is nothing to divide by and the cofactors come back as they
    // are: element 0 is 1*1 = 1, element 5 is 0*1 = 0.
    const Matrix4f flat = scaleMatrix({0, 1, 1});
    const Matrix4f adjugate = inverse(flat);
    EXPECT_EQ(adjugate[0], 1);
    EXPECT_EQ(adjugate[5], 0);
}

TEST(TransformAssembly, UnnamedTransformsCountOnAndTheMatrixBecomesTheirTransform) {
    MshkEntityFactory::init();
    std::ostringstream errors, trace;
    MshkInfo::setOutput(&errors, &trace);
    MshkInfo::setFilter(MshkInfo::defaultFilter | MshkInfo::TRACE);
    // The counter runs for the whole process, so the expected names are built from its current
    // value, not from 1.
    const long first = nextPartNumber("Transform");
    const CTransformNode node = transformOf("translation 1 2 3");
    MshkAssembly* made = node.buildAssembly("", nullptr, 0, false);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->getName().toUtf8(), "Transform" + std::to_string(first));
    // Units passed as 0 come out as 5, while the 7 below is kept.
    EXPECT_EQ(made->getUnits(), 5);
    MshkAssembly* second = node.buildAssembly("", nullptr, 7, false);
    EXPECT_EQ(second->getName().toUtf8(), "Transform" + std::to_string(first + 1));
    EXPECT_EQ(second->getUnits(), 7);
    // A transform the assembly has already comes first when it is kept.
    node.buildAssembly("Named", second, 7, true);
    EXPECT_EQ(second->getName().toUtf8(), "Named");
    EXPECT_EQ(nextPartNumber("Transform"), first + 2);
    MshkTransform* transform = nullptr;
    ASSERT_EQ(second->getTransform(transform), 1);
    double* matrix = nullptr;
    ASSERT_EQ(transform->getMatrix(matrix), 1);
    // The kept translation and the new one add up: 1 + 1 = 2 in x and 3 + 3 = 6 in z.
    EXPECT_EQ(matrix[12], 2);
    EXPECT_EQ(matrix[14], 6);
    MshkEntityFactory::deleteMemory(matrix);
    transform->unref();
    EXPECT_NE(trace.str().find("[/*Build::*/Transform] -- [1,2,3,1]\n"), std::string::npos);
    made->unref();
    second->unref();
    // The streams are locals of this test, so the output must let go of them before they are
    // destroyed.
    MshkInfo::setOutput(nullptr, nullptr);
    MshkInfo::setFilter(MshkInfo::defaultFilter);
    MshkEntityFactory::fini();
}

} // namespace
} // namespace meshvert
