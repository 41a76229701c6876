// The toolkit's simplification helpers: copying a scene for a simplifier to work on, copying a
// node's attributes and properties, and sample directions spread over the unit sphere.
#pragma once

#include "platform/jt/JtBasePtrPropAtom.h"
#include "platform/jt/JtNode.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Jt {

// The key under which a copied shape points (JtBasePtrPropAtom) to the shape it was copied from.
JT_API const JtRef<JtStringPropAtom>& jtPropOrig();

// Fills the target with a copy of what lies below the input: the input's children, copied
// deeply, a node met twice copied once. A node whose traversal mask lacks one of the mask's bits
// is left out (mask 0 leaves out nothing); of a range LOD only the level lod (the coarsest when
// it has fewer) is copied, all of them for a negative lod; without keepPolylines line-strip sets
// are left out. Every copied shape points to its input shape under jtPropOrig(). False when the
// input has children and the target is no group.
JT_API bool cloneLG(const JtNode& input, JtNode& target, std::uint32_t travMask, int lod,
                    bool keepPolylines);

// Copies of the source's attributes (those the target lacks of the same type are appended) and
// its properties onto the target.
JT_API bool copyAttrProps(const JtNode& source, JtNode& target);

// Unit vectors spread evenly over the sphere: the six axis directions at level 0, and more with
// every level (a subdivided octahedron: 6, 18, 66, 258, ... points). Levels below 0 count as 0,
// above 6 as 6.
JT_API std::vector<std::array<float, 3>> tessellateSphere(int level);

} // namespace Jt
