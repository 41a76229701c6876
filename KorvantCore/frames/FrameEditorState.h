// What the editing of frame windows keeps between two inputs, one for every frame: the object
// last found under the mouse (the object context menus and double clicks act on), the connector
// being drawn, the letters typed ahead, whether the next context menu is left out and where the
// drag of objects out of a frame began.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <optional>
#include <utility>

class Network;
class NwObj;
class TypeAheadBuffer;

class KORVANT_CORE_API FrameEditorState {
public:
    // Null also when the object went since.
    static NwObj* contextObject();
    // The object is held by a counted link; null lets the old one go.
    static void setContextObject(NwObj* object);

    // The connector that takes the clicks while it is drawn, or null.
    static NwObj* connectorBeingDrawn();
    static void setConnectorBeingDrawn(NwObj* connector);
    // A connector being drawn is cancelled: it receives kind 150. True when one was.
    static bool cancelInteractiveMode();

    static TypeAheadBuffer& typeAhead();

    // The right button cancelled a mode: the context menu of its release is not shown.
    static bool takeSuppressedContextMenu();
    static void suppressNextContextMenu();

    // A drag of objects began in the frame at the point (frame coordinates); null ends it.
    static void setDragStart(Network* frame, std::pair<std::int32_t, std::int32_t> point);
    // Where the drag began, when it began in that frame.
    static std::optional<std::pair<std::int32_t, std::int32_t>> dragStartIn(const Network& frame);
    // A drag of objects out of a frame's window waits for the drop.
    static bool dragRunning();
};
