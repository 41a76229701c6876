// What a call site's lookup of a name among the children of a base object found, and under which
// child index stamp: the answer holds for the same base while the stamp is current (see
// CallSiteCache). A fused call keeps one of its own in the code it belongs to (ByteCode).
#pragma once

#include <cstdint>

class CallShape;
class MethodCore;
class NwObj;

struct CallAnswer {
    struct Found {
        NwObj* child;       // null for none
        MethodCore* method; // the child's core when the child is a method object, else null
    };

    const NwObj* base = nullptr;
    // Stamps start at 1: an answer never found holds for no base.
    std::uint64_t stamp = 0;
    Found found{nullptr, nullptr};
    // The found core's shape, which a plain call with the site's argument count found fitting
    // under the shape stamp kept here: it fits while that stamp is current (CallShape::fitStamp).
    // A new answer has none.
    const CallShape* shape = nullptr;
    std::uint64_t shapeStamp = 0;
};
