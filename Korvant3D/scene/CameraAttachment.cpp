/*
 * Creates a named child under the object and holds it only through a link, so each use first asks
 * whether the carrier still exists.
 */
#include "Korvant3D/scene/CameraAttachment.h"

#include "Korvant3D/model/GraphObject.h"

CameraAttachment::CameraAttachment(GraphObject& object)
    : carrier_([&object] {
          GraphObject* carrier = GraphObject::createGraphObject(&object, nullptr, 4);
          carrier->setName(carrierName);
          return carrier;
      }()) {}

CameraAttachment::~CameraAttachment() {
    // The link gives null when the carrier has already gone with its object, so it is not deleted
    // a second time.
    if (GraphObject* carrier = carrier_.object())
        carrier->deleteObject();
}

bool CameraAttachment::cameraMatrix(GraphObject* shown, Matrix4d& matrix) const {
    GraphObject* carrier = carrier_.object();
    if (!carrier)
        return false;
    if (shown)
        carrier->getMatrixRelativeTo(shown, matrix);
    else
        carrier->getWorldMatrix(matrix);
    return true;
}
