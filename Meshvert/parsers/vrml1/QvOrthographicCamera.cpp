/*
 * Builds a parallel camera from six single-value fields, each given a default after it is tied to
 * the class's table.
 */
#include "Meshvert/parsers/vrml1/QvOrthographicCamera.h"

namespace meshvert {

QvFieldTable QvOrthographicCamera::classFields_;

QvOrthographicCamera::QvOrthographicCamera() : QvNode(QvNodeType::OrthographicCamera, true) {
    setUpFields(classFields_, {{"position", position},
                               {"orientation", orientation},
                               {"focalDistance", focalDistance},
                               {"height", height},
                               {"nearDistance", nearDistance},
                               {"farDistance", farDistance}});
    position.values = {0.0f, 0.0f, 1.0f};
    // An axis and an angle: the z axis with angle 0, hence no turn.
    orientation.values = {0.0f, 0.0f, 1.0f, 0.0f};
    focalDistance.values = {5.0f};
    height.values = {2.0f};
    // Both distances start at -1, which is not a distance in front of the camera.
    nearDistance.values = {-1.0f};
    farDistance.values = {-1.0f};
}

} // namespace meshvert
