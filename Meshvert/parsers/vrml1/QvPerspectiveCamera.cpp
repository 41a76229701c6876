/*
 * Builds a perspective camera from six single-value fields, placed at (0, 0, 1) and unturned by
 * default.
 */
#include "Meshvert/parsers/vrml1/QvPerspectiveCamera.h"

namespace meshvert {

QvFieldTable QvPerspectiveCamera::classFields_;

QvPerspectiveCamera::QvPerspectiveCamera() : QvNode(QvNodeType::PerspectiveCamera, true) {
    setUpFields(classFields_, {{"position", position},
                               {"orientation", orientation},
                               {"focalDistance", focalDistance},
                               {"heightAngle", heightAngle},
                               {"nearDistance", nearDistance},
                               {"farDistance", farDistance}});
    position.values = {0.0f, 0.0f, 1.0f};
    orientation.values = {0.0f, 0.0f, 1.0f, 0.0f};
    focalDistance.values = {5.0f};
    // An angle in radians, a quarter of pi or 45 degrees; the orthographic camera has a length of
    // 2 here instead.
    heightAngle.values = {0.7853982f};
    nearDistance.values = {-1.0f};
    farDistance.values = {-1.0f};
}

} // namespace meshvert
