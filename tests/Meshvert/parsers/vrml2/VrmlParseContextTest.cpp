/*
 * Drives the parse context both directly, through the calls the parser would make, and through
 * whole texts given to the parser. Open nodes live on two stacks, nodeTypes for the types and
 * nodes for the objects that take values, and open prototype instances on a third. A field goes
 * through fieldName, which settles the value type, then the value text, then fieldDone, which
 * delivers it; fieldIs instead takes the value from an instance. Many tests push onto the stacks
 * by hand to set up one state. Messages are printed to standard output, so they are checked by
 * capturing it.
 */
#include "Meshvert/parsers/vrml2/VrmlParseContext.h"

#include "Meshvert/parsers/vrml2/CFloatListNode.h"
#include "Meshvert/parsers/vrml2/ProtoDefinition.h"
#include "Meshvert/parsers/vrml2/VrmlParser.h"
#include "Meshvert/parsers/vrml2/VrmlTokens.h"
#include "Meshvert/parsers/vrml2/eNodeTypes.h"
#include "Meshvert/parsers/vrml2/yy_scan_buffer.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace meshvert {
namespace {

// Parses the text with a scanner of its own and returns the parser's result, 0 for accepted and 1
// for a syntax error. The context keeps its state between calls, so one test can declare a
// prototype in one text and use it in the next.
int parseInto(VrmlParseContext& context, const char* text, std::string* output = nullptr) {
    yy_scan_buffer scanner(context, text);
    context.setCurrentScanner(&scanner);
    testing::internal::CaptureStdout();
    const int result = VrmlParser(context).parse(&scanner);
    // The capture must end here even when the caller wants no output, since GoogleTest allows just
    // one capture of standard output at a time.
    const std::string printed = testing::internal::GetCapturedStdout();
    if (output)
        *output = printed;
    // The scanner is a local, so the context must not hold its address after the return.
    context.setCurrentScanner(nullptr);
    return result;
}

struct FieldCase {
    int nodeType;
    const char* field;
    int token;
};

class FieldNames : public testing::TestWithParam<FieldCase> {};

// The type on top of nodeTypes selects the names that count as known. Empty output shows that the
// name was found, not merely that the type happened to match.
TEST_P(FieldNames, ResolveToTheValueTypeOfTheirNodeType) {
    VrmlParseContext context;
    context.nodeTypes().push_back(GetParam().nodeType);
    testing::internal::CaptureStdout();
    context.fieldName(GetParam().field);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(context.currentFieldType(), GetParam().token) << GetParam().field;
}

// CHILDREN shows that case does not matter. The expected type depends on the node: scale of a
// TextureTransform has two components, so it is kSFVec2f.
INSTANTIATE_TEST_SUITE_P(
    FieldNameTable, FieldNames,
    testing::Values(
        FieldCase{eGroup, "CHILDREN", kMFNode}, FieldCase{eFontStyle, "justify", kMFString},
        FieldCase{eText, "maxExtent", kSFFloat}, FieldCase{eTransform, "rotation", kSFRotation},
        FieldCase{eTransform, "translation", kSFVec3f}, FieldCase{eTransform, "type", kSFInt32},
        FieldCase{eIndexedFaceSet, "coordIndex", kMFInt32},
        FieldCase{eIndexedFaceSet, "solid", kSFBool}, FieldCase{eShape, "geometry", kSFNode},
        FieldCase{eAppearance, "textureTransform", kSFNode},
        FieldCase{ePixelTexture, "image", kSFImage},
        FieldCase{eTimeSensor, "cycleInterval", kSFTime},
        FieldCase{eTextureTransform, "scale", kSFVec2f},
        FieldCase{eExtrusion, "crossSection", kMFVec2f},
        FieldCase{eExtrusion, "orientation", kMFRotation}, FieldCase{eColor, "color", kMFColor},
        FieldCase{eBackground, "skyAngle", kMFFloat}, FieldCase{eWorldInfo, "title", kSFString},
        FieldCase{eScript, "url", kMFString}, FieldCase{eSwitch, "whichChoice", kSFInt32}));

TEST(FieldNames, ReportAnUnknownNameAndKeepTheType) {
    VrmlParseContext context;
    context.nodeTypes().push_back(eBox);
    // A type set beforehand makes it visible that an unknown name neither clears nor changes it.
    context.setCurrentFieldType(kSFFloat);
    testing::internal::CaptureStdout();
    context.fieldName("colour");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Unknown field colour");
    EXPECT_EQ(context.currentFieldType(), kSFFloat);
}

TEST(FieldNames, ReportACorruptNodeStack) {
    VrmlParseContext context;
    testing::internal::CaptureStdout();
    context.fieldName("size");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "ERROR: Node stack corrupted at line 0\n");
}

TEST(FieldNames, ResolveAnInstancesFieldByItsDeclaredKind) {
    VrmlParseContext context;
    auto instance = std::make_unique<ProtoDefinition>();
    // The declared kind 55 resolves to kSFFloat. A name the instance does not declare sets the
    // type to 0, unlike an unknown field of a built-in node, which keeps the former type.
    instance->interface().insert("radius", std::string("0.5"), 55);
    context.prototypeInstances().push_back(std::move(instance));
    context.nodeTypes().push_back(ePrototypeInstance);
    context.fieldName("RADIUS");
    EXPECT_EQ(context.currentFieldType(), kSFFloat);
    context.fieldName("other");
    EXPECT_EQ(context.currentFieldType(), 0);
}

// A declared prototype opened as an instance, as the walker opens one.
void openInstance(VrmlParseContext& context, const char* declaration, const char* type) {
    // ASSERT macros need a function returning void, and a failure here leaves just this helper;
    // the calling test runs on.
    ASSERT_EQ(parseInto(context, declaration), 0);
    context.beginNode(type);
    ASSERT_EQ(context.nodeTypes().back(), ePrototypeInstance);
}

// The value an instance's field holds, as IS in the body finds it.
std::string instanceValue(VrmlParseContext& context, const char* field) {
    const NodeDictionary::Entry* entry =
        context.prototypeInstances().back()->interface().find(field);
    // The marker keeps a field that is undeclared or holds no text apart from one whose text is
    // empty.
    return entry && entry->text() ? *entry->text() : "<none>";
}

// A value as the lexer leaves it for the field, then the field's end.
void giveValue(VrmlParseContext& context, const char* field, const char* value) {
    // The name comes first because fieldDone goes by the type that fieldName has set. fieldDone
    // ends the field and resets that type to 0.
    context.fieldName(field);
    context.value().assign(value);
    context.fieldDone(field);
}

struct InstanceValueCase {
    const char* declaration;
    const char* field;
    const char* value;
};

class InstanceValues : public testing::TestWithParam<InstanceValueCase> {};

// The value is compared as text, so the double space in "1 2 3  4 5 6" must survive: the instance
// stores what it was given without reformatting it.
TEST_P(InstanceValues, WinOverTheDeclaredDefault) {
    VrmlParseContext context;
    openInstance(context, GetParam().declaration, "P");
    giveValue(context, GetParam().field, GetParam().value);
    EXPECT_EQ(instanceValue(context, GetParam().field), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    FieldKinds, InstanceValues,
    testing::Values(InstanceValueCase{"PROTO P [ field SFFloat r 1 ] { }", "r", "2.5"},
                    InstanceValueCase{"PROTO P [ field SFVec3f size 1 1 1 ] { }", "size", "3 3 3"},
                    InstanceValueCase{"PROTO P [ exposedField MFVec3f pts [ 0 0 0 ] ] { }", "pts",
                                      "1 2 3  4 5 6"},
                    InstanceValueCase{"PROTO P [ field SFColor tint 1 0 0 ] { }", "tint",
                                      "0 0 1"}));

// Follows a value all the way: from the instance's field pts, through IS, into a real coordinate
// node. Six numbers make two points; a count of 1 would mean that the default had been used.
TEST(InstanceFields, ReachTheBodysNodeThroughIs) {
    VrmlParseContext context;
    openInstance(context, "PROTO P [ field MFVec3f pts [ 0 0 0 ] ] { }", "P");
    giveValue(context, "pts", "1 2 3  4 5 6");
    CCoordinateNode points;
    context.nodes().push_back(&points);
    context.nodeTypes().push_back(eCoordinate);
    context.fieldIs("point", "pts");
    EXPECT_EQ(points.count(), 2);
}

// Giving r a value must not touch its neighbour, so tint still reads "1 0 0" from the declaration.
TEST(InstanceFields, LeaveTheDefaultOfAFieldNotNamed) {
    VrmlParseContext context;
    openInstance(context, "PROTO P [ field SFFloat r 1 field SFColor tint 1 0 0 ] { }", "P");
    giveValue(context, "r", "4");
    EXPECT_EQ(instanceValue(context, "tint"), "1 0 0");
}

// The type becomes 0 for the undeclared name, and fieldDone then has nowhere to put the value. It
// must neither add a new entry to the instance nor overwrite r.
TEST(InstanceFields, OfAnUndeclaredFieldAreDroppedWithoutAMessage) {
    VrmlParseContext context;
    openInstance(context, "PROTO P [ field SFFloat r 1 ] { }", "P");
    testing::internal::CaptureStdout();
    giveValue(context, "colour", "0 1 0");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(context.currentFieldType(), 0);
    EXPECT_EQ(instanceValue(context, "colour"), "<none>");
    EXPECT_EQ(instanceValue(context, "r"), "1");
}

// Two instances are open at once here. IS in the outer body must read from the outer one although
// the inner one, which receives the value, is on top of the stack.
TEST(InstanceFields, PassAnOuterInstancesValueToAnInnerInstanceThroughIs) {
    VrmlParseContext context;
    ASSERT_EQ(parseInto(context, "PROTO Inner [ field SFVec3f s 1 1 1 field SFNode n NULL ] { }"),
              0);
    openInstance(context, "PROTO Outer [ field SFVec3f size 1 1 1 field SFNode look NULL ] { }",
                 "Outer");
    giveValue(context, "size", "3 3 3");
    // A node value is kept as source text. It is inserted directly, and the lookup by name then
    // finds it instead of the declared NULL.
    context.prototypeInstances().back()->interface().insert(
        "look", std::string("Material { diffuseColor 0 1 0 }"), kSFNode);
    // The outer instance's body opens the inner one.
    context.beginNode("Inner");
    context.fieldIs("s", "size");
    context.fieldIs("n", "look");
    EXPECT_EQ(instanceValue(context, "s"), "3 3 3");
    EXPECT_EQ(instanceValue(context, "n"), "Material { diffuseColor 0 1 0 }");
    // Closing the inner node takes its instance off the stack, so the next lookup sees the outer
    // one again, with its own value unchanged.
    context.endNode();
    EXPECT_EQ(instanceValue(context, "size"), "3 3 3");
}

// 3000 repeats of the 7 characters "1 2 3, " make 21000 characters of points, so the body has to
// be gathered across refills of the buffer. The recorded text keeps its spacing and commas and
// ends with an added newline.
TEST(InstanceFields, ABodyLongerThanTheScannersBufferIsRecordedWhole) {
    VrmlParseContext context;
    std::string points;
    for (int i = 0; i < 3000; ++i)
        points += "1 2 3, ";
    const std::string body =
        "Shape { geometry PointSet { coord Coordinate { point [ " + points + "] } } }";
    std::string output;
    EXPECT_EQ(parseInto(context, ("PROTO Cloud [ ] { " + body + " } Group { }").c_str(), &output),
              0);
    EXPECT_EQ(output, "");
    const NodeDictionary::Entry* cloud = context.prototypes().find("Cloud");
    ASSERT_NE(cloud, nullptr);
    EXPECT_EQ(cloud->proto()->body().text(), body + "\n");
}

TEST(FieldDone, HandsTheValueToTheNodeOnTop) {
    VrmlParseContext context;
    // A function rather than a stored pointer, because the second parse opens a new Shape and the
    // coordinate node has to be looked up again.
    const auto points = [&context] { return context.currentShape().geometry()->coordinate(); };
    std::string output;
    EXPECT_EQ(parseInto(context,
                        "Shape { geometry IndexedFaceSet { coord Coordinate { point [ 1 2 3, 4 5 "
                        "6 ] } } }",
                        &output),
              0);
    ASSERT_NE(points(), nullptr);
    EXPECT_EQ(points()->count(), 2);
    // A list field also accepts a single value without brackets, here one point of three numbers.
    EXPECT_EQ(parseInto(context,
                        "Shape { geometry IndexedFaceSet { coord Coordinate { point 7 8 9 } } }",
                        &output),
              0);
    ASSERT_NE(points(), nullptr);
    EXPECT_EQ(points()->count(), 1);
    EXPECT_EQ(points()->values(), (std::vector<float>{7, 8, 9}));
}

// Neither an empty list nor NULL clears what the node holds: the point set at the start is still
// there after both. The field is closed all the same, so its type is back to 0.
TEST(FieldDone, DeliversNothingForAnEmptyListOrNull) {
    VrmlParseContext context;
    CCoordinateNode points;
    points.setField("point", "1 2 3");
    context.nodes().push_back(&points);
    EXPECT_EQ(parseInto(context, "Coordinate { point [ ] }"), 0);
    EXPECT_EQ(points.count(), 1);
    context.nodeTypes().push_back(eCoordinate);
    context.fieldName("point");
    context.nullValue();
    context.fieldDone("point");
    EXPECT_EQ(points.count(), 1);
    EXPECT_EQ(context.currentFieldType(), 0);
}

// The first fieldDone delivers one point and ends the field. The second has no fieldName before
// it, so the six numbers are dropped and the count stays 1 instead of becoming 2.
TEST(FieldDone, DoesNothingWithoutAFieldName) {
    VrmlParseContext context;
    CCoordinateNode points;
    context.nodes().push_back(&points);
    context.value().assign("1 2 3");
    context.nodeTypes().push_back(eCoordinate);
    context.fieldName("point");
    context.fieldDone("point");
    EXPECT_EQ(points.count(), 1);
    context.value().assign("1 2 3 4 5 6");
    context.fieldDone("point");
    EXPECT_EQ(points.count(), 1);
}

// Six numbers give two colours. A name the instance does not have leaves the node as it was, so
// the count is still 2 after the second call.
TEST(FieldIs, TakesTheInstancesValueForTheNodeOnTop) {
    VrmlParseContext context;
    CColorNode colors;
    context.nodes().push_back(&colors);
    auto instance = std::make_unique<ProtoDefinition>();
    instance->interface().insert("tint", std::string("1 0 0 0 1 0"), 69);
    context.prototypeInstances().push_back(std::move(instance));
    context.fieldIs("color", "tint");
    EXPECT_EQ(colors.count(), 2);
    context.fieldIs("color", "missing");
    EXPECT_EQ(colors.count(), 2);
}

// A node value is source text, so fieldIs parses it on the spot with a scanner of its own, inside
// the Shape and IndexedFaceSet already open. Afterwards the scanner stack is empty and the current
// scanner is again the null it was before the call.
TEST(FieldIs, ParsesANodeValueInPlace) {
    VrmlParseContext context;
    context.beginNode("Shape");
    context.beginNode("IndexedFaceSet");
    auto instance = std::make_unique<ProtoDefinition>();
    instance->interface().insert("where", std::string("Coordinate { point [ 1 2 3 ] }"), 62);
    context.prototypeInstances().push_back(std::move(instance));
    context.fieldIs("coord", "where");
    const CCoordinateNode* points = context.currentShape().geometry()->coordinate();
    ASSERT_NE(points, nullptr);
    EXPECT_EQ(points->count(), 1);
    EXPECT_TRUE(context.scannerStack().empty());
    EXPECT_EQ(context.currentScanner(), nullptr);
}

TEST(FieldIs, RefusesANodeValueThatLinksToItself) {
    VrmlParseContext context;
    auto instance = std::make_unique<ProtoDefinition>();
    // Each level would link twice: without the check the parses would double at every level.
    instance->interface().insert("n", std::string("Group { children IS n children IS n }"), 63);
    context.prototypeInstances().push_back(std::move(instance));
    testing::internal::CaptureStdout();
    // The text of n is parsed once. Both links inside it are refused with one message each and the
    // parse goes on after the first, hence exactly two messages.
    context.fieldIs("children", "n");
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_EQ(output, "ERROR: The node of field children refers to itself at line 1\n"
                      "ERROR: The node of field children refers to itself at line 1\n");
    EXPECT_TRUE(context.scannerStack().empty());
}

// A context whose instances each link to a deeper one's node text, all texts different.
TEST(FieldIs, StopsNodeValuesThatNestTooDeep) {
    VrmlParseContext context;
    auto instance = std::make_unique<ProtoDefinition>();
    // Every text differs, so the check for self reference cannot end the chain. It would run out
    // by itself at n40, which is not inserted, so the message proves that the depth limit acts
    // before that.
    for (int level = 0; level < 40; ++level)
        instance->interface().insert("n" + std::to_string(level),
                                     "Group { children IS n" + std::to_string(level + 1) + " }",
                                     63);
    context.prototypeInstances().push_back(std::move(instance));
    testing::internal::CaptureStdout();
    context.fieldIs("children", "n0");
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_NE(output.find("ERROR: Node texts nested too deep at line"), std::string::npos);
    EXPECT_TRUE(context.scannerStack().empty());
}

TEST(FieldIs, LeavesTheOpenNodesAsTheyWereAfterABrokenNodeValue) {
    VrmlParseContext context;
    context.beginNode("Shape");
    auto instance = std::make_unique<ProtoDefinition>();
    // The text breaks off with several braces open, so no closing brace takes its nodes off the
    // stack. fieldIs has to cut nodeTypes back to the Shape that was open before it.
    instance->interface().insert("g", std::string("Transform { children [ Box { size 1"), 62);
    context.prototypeInstances().push_back(std::move(instance));
    testing::internal::CaptureStdout();
    context.fieldIs("geometry", "g");
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "VRML ERROR: Box node outside shape node at line 1\n\nParse Error: Syntax error\n");
    ASSERT_EQ(context.nodeTypes().size(), 1u);
    EXPECT_EQ(context.nodeTypes().back(), eShape);
}

TEST(FieldIs, LeavesNoNodeOfABrokenNodeValueOnTheNodeStack) {
    VrmlParseContext context;
    context.beginNode("Shape");
    // The depth is taken after Shape is opened, so the check holds whatever Shape itself adds. An
    // entry left behind by the broken text would receive values meant for the outer node.
    const std::size_t open = context.nodes().size();
    auto instance = std::make_unique<ProtoDefinition>();
    instance->interface().insert("g", std::string("IndexedFaceSet { coord Coordinate { point"), 62);
    context.prototypeInstances().push_back(std::move(instance));
    testing::internal::CaptureStdout();
    context.fieldIs("geometry", "g");
    // The messages do not matter here, but the call is needed to end the capture.
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(context.nodes().size(), open);
    ASSERT_EQ(context.nodeTypes().size(), 1u);
    EXPECT_EQ(context.nodeTypes().back(), eShape);
}

// Above the large-input size a node text is still parsed from memory: it names no file to read
// or to delete, even when it holds ".wrl".
TEST(FieldIs, ParsesANodeValueFromMemoryInALargeInput) {
    const TempFolder folder;
    const std::string victim = (folder / "kept.wrl").string();
    TempFolder::write(folder / "kept.wrl", "#VRML V2.0 utf8\n");
    VrmlParseContext::setLargeInputMode(true);
    VrmlParseContext context;
    context.beginNode("Shape");
    context.beginNode("IndexedFaceSet");
    auto instance = std::make_unique<ProtoDefinition>();
    // The path stands after a #, so it is a comment to the lexer and the point before it is still
    // read. The second text is the bare path, which yields no node and leaves the coordinate in
    // place.
    instance->interface().insert("where", "Coordinate { point [ 1 2 3 ] } # " + victim, 62);
    instance->interface().insert("file", victim, 62);
    context.prototypeInstances().push_back(std::move(instance));
    testing::internal::CaptureStdout();
    context.fieldIs("coord", "where");
    context.fieldIs("coord", "file");
    testing::internal::GetCapturedStdout();
    // The mode is static and outlives this context. It is reset before the first ASSERT, which
    // could leave the test early and pass the mode on to later tests.
    VrmlParseContext::setLargeInputMode(false);
    const CCoordinateNode* points = context.currentShape().geometry()->coordinate();
    ASSERT_NE(points, nullptr);
    EXPECT_EQ(points->count(), 1);
    EXPECT_TRUE(std::filesystem::exists(victim));
}

// The syntax error comes inside the default value of a node field, before the declaration is
// finished, so the flag has to be restored on the error path too.
TEST(Parser, RestoresTheTypeWordFlagAfterADeclarationCutShort) {
    VrmlParseContext context;
    EXPECT_EQ(parseInto(context, "PROTO P [ exposedField SFNode n Box { size ] } ] { }"), 1);
    EXPECT_FALSE(context.typeWordFlag());
}

// A script's begin and end must balance on nodeTypes. One removal too many would close the Group,
// one too few would leave the script's type on top.
TEST(NodeTypes, ScriptInsideAGroupLeavesTheGroupOnTop) {
    VrmlParseContext context;
    context.beginNode("Group");
    context.beginScript();
    context.endScript();
    ASSERT_EQ(context.nodeTypes().size(), 1u);
    EXPECT_EQ(context.nodeTypes().back(), eGroup);
}

// An unknown node still takes a place on nodeTypes. Without it, the closing brace of Gizmo would
// remove its parent, and the fields that follow would be looked up in the wrong node.
TEST(NodeTypes, AnUnknownNodeClosesWithoutItsParent) {
    VrmlParseContext context;
    std::string output;
    EXPECT_EQ(parseInto(context, "Group { children [ Gizmo { } ] }", &output), 0);
    EXPECT_TRUE(context.nodeTypes().empty());
    context.beginNode("Transform");
    context.beginNode("Gizmo");
    context.endNode();
    ASSERT_EQ(context.nodeTypes().size(), 1u);
    EXPECT_EQ(context.nodeTypes().back(), eTransform);
}

TEST(NodeTypes, APrototypeInstanceLivesUntilItsNodeCloses) {
    VrmlParseContext context;
    EXPECT_EQ(parseInto(context, "PROTO Wheel [ field SFFloat r 1 ] { }"), 0);
    EXPECT_FALSE(context.declaringPrototype());
    // The prototype is found although the case differs from its declaration. Opening it puts an
    // instance on the stack, which endNode removes together with the type.
    context.beginNode("wheel");
    ASSERT_EQ(context.prototypeInstances().size(), 1u);
    EXPECT_EQ(context.nodeTypes().back(), ePrototypeInstance);
    context.endNode();
    EXPECT_TRUE(context.prototypeInstances().empty());
    EXPECT_EQ(context.lastClosedType(), ePrototypeInstance);
}

// The refused Shape must not replace the one being read: the outer IndexedFaceSet stays and its
// coordIndex is still parsed. Its coord field got no coordinate node, which explains the second
// message.
TEST(NodeTypes, AShapeInsideAnOpenShapeIsRefusedAndTheOuterOneReadOn) {
    VrmlParseContext context;
    std::string output;
    EXPECT_EQ(parseInto(context,
                        "Shape { geometry IndexedFaceSet { coord Shape { } coordIndex [ 0 1 2 ] "
                        "} }",
                        &output),
              0);
    EXPECT_EQ(output, "VRML ERROR: Shape node inside shape node at line 1\n"
                      "ERROR: IndexedFaceSet: pCoord is NULL\n");
    ASSERT_NE(context.currentShape().geometry(), nullptr);
    EXPECT_EQ(context.currentShape().geometry()->nodeType(), eIndexedFaceSet);
    EXPECT_TRUE(context.nodeTypes().empty());
}

// An undefined name is reported but is no syntax error, so the result is 0. The Shape then closes
// without geometry and gives its own warning.
TEST(DefAndUse, ReportAUseOfAnUndefinedName) {
    VrmlParseContext context;
    std::string output;
    EXPECT_EQ(parseInto(context, "Shape { appearance USE Missing }", &output), 0);
    EXPECT_EQ(output, "ERROR: DEF Node Missing is reffed but not defined\n"
                      "WARNING: Shape node with no geometry at line 1. This node will be "
                      "ignored.\n");
    // An entry holding std::monostate carries a type but no object, and that is enough for USE to
    // find the name without a message.
    context.definitions().insert("Font", std::monostate{}, eFontStyle);
    EXPECT_EQ(parseInto(context, "Text { fontStyle USE Font }", &output), 0);
    EXPECT_EQ(output, "");
}

TEST(DefAndUse, KeepTheDefNameWithThePrefixUntilTheNextNode) {
    VrmlParseContext context("part.wrl");
    EXPECT_EQ(context.namePrefix(), "part.wrl");
    context.defineName("Wheel");
    EXPECT_EQ(context.defName(), "part.wrlWheel");
    // The prefix and the name together are cut to 255 characters: 8 + 300 would be 308.
    context.defineName(std::string(300, 'x'));
    EXPECT_EQ(context.defName().size(), 255u);
    context.beginNode("Group");
    EXPECT_EQ(context.defName(), "");
}

TEST(Messages, CarryTheLineOfTheTopLevelScanner) {
    VrmlParseContext context;
    yy_scan_buffer scanner(context, "Background {\n\n skyColor ] }");
    context.setTopLevelScanner(&scanner);
    context.setCurrentScanner(&scanner);
    testing::internal::CaptureStdout();
    VrmlParser(context).parse(&scanner);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Found ] before [ in MFField. at line 3\n");
}

} // namespace
} // namespace meshvert
