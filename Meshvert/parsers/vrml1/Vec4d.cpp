/*
 * Reads an element by index; a negative index falls to default and gives x.
 */
#include "Meshvert/parsers/vrml1/Vec4d.h"

namespace meshvert {

double Vec4d::operator[](int index) const {
    switch (index) {
    case 1:
        return y;
    case 2:
        return z;
    case 3:
        return w;
    default:
        return x;
    }
}

} // namespace meshvert
