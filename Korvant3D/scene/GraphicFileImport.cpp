/*
 * Turns a JT file into one group of scene nodes and hangs it under an object node. The file's tree
 * is copied node by node into a new group, which is then named and marked as an obstacle; the
 * object node is touched only after all of this has succeeded. A null result is the sign of
 * failure, while the error text is filled just for a file of an unsupported format version.
 */
#include "Korvant3D/scene/GraphicFileImport.h"

#include "Korvant3D/scene/GraphicGroups.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/NodeNames.h"
#include "Korvant3D/scene/NodePropertyKeys.h"
#include "platform/jt/JtFileReader.h"
#include "platform/jt/JtHierarchy.h"
#include "platform/jt/JtProperty.h"

#include <filesystem>

namespace {

// Looks at this one node and not below it: a group whose children are all empty groups still
// counts as holding something.
bool holdsNothing(const JtNode& node) {
    if (node.isA(JtGroup::classType()))
        return static_cast<const JtGroup&>(node).numChildren() == 0;
    if (node.isA(JtInstanceNode::classType()))
        return static_cast<const JtInstanceNode&>(node).original() == nullptr;
    return false;
}

// The engine's own groups become plain toolkit groups with their name and attributes; any
// other node is cloned, a group without the children it would share.
JtRef<JtNode> copyWithoutChildren(const JtNode& source) {
    // Asked before the general case, so that an engine group does not go through jtClone as a
    // whole; its attributes are cloned here and the caller sets the name.
    if (source.isA(KvGroup::classType())) {
        JtRef<JtGroup> copy(new JtGroup);
        for (int i = 0; i < source.numAttributes(); ++i)
            copy->appendAttribute(jtClone(*source.attribute(i)));
        return copy;
    }
    JtRef<JtNode> copy = jtClone(source);
    if (copy->isA(JtGroup::classType()))
        static_cast<JtGroup&>(*copy).removeAllChildren();
    return copy;
}

// Exporters name assembly members "part.1:"; the name is what stands before the first dot.
JtString importedName(const JtString& name) {
    // "part.1:" ends in a colon and has its dot at index 4, so substr(0, 4) gives "part"; "part.1"
    // without the colon and "part:" without a dot stay as they are.
    const std::u16string& text = name.text();
    if (text.empty() || text.back() != u':')
        return name;
    const std::size_t dot = text.find(u'.');
    return dot == std::u16string::npos ? name : JtString(text.substr(0, dot));
}

// What the user is told of a file of another format version; nothing for other failures.
std::string versionProblemText(std::int32_t code) {
    if (code == JtFileReader::versionTooOld)
        return "Importing the graphic file failed. The Jt version is too old.";
    if (code != JtFileReader::versionTooNew)
        return {};
    const auto [major, minor] = JtFileReader::supportedVersion();
    return "Importing the graphic file failed. The Jt version is too new, the maximally "
           "supported version is " +
           std::to_string(major) + "." + std::to_string(minor) + ".";
}

} // namespace

JtRef<JtGroup> GraphicFileImport::importGraphicFile(KvObject& node, const std::string& path,
                                                    const JtString& groupName, std::string& error) {
    JtRef<JtGroup> group = readGraphicFile(path, error);
    if (!group)
        return nullptr;
    // When no graphic group can be had or it refuses the child, the result is null and the error
    // text stays empty from the successful read.
    KvGraphic* target = getOrCreateGraphicGroup(node, groupName);
    if (!target || !target->appendChild(group))
        return nullptr;
    return group;
}

JtRef<JtGroup> GraphicFileImport::readGraphicFile(const std::string& path, std::string& error) {
    error.clear();
    JtFileContents contents;
    std::string readError;
    std::int32_t code = 0;
    if (!JtFileReader::readFile(path, contents, readError, code)) {
        error = versionProblemText(code);
        return nullptr;
    }
    if (!contents.root || !contents.root->isA(JtGroup::classType()))
        return nullptr;
    auto* root = static_cast<JtGroup*>(contents.root.get());
    if (root->numChildren() == 0)
        return nullptr;
    // A single child takes the root's place.
    JtNode* imported = root->numChildren() == 1 ? root->child(0) : root;

    // The root itself is not copied: what lies below it goes into a fresh group, so the root's
    // name and attributes do not come along.
    JtRef<JtGroup> group(new JtGroup);
    if (imported == root)
        for (int i = 0; i < root->numChildren(); ++i)
            copyImportedNodeTree(*root->child(i), *group);
    else
        copyImportedNodeTree(*imported, *group);
    if (group->numChildren() == 0)
        return nullptr;

    // A bare file name gives no name: only a path says which file it was.
    const std::filesystem::path file(path);
    // "parts/hall.jt" names the group "hall", while "hall.jt" leaves it unnamed.
    if (file.has_parent_path())
        setJtNodeName(*group, JtString::fromUtf8(file.stem().string()));
    setObstacleClass(*group, 1);
    return group;
}

void GraphicFileImport::copyImportedNodeTree(const JtNode& source, JtGroup& target) {
    if (holdsNothing(source))
        return;
    JtRef<JtNode> copy = copyWithoutChildren(source);
    setJtNodeName(*copy, importedName(getJtNodeName(source)));
    target.appendChild(copy);
    if (!source.isA(JtGroup::classType()))
        return;
    const auto& group = static_cast<const JtGroup&>(source);
    // The cast holds because copyWithoutChildren gives a group for every group, and gives it
    // empty, so no child arrives twice.
    for (int i = 0; i < group.numChildren(); ++i)
        copyImportedNodeTree(*group.child(i), static_cast<JtGroup&>(*copy));
}
