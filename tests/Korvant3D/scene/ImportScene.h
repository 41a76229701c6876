// JT files for the import tests: an assembly of two named parts with a triangle each.
#pragma once

#include "platform/jt/JtFileWriter.h"
#include "platform/jt/JtHierarchy.h"
#include "platform/jt/JtProperty.h"
#include "platform/jt/JtShape.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

// The name is an ordinary string property stored under the toolkit's name key.
inline void nameJtNode(JtPropBase& object, const char* text) {
    object.addProp(Jt::jtPropName(), JtRef<JtPropAtom>(new JtStringPropAtom(JtString(text))));
}

// A part holding one triangle from (x, 0, 0) to (x + 1, 2, 3).
inline JtRef<JtPartNode> trianglePart(const char* name, float x) {
    JtRef<JtPartNode> part(new JtPartNode);
    nameJtNode(*part, name);
    JtRef<JtTriStripSet> set(new JtTriStripSet);
    // The mesh takes changes only with this write key, which is passed to every call that adds to
    // it.
    auto writing = set->mesh().lockWrite();
    set->mesh().addVertex(writing, {{x, 0, 0}, {0, 0, 1}, 0, {0, 0}});
    set->mesh().addVertex(writing, {{x + 1, 0, 0}, {0, 0, 1}, 0, {1, 0}});
    set->mesh().addVertex(writing, {{x, 2, 3}, {0, 0, 1}, 0, {0, 1}});
    // A strip of three indices is a single triangle.
    const std::int32_t strip[] = {0, 1, 2};
    set->mesh().addPrimitive(writing, strip);
    part->addShape(set, 0);
    return part;
}

// The frame spans x from 0 to 1 and the ram from 4 to 5, so the two parts can be told apart by
// position as well as by name.
inline JtRef<JtAssemblyNode> twoPartAssembly() {
    JtRef<JtAssemblyNode> root(new JtAssemblyNode);
    nameJtNode(*root, "press");
    root->appendChild(trianglePart("frame", 0));
    root->appendChild(trianglePart("ram", 4));
    return root;
}

// A failed ASSERT_TRUE returns from this helper only. The calling test goes on unless it checks
// for the failure itself.
inline void writeJtFile(const JtNode& root, const std::filesystem::path& path) {
    std::string error;
    ASSERT_TRUE(JtFileWriter::writeFile(root, {}, path.string(), error)) << error;
}
