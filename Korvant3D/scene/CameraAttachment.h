// A view's camera riding on an object: a child "CameraObject" of the object carries it, so that
// the camera moves with the object (a vehicle, a worker) and with any placement the carrier is
// given. The carrier goes when the attachment ends; an object deleted meanwhile takes its
// carrier along, and the attachment then carries nothing.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "Korvant3D/model/GenObjLink.h"
#include "Korvant3D/scene/VectorOperations.h"

class GraphObject;

class KORVANT_3D_API CameraAttachment {
public:
    static constexpr const char* carrierName = "CameraObject";

    explicit CameraAttachment(GraphObject& object);
    ~CameraAttachment();
    CameraAttachment(const CameraAttachment&) = delete;
    CameraAttachment& operator=(const CameraAttachment&) = delete;

    // Null once the carrier is gone.
    GraphObject* carrier() const { return carrier_.object(); }
    // The carrier's placement in the shown object's frame, as camera matrix (its x axis looks
    // ahead, z up); false once the carrier is gone.
    bool cameraMatrix(GraphObject* shown, Matrix4d& matrix) const;

private:
    GenObjLink<GraphObject> carrier_;
};
