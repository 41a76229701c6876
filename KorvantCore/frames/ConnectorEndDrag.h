// One end of a connector dragged in its frame's window: a line from the point that stays (the
// corner next to the end, or the other end) follows the mouse; the release re-attaches the end
// to the node under it, and Escape leaves the connector as it was.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/frames/ConnectorMouseGrab.h"
#include "KorvantCore/frames/NwArc.h"

#include <cstdint>
#include <utility>

class KORVANT_CORE_API ConnectorEndDrag final : public ConnectorMouseGrab {
public:
    ConnectorEndDrag(Network& frame, const FrameView& window, NwArc& connector, NwArc::End end,
                     NwObj::Pair press);

    bool take(ObjCommand& command) override;
    void cancel() override;
    void paintOver(DeviceContext& dc) const override;

private:
    void repaint() const;

    NwArc::End end_;
    NwObj::Pair position_;
};
