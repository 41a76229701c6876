// A mouse grab on one connector of a frame's window: it holds the connector by its link, so it
// knows when the connector went while the grab ran.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/frames/FrameMouseGrab.h"

class NwArc;
class ObjLink;

class KORVANT_CORE_API ConnectorMouseGrab : public FrameMouseGrab {
public:
    ~ConnectorMouseGrab() override;
    ConnectorMouseGrab(const ConnectorMouseGrab&) = delete;
    ConnectorMouseGrab& operator=(const ConnectorMouseGrab&) = delete;

    // Also the connector must still be there.
    bool isAlive() const override;

protected:
    ConnectorMouseGrab(Network& frame, const FrameView& window, NwArc& connector);
    // Null once the connector is gone.
    NwArc* connector() const;

private:
    ObjLink* connector_;
};
