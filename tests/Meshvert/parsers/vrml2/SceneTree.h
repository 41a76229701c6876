// The JT tree the VRML 2.0 reader builds, as text for the tests to compare.
#pragma once

#include <string>

class MshkHierarchy;

namespace meshvert::test {

// One line a node, "name [kind]", its children indented; parts list their shapes with
// primitive and vertex counts. Generated names carry process-wide counters; the tree shows them
// as "#".
std::string treeOf(MshkHierarchy& root);

} // namespace meshvert::test
