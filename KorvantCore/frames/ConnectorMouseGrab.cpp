/*
 * Ties a mouse grab to a connector through an object link, looked up at each use so that a deleted
 * connector shows as null.
 */
#include "KorvantCore/frames/ConnectorMouseGrab.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/frames/NwArc.h"

ConnectorMouseGrab::ConnectorMouseGrab(Network& frame, const FrameView& window, NwArc& connector)
    : FrameMouseGrab(frame, window), connector_(connector.getObjLink()) {}

ConnectorMouseGrab::~ConnectorMouseGrab() {
    // Gives back the link taken in the constructor.
    connector_->forgetIt();
}

NwArc* ConnectorMouseGrab::connector() const {
    OLObject* object = connector_->getOLObject();
    return object ? static_cast<NwArc*>(object) : nullptr;
}

bool ConnectorMouseGrab::isAlive() const {
    return FrameMouseGrab::isAlive() && connector();
}
