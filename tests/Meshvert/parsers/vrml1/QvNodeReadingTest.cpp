#include "Meshvert/parsers/vrml1/QvCube.h"
#include "Meshvert/parsers/vrml1/QvFileReading.h"
#include "Meshvert/parsers/vrml1/QvMFNumbers.h"
#include "Meshvert/parsers/vrml1/QvMaterial.h"
#include "Meshvert/parsers/vrml1/QvNameRegistry.h"
#include "Meshvert/parsers/vrml1/QvSFNumbers.h"
#include "Meshvert/parsers/vrml1/QvSceneQueries.h"
#include "Meshvert/parsers/vrml1/QvSeparator.h"
#include "Meshvert/parsers/vrml1/QvTexture2.h"
#include "Meshvert/parsers/vrml1/QvUnknownNode.h"
#include "tests/Meshvert/parsers/vrml1/Vrml1TestInput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace meshvert {
namespace {

using test::childAs;
using test::readError;
using test::readSceneText;

TEST(QvNodeReading, UseAddsTheDefinedNodeAgain) {
    const auto scene =
        readSceneText(test::vrml1Header + "DEF box Cube { width 3 }\nSeparator { USE box }\n");
    EXPECT_EQ(scene.errors, "");
    ASSERT_EQ(scene.root->getNumChildren(), 2);
    auto& cube = childAs<QvCube>(*scene.root, 0);
    auto& separator = childAs<QvSeparator>(*scene.root, 1);
    ASSERT_EQ(separator.getNumChildren(), 1);
    EXPECT_EQ(separator.getChild(0), &cube);
    // One reference comes from the root and one from the separator: USE shares the node and does
    // not copy it.
    EXPECT_EQ(cube.referenceCount(), 2);
    EXPECT_EQ(cube.nodeName(), QvAtom::intern("box"));
    EXPECT_EQ(cube.width.value(), 3.0f);
}

TEST(QvNodeReading, UseFindsTheNewestDefinitionUnderTheNameAsWritten) {
    const auto scene =
        readSceneText(test::vrml1Header + "DEF a Cube {} DEF a Sphere {} USE a\n"
                                          "DEF 1abc Cone {} USE 1abc USE nope Cube {}");
    EXPECT_EQ(scene.errors, readError("Unknown reference \"nope\"", 3));
    ASSERT_EQ(scene.root->getNumChildren(), 6);
    EXPECT_EQ(scene.root->getChild(2), scene.root->getChild(1));
    EXPECT_EQ(scene.root->getChild(2)->type(), QvNodeType::Sphere);
    EXPECT_EQ(scene.root->getChild(4), scene.root->getChild(3));
    // The stored name gains a leading underscore because a name may not begin with a digit, yet
    // "USE 1abc" above still finds the node. Lookup therefore goes by the spelling in the file and
    // not by the repaired name.
    EXPECT_EQ(scene.root->getChild(3)->nodeName(), QvAtom::intern("_1abc"));
    EXPECT_EQ(scene.root->getChild(5)->type(), QvNodeType::Cube);
}

TEST(QvNodeReading, RepairsNamesThatAFileCouldNotHoldAndRegistersThem) {
    const auto scene =
        readSceneText(test::vrml1Header + "DEF \"a b{c\" Cube {} DEF ok_1 Cube {} DEF +x Cube {}");
    ASSERT_EQ(scene.root->getNumChildren(), 3);
    QvNode* spaced = scene.root->getChild(0);
    EXPECT_EQ(spaced->nodeName(), QvAtom::intern("a_b_c"));
    EXPECT_EQ(scene.root->getChild(1)->nodeName(), QvAtom::intern("ok_1"));
    // Two repairs meet here: the plus sign is itself replaced by an underscore, and a further one
    // is put in front because a plus sign cannot begin a name.
    EXPECT_EQ(scene.root->getChild(2)->nodeName(), QvAtom::intern("__x"));
    // This pointer is used again after the renaming below, so a list must stay valid when a node
    // leaves it. The renaming has to move the node from the list of the old name to that of the
    // new one.
    const auto* named = QvNameRegistry::nodesNamed(QvAtom::intern("a_b_c"));
    ASSERT_NE(named, nullptr);
    EXPECT_NE(named->find(spaced), -1);
    spaced->setNodeName(QvAtom::intern("renamed"));
    EXPECT_EQ(named->find(spaced), -1);
    EXPECT_NE(QvNameRegistry::nodesNamed(QvAtom::intern("renamed"))->find(spaced), -1);
}

TEST(QvNodeReading, ReportsANameMissingFromTheRegistry) {
    QvCube cube;
    testing::internal::CaptureStderr();
    QvNode::removeName(&cube, QvAtom::intern("neverGiven"));
    const std::string errors = testing::internal::GetCapturedStderr();
    // Start and end are checked separately, leaving the text that identifies the node between them
    // uncompared.
    EXPECT_TRUE(errors.starts_with("VRML error in QvNode::removeName: Name \"neverGiven\" (node "))
        << errors;
    EXPECT_TRUE(errors.ends_with(") is not in dictionary\n")) << errors;
}

// A type the reader does not know gets its fields from its own "fields" list, in which a trailing
// comma is allowed; children may follow the values. Baz declares no fields, so its body, cube
// included, is passed over without an error and no node is made, which leaves Foo, Bar and Sphere.
TEST(QvNodeReading, MakesUnknownNodesOfTheirDeclaredFields) {
    const auto scene = readSceneText(
        test::vrml1Header +
        "Foo { fields [ SFFloat size, MFString names, ] size 2 names [\"x\", \"y\"] Cube {} }\n"
        "Bar { fields [SFLong count] count 0x10 }\n"
        "Baz { size 3 Cube {} }\nSphere {}");
    EXPECT_EQ(scene.errors, "");
    ASSERT_EQ(scene.root->getNumChildren(), 3);
    auto& foo = childAs<QvUnknownNode>(*scene.root, 0);
    EXPECT_EQ(foo.type(), QvNodeType::Unknown);
    EXPECT_FALSE(foo.isBuiltIn());
    EXPECT_EQ(foo.typeName(), "Foo");
    ASSERT_EQ(foo.fieldTable().fieldCount(), 2);
    EXPECT_EQ(foo.fieldTable().fieldName(0), QvAtom::intern("size"));
    auto* size = dynamic_cast<QvSFFloat*>(foo.fieldTable().fieldOf(&foo, 0));
    ASSERT_NE(size, nullptr);
    EXPECT_EQ(size->value(), 2.0f);
    EXPECT_EQ(size->container(), &foo);
    ASSERT_EQ(foo.getNumChildren(), 1);
    EXPECT_EQ(foo.getChild(0)->type(), QvNodeType::Cube);
    auto& bar = childAs<QvUnknownNode>(*scene.root, 1);
    ASSERT_EQ(bar.fieldTable().fieldCount(), 1);
    EXPECT_EQ(dynamic_cast<QvSFLong*>(bar.fieldTable().fieldOf(&bar, 0))->value(), 16);
    EXPECT_EQ(scene.root->getChild(2)->type(), QvNodeType::Sphere);
}

// NULL ends the list of children, after which only the closing brace may follow. The x breaks that
// rule, so the separator is kept with its one cube and the sphere after it is read as a child of
// the root.
TEST(QvNodeReading, EndsAGroupAtNull) {
    const auto scene = readSceneText(test::vrml1Header + "Separator { Cube {} NULL x Sphere {} }");
    EXPECT_EQ(scene.errors, readError("Expected '}'; got 'x'", 2));
    ASSERT_EQ(scene.root->getNumChildren(), 2);
    EXPECT_EQ(childAs<QvSeparator>(*scene.root, 0).getNumChildren(), 1);
    EXPECT_EQ(scene.root->getChild(1)->type(), QvNodeType::Sphere);
}

// Two ways for a body to end early. The unknown word "colour" stops the cube without a message, so
// width stays 3 while height, which comes later, keeps its default of 2. The bad enumeration value
// is reported twice, by the field type and by the node, and the separator loses its cube. In both
// cases the node stays in the tree and reading resumes after the closing brace.
TEST(QvNodeReading, KeepsWhatWasReadOfABody) {
    const auto scene =
        readSceneText(test::vrml1Header + "Cube { width 3 colour 1 2 3 height 4 }\n"
                                          "Separator { renderCulling 5 Cube {} }\nSphere {}");
    EXPECT_EQ(scene.errors,
              readError("Unknown QvSFEnum enumeration value \"\"", 3) +
                  readError("Couldn't read value for field \"renderCulling\"\n(ignoring "
                            "remaining data of current node)",
                            3));
    ASSERT_EQ(scene.root->getNumChildren(), 3);
    auto& cube = childAs<QvCube>(*scene.root, 0);
    EXPECT_EQ(cube.width.value(), 3.0f);
    EXPECT_EQ(cube.height.value(), 2.0f);
    EXPECT_TRUE(cube.height.isDefault());
    EXPECT_EQ(childAs<QvSeparator>(*scene.root, 1).getNumChildren(), 0);
    EXPECT_EQ(scene.root->getChild(2)->type(), QvNodeType::Sphere);
}

TEST(QvNodeReading, ReportsMalformedInputAndReadsOn) {
    struct Case {
        const char* text;
        std::string errors;
        // Direct children of the root, which tells whether the faulty node was kept and whether
        // reading went on behind it.
        int children;
    };
    // A missing opening brace drops that node and reading continues, whereas a faulty DEF at the
    // top level ends the scene, so the Cone behind it is not read. Each body left open at the end
    // of the file gives its own message. Values of a list are numbered from 0: after two complete
    // colours the failing one is value 2. The image asks for 30000 x 30000 = 900,000,000 pixels
    // but supplies one number, and must fail as a field while its node stays.
    const Case cases[] = {
        {"Cube x Sphere {}", readError("Expected '{'; got 'x'", 2), 1},
        {"Cube", readError("Expected '{'; got EOF", 2), 0},
        {"Frob { a b } Cone {}", "", 1},
        {"Foo { fields [ SFNothing x ] } Cone {}",
         readError("Bad field specifications for node", 2), 2},
        {"Foo { fields SFFloat x } Cone {}", readError("Bad field specifications for node", 2), 2},
        // Every fault of a definition is reported.
        {"DEF",
         readError("Premature end of file after DEF", 2) + readError("No name given after DEF", 2) +
             readError("Invalid definition of ", 2),
         0},
        // The type name is read before the name is checked.
        {"DEF \"\" Cube {} Cone {}", readError("No name given after DEF", 2), 0},
        {"DEF \"\" } Cone {}",
         readError("No name given after DEF", 2) + readError("Invalid definition of ", 2), 0},
        {"DEF a } Cone {}", readError("Invalid definition of a", 2), 0},
        {"USE", readError("Premature end of file after USE", 2), 0},
        {"DEF a Separator { USE a Cube {} }",
         readError("Reference \"a\" to a node that encloses it", 2), 1},
        {"Separator { Cube { width 3",
         readError("Expected '}'; got EOF", 2) + readError("Expected '}'; got EOF", 2), 1},
        {"Material { diffuseColor [ 1 0 0, 0 1 0",
         readError("Couldn't read value 2 of field", 2) +
             readError("Couldn't read value for field \"diffuseColor\"\n(ignoring remaining data "
                       "of current node)",
                       2),
         1},
        {"Texture2 { image 30000 30000 4 0xFF }",
         readError("Couldn't read value for field \"image\"\n(ignoring remaining data of current "
                   "node)",
                   2),
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto scene = readSceneText(test::vrml1Header + c.text);
        EXPECT_EQ(scene.errors, c.errors);
        EXPECT_EQ(scene.root->getNumChildren(), c.children);
    }
}

TEST(QvNodeReading, BoundsTheNestingOfNodes) {
    std::string text = test::vrml1Header;
    for (int i = 0; i < 400; ++i)
        text += "Separator {\n";
    const auto scene = readSceneText(text);
    EXPECT_NE(scene.errors.find("Nodes nested deeper than 200 levels"), std::string::npos);
    int depth = 0;
    // Follows the first child downwards without counting the root. The innermost separator that
    // was accepted has no children, which ends the loop; a child that is not a group would make
    // the reference cast throw.
    for (const QvGroup* group = scene.root.get(); group->getNumChildren() > 0; ++depth)
        group = &dynamic_cast<const QvGroup&>(*group->getChild(0));
    EXPECT_EQ(depth, 200);
}

// The levels below the node along its longest path, a shared node counted below every use.
int heightOf(const QvNode& node) {
    const auto* group = dynamic_cast<const QvGroup*>(&node);
    int below = 0;
    // A node that is not a group leaves the pointer null, skips the loop and counts as one level,
    // so a separator around a cube has height 2.
    for (int i = 0; group && i < group->getNumChildren(); ++i)
        below = std::max(below, heightOf(*group->getChild(i)));
    return 1 + below;
}

// Gives one line without a line break, so that callers can predict the line number of an error.
// The height is the number of levels plus that of the inner node: 150 separators around a cube
// make 151.
std::string nested(int levels, const std::string& inner) {
    std::string text;
    for (int i = 0; i < levels; ++i)
        text += "Separator { ";
    text += inner;
    for (int i = 0; i < levels; ++i)
        text += " }";
    return text;
}

TEST(QvNodeReading, BoundsTheNestingThatReferencesBuild) {
    // d0 is 151 levels high: it fits below 49 enclosing levels, not below 50; d1 holds it 9
    // levels down and so fits below 40, not below 41.
    const std::string text = test::vrml1Header + "DEF d0 " + nested(150, "Cube {}") + "\n" +
                             nested(49, "USE d0") + "\n" + nested(50, "USE d0") + "\n" + "DEF d1 " +
                             nested(9, "USE d0") + "\n" + nested(40, "USE d1") + "\n" +
                             nested(41, "USE d1") + "\n";
    const auto scene = readSceneText(text);
    EXPECT_EQ(scene.errors,
              readError("Reference \"d0\" nests nodes deeper than 200 levels", 4) +
                  readError("Reference \"d1\" nests nodes deeper than 200 levels", 7));
    // The six items in file order: 150 + 1, 49 + 151, 50 with the reference refused, 9 + 151, 40 +
    // 160, and 41 with the reference refused. A refused USE leaves its enclosing separators in
    // place, the innermost one empty.
    const int heights[] = {151, 200, 50, 160, 200, 41};
    ASSERT_EQ(scene.root->getNumChildren(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(heightOf(*scene.root->getChild(i)), heights[i]) << "child " << i;
}

TEST(QvNodeReading, BoundsTheCopiesThatReferencesAdd) {
    // Each level uses the one below twice: level 30 would stand for 2^30 cubes.
    std::string text = test::vrml1Header + "DEF n0 Cube {}\n";
    for (int level = 1; level <= 30; ++level)
        text += "DEF n" + std::to_string(level) + " Group { USE n" + std::to_string(level - 1) +
                " USE n" + std::to_string(level - 1) + " }\n";
    const auto scene = readSceneText(text);
    // With s(0) = 1 and s(k) = 2 s(k-1) + 1, n22 stands for 8,388,607 nodes, and n0 to n22
    // together for 16,777,191, just under the limit of 2^24. One more use of n22, inside n23,
    // would pass it, so that is the name in the message. It is searched for and not compared in
    // full, since later uses can be refused too.
    ASSERT_NE(scene.errors.find("Reference \"n22\" makes the scene larger than 16777216 nodes"),
              std::string::npos)
        << scene.errors.substr(0, 300);
    EXPECT_LE(countKind(scene.root.get(), QvNodeType::Cube), QvReader::mostExpandedNodes);
    // Refusing a reference does not remove the group that holds it, so n0 to n30 are all present.
    EXPECT_EQ(scene.root->getNumChildren(), 31);
}

TEST(QvNodeReading, ReadsAFileWithoutAHeaderFromItsFirstCharacter) {
    const auto scene = readSceneText("Cube { depth 5 }");
    EXPECT_EQ(scene.errors, "");
    ASSERT_EQ(scene.root->getNumChildren(), 1);
    EXPECT_EQ(childAs<QvCube>(*scene.root, 0).depth.value(), 5.0f);
}

TEST(QvNodeReading, ReportsAFileThatDoesNotOpen) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(readVrml1Scene("/nonexistent/scene.wrl"), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Error: opening file /nonexistent/scene.wrl.\n");
}

TEST(QvNodeReading, ReportsOnlyTheFirstTildeOfARead) {
    const auto scene =
        readSceneText(test::vrml1Header + "Cube { width ~ height ~ }\nCube { depth ~ }");
    // One message covers the whole read: the second tilde in the same cube and the one in the next
    // cube stay silent. A tilde leaves the field at its default.
    EXPECT_EQ(scene.errors, readError("Invalid value '~' for field \"width\"\n(further "
                                      "occurances will not be reported)",
                                      2));
    auto& cube = childAs<QvCube>(*scene.root, 0);
    EXPECT_TRUE(cube.width.isDefault());
    EXPECT_EQ(cube.width.value(), 2.0f);
}

} // namespace
} // namespace meshvert
