#pragma once

#include "Meshvert/parsers/vrml2/IFS.h"
#include "Meshvert/parsers/vrml2/ILS.h"

#include <vector>

namespace meshvert {

// Collected face and line sets, with the number of Shapes that gave them.
struct GroupBaseIFS {
    std::vector<IFS> faces;
    std::vector<ILS> lines;
    int faceSetCount = 0;
    int lineSetCount = 0;
};

} // namespace meshvert
