// What the editing of frame windows keeps between two inputs, one for every frame: the object
// last found under the mouse (the object context menus and double clicks act on), the connector
// being drawn, the letters typed ahead and whether the next context menu is left out.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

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
};
