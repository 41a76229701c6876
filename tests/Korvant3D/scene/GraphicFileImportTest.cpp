/*
 * Checks the import of JT files into an object node. Most tests write a file into a temporary
 * folder, pass it to GraphicFileImport::importGraphicFile with an object that has only its default
 * graphic group, and look at the returned group, the error text and the node's children. A failed
 * import returns null and must leave the node as it was. The last test calls copyImportedNodeTree
 * on nodes in memory, without a file.
 */
#include "Korvant3D/scene/GraphicFileImport.h"

#include "Korvant3D/scene/GraphicGroups.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/NodeNames.h"
#include "Korvant3D/scene/NodePropertyKeys.h"
#include "tests/Korvant3D/scene/ImportScene.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// An object node with its default group only.
JtRef<KvObject> objectNode() {
    // The default group is the node's one child, so later checks that count one child show that
    // nothing was added.
    JtRef<KvObject> node(new KvObject);
    getOrCreateGraphicGroup(*node, JtString());
    return node;
}

std::string nameOf(const JtNode& node) {
    return getJtNodeName(node).toUtf8();
}

// Gives -1 when the property is missing or not an integer, so neither can be taken for a stored 1.
std::int32_t obstacleMark(const JtNode& node) {
    const JtPropAtom* mark = node.propValue(nodePropertyKey(NodeKey::ObstacleForWorker).get());
    return mark && mark->isA(JtInt32PropAtom::classType())
               ? static_cast<const JtInt32PropAtom*>(mark)->value()
               : -1;
}

TEST(GraphicFileImport, CopiesTheFilesPartsIntoANewGroupNamedAfterTheFile) {
    const TempFolder folder;
    writeJtFile(*twoPartAssembly(), folder / "press.jt");
    JtRef<KvObject> node = objectNode();
    std::string error;
    JtRef<JtGroup> imported =
        GraphicFileImport::importGraphicFile(*node, (folder / "press.jt").string(), u"Tool", error);
    ASSERT_NE(imported, nullptr);
    EXPECT_EQ(error, "");

    KvGraphic* tool = findGraphicGroup(*node, u"Tool");
    ASSERT_NE(tool, nullptr) << "the group is made when missing";
    ASSERT_EQ(tool->numChildren(), 1);
    EXPECT_EQ(tool->child(0), imported.get());
    EXPECT_EQ(nameOf(*imported), "press");
    EXPECT_EQ(obstacleMark(*imported), 1);
    ASSERT_EQ(imported->numChildren(), 2) << "the assembly's parts, not the assembly";
    EXPECT_EQ(nameOf(*imported->child(0)), "frame");
    EXPECT_EQ(nameOf(*imported->child(1)), "ram");
    ASSERT_TRUE(imported->child(1)->isA(JtPartNode::classType()));
    const auto& ram = static_cast<const JtPartNode&>(*imported->child(1));
    ASSERT_EQ(ram.numShapes(), 1);
    EXPECT_EQ(ram.bBox().min[0], 4);
    EXPECT_EQ(ram.bBox().max[2], 3);
    EXPECT_EQ(getDefaultGraphicGroup(*node)->numChildren(), 0);
}

TEST(GraphicFileImport, AFileNameWithoutFolderLeavesTheGroupUnnamed) {
    const TempFolder folder;
    writeJtFile(*twoPartAssembly(), folder / "press.jt");
    // The file is named without a folder, so it is found through the working directory, which
    // belongs to the whole process.
    const fs::path before = fs::current_path();
    fs::current_path(folder.path());
    JtRef<KvObject> node = objectNode();
    std::string error;
    JtRef<JtGroup> imported =
        GraphicFileImport::importGraphicFile(*node, "press.jt", JtString(), error);
    // This comes before the first ASSERT, which would leave the test at once and keep later tests
    // in the temporary folder.
    fs::current_path(before);
    ASSERT_NE(imported, nullptr);
    EXPECT_EQ(nameOf(*imported), "");
    EXPECT_EQ(obstacleMark(*imported), 1);
    EXPECT_EQ(getDefaultGraphicGroup(*node)->child(0), imported.get());
}

TEST(GraphicFileImport, ACorruptOrEmptyFileLeavesTheGraphicsAsTheyWere) {
    const TempFolder folder;
    writeJtFile(*twoPartAssembly(), folder / "whole.jt");
    const std::string whole = TempFolder::read(folder / "whole.jt");
    // Half a file breaks off inside the data, whereas empty.jt is a complete file whose assembly
    // has no children, and missing.jt is never written.
    TempFolder::write(folder / "cut.jt", whole.substr(0, whole.size() / 2));
    TempFolder::write(folder / "text.jt", "not a scene");
    writeJtFile(*JtRef<JtAssemblyNode>(new JtAssemblyNode), folder / "empty.jt");
    for (const char* name : {"cut.jt", "text.jt", "empty.jt", "missing.jt"}) {
        JtRef<KvObject> node = objectNode();
        // The preset text shows that the import clears the error rather than leaving it alone.
        std::string error = "old";
        EXPECT_EQ(
            GraphicFileImport::importGraphicFile(*node, (folder / name).string(), u"Tool", error),
            nullptr)
            << name;
        EXPECT_EQ(error, "") << "no text beyond the general failure";
        EXPECT_EQ(node->numChildren(), 1) << name << ": no group made";
        EXPECT_EQ(getDefaultGraphicGroup(*node)->numChildren(), 0) << name;
    }
}

TEST(GraphicFileImport, AFileOfAnotherVersionSaysWhichWayItDiffers) {
    const TempFolder folder;
    writeJtFile(*twoPartAssembly(), folder / "whole.jt");
    const std::string whole = TempFolder::read(folder / "whole.jt");
    // The version is one byte right after this signature, at index 11, as size() does not count
    // the literal's terminating zero.
    const std::size_t versionAt = std::string_view("KORVANT-JT\n").size();
    for (const auto& [version, text] :
         {std::pair{'\0', "Importing the graphic file failed. The Jt version is too old."},
          {'\5', "Importing the graphic file failed. The Jt version is too new, the maximally "
                 "supported version is 4.0."}}) {
        std::string bytes = whole;
        // Only this byte changes, so the version alone can be the reason for the refusal.
        bytes[versionAt] = version;
        TempFolder::write(folder / "other.jt", bytes);
        JtRef<KvObject> node = objectNode();
        std::string error;
        EXPECT_EQ(GraphicFileImport::importGraphicFile(*node, (folder / "other.jt").string(),
                                                       u"Tool", error),
                  nullptr);
        EXPECT_EQ(error, text);
        EXPECT_EQ(node->numChildren(), 1);
    }
}

TEST(GraphicFileImport, EmptyGroupsAndInstancesAreLeftOutAndExportedNamesShortened) {
    JtRef<JtAssemblyNode> source(new JtAssemblyNode);
    source->appendChild(JtRef<JtNode>(new JtGroup));
    // An instance without an original refers to no geometry and is to be left out, like the empty
    // group.
    source->appendChild(JtRef<JtNode>(new JtInstanceNode));
    JtRef<JtPartNode> part = trianglePart("bolt.1:", 0);
    source->appendChild(part);
    JtRef<JtInstanceNode> instance(new JtInstanceNode);
    instance->setOriginal(part);
    nameJtNode(*instance, "bolt:");
    source->appendChild(instance);

    JtRef<JtGroup> target(new JtGroup);
    // The source node itself is copied under the target, so the copied parts are one level further
    // down.
    GraphicFileImport::copyImportedNodeTree(*source, *target);
    ASSERT_EQ(target->numChildren(), 1);
    const auto* copy = static_cast<const JtGroup*>(target->child(0));
    EXPECT_NE(copy, source.get());
    ASSERT_EQ(copy->numChildren(), 2) << "the empty group and instance are not copied";
    // The name "bolt.1:" is cut at its dot, while "bolt:" has none and keeps even its colon.
    EXPECT_EQ(nameOf(*copy->child(0)), "bolt");
    EXPECT_EQ(nameOf(*copy->child(1)), "bolt:") << "a name without a dot stays";
    EXPECT_EQ(source->numChildren(), 4) << "the source keeps its children";
}

} // namespace
