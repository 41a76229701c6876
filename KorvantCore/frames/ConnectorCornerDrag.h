// A corner of a connector dragged in its frame's window: the two segments at the corner follow
// the mouse, on the grid while it shows; the release, and Escape as well, put the corner at the
// last point the mouse reached.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/frames/ConnectorMouseGrab.h"

#include <cstddef>
#include <cstdint>
#include <utility>

class KORVANT_CORE_API ConnectorCornerDrag final : public ConnectorMouseGrab {
public:
    ConnectorCornerDrag(Network& frame, const FrameView& window, NwArc& connector,
                        std::size_t corner);

    bool take(ObjCommand& command) override;
    // The corner stays where it was.
    void cancel() override;
    // Also the corner must still be there.
    bool isAlive() const override;
    void paintOver(DeviceContext& dc) const override;

private:
    void finish();

    std::size_t corner_;
    std::pair<std::int32_t, std::int32_t> position_;
};
