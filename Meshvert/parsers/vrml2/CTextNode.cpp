/*
 * Resets a text node by releasing its owned nodes and name.
 */
#include "Meshvert/parsers/vrml2/CTextNode.h"

namespace meshvert {

void CTextNode::reset() {
    releaseOwnedNodes();
    name_.assign(kUnnamed);
}

} // namespace meshvert
