// A corner of a connector dragged in its frame's window: the two segments at the corner follow
// the mouse, on the grid while it shows; the release, and Escape as well, put the corner at the
// last point the mouse reached.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/frames/FrameMouseGrab.h"

#include <cstddef>
#include <cstdint>
#include <utility>

class NwArc;
class ObjLink;

class KORVANT_CORE_API ConnectorCornerDrag final : public FrameMouseGrab {
public:
    ConnectorCornerDrag(Network& frame, const FrameView& window, NwArc& connector,
                        std::size_t corner);
    ~ConnectorCornerDrag() override;
    ConnectorCornerDrag(const ConnectorCornerDrag&) = delete;
    ConnectorCornerDrag& operator=(const ConnectorCornerDrag&) = delete;

    bool take(ObjCommand& command) override;
    // The corner stays where it was.
    void cancel() override;
    // Also the connector must still be there.
    bool isAlive() const override;
    void paintOver(DeviceContext& dc) const override;

private:
    NwArc* connector() const;
    void finish();

    ObjLink* connector_;
    std::size_t corner_;
    std::pair<std::int32_t, std::int32_t> position_;
};
