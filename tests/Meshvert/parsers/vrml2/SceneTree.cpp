/*
 * Turns a toolkit tree into indented text by walking it depth first, with one way of printing for
 * assemblies, instances and parts. References handed out during the walk are given back once the
 * text is written. At the end the running numbers in generated names are masked, so that the text
 * does not depend on what ran earlier in the process.
 */
#include "tests/Meshvert/parsers/vrml2/SceneTree.h"

#include "platform/jt/JtShape.h"
#include "platform/mshk/MshkHierarchy.h"
#include "platform/mshk/MshkShape.h"

#include <regex>
#include <sstream>

namespace meshvert::test {

namespace {

void describe(MshkHierarchy& node, int depth, std::ostringstream& out) {
    out << std::string(2 * depth, ' ') << node.getName().toUtf8();
    // An assembly ends its own line before its children are written, each two spaces further in.
    if (auto* assembly = dynamic_cast<MshkAssembly*>(&node)) {
        out << " [assembly]\n";
        for (int i = 0; i < assembly->numChildren(); ++i) {
            MshkHierarchy* child = nullptr;
            assembly->getChild(i, child);
            describe(*child, depth + 1, out);
            child->unref();
        }
        return;
    }
    // An instance names its original but does not descend into it, so shared content is printed
    // once.
    if (auto* instance = dynamic_cast<MshkInstance*>(&node)) {
        MshkHierarchy* original = nullptr;
        instance->getOriginal(original);
        out << " [instance of " << (original ? original->getName().toUtf8() : "") << "]\n";
        if (original)
            original->unref();
        return;
    }
    // What is neither assembly nor instance must be a part; for another kind the reference cast
    // throws std::bad_cast.
    auto& part = dynamic_cast<MshkPart&>(node);
    out << " [part]";
    for (int i = 0; i < part.numShapes(); ++i) {
        MshkShape* shape = nullptr;
        int level = 0;
        part.getShape(i, shape, level);
        out << " " << shape->object().type()->name();
        // A strip set gets two brackets. JtTriStripSet(1/14)(1) has one strip of 14 vertices in
        // its mesh, then the primitive count the toolkit shape reports.
        if (auto* strips = dynamic_cast<JtTriStripSet*>(&shape->object()))
            out << "(" << strips->mesh().numPrimitives() << "/" << strips->mesh().numVertices()
                << ")";
        if (auto* vertexShape = dynamic_cast<MshkVertexShape*>(shape))
            out << "(" << vertexShape->numPrimitives() << ")";
        shape->unref();
    }
    out << "\n";
}

} // namespace

std::string treeOf(MshkHierarchy& root) {
    std::ostringstream out;
    describe(root, 0, out);
    // Box12 becomes Box#. The pattern is not tied to the start of a name, so a DEF name such as
    // MyBox3 would be masked too. Cone and PointSet are not listed; a test using them masks them
    // itself.
    static const std::regex counted("(Transform|Group|Box|Cylinder|Sphere|IndexedFaceSet|"
                                    "IndexedLineSet|Extrusion|SingleIFS |SingleILS )[0-9]+");
    return std::regex_replace(out.str(), counted, "$1#");
}

} // namespace meshvert::test
