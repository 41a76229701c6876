/*
 * Moves collected polylines in place; their colours are left as they are.
 */
#include "Meshvert/parsers/vrml2/ILS.h"

namespace meshvert {

void ILS::moveByMatrix(const Matrix4f& m) {
    for (LineRecord& record : records) {
        movePoints(record.vertices, m);
        turnDirections(record.normals, m);
    }
}

} // namespace meshvert
