// One end of a connector dragged in its frame's window: a line from the point that stays (the
// corner next to the end, or the other end) follows the mouse; the release re-attaches the end
// to the node under it, and Escape leaves the connector as it was.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/frames/FrameMouseGrab.h"
#include "KorvantCore/frames/NwArc.h"

#include <cstdint>
#include <utility>

class ObjLink;

class KORVANT_CORE_API ConnectorEndDrag final : public FrameMouseGrab {
public:
    ConnectorEndDrag(Network& frame, const FrameView& window, NwArc& connector, NwArc::End end,
                     NwObj::Pair press);
    ~ConnectorEndDrag() override;
    ConnectorEndDrag(const ConnectorEndDrag&) = delete;
    ConnectorEndDrag& operator=(const ConnectorEndDrag&) = delete;

    bool take(ObjCommand& command) override;
    void cancel() override;
    // Also the connector must still be there.
    bool isAlive() const override;
    void paintOver(DeviceContext& dc) const override;

private:
    NwArc* connector() const;
    void repaint() const;

    ObjLink* connector_;
    NwArc::End end_;
    NwObj::Pair position_;
};
