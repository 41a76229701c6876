// A 3D view as the scene sees it: the traversal-mask bit it draws by, the object it is opened
// on, whether it shows the outside graphics of that object, and its redraw requests. The
// windows that draw it hold one each.
#pragma once

#include "Korvant3D/Korvant3DExport.h"

#include <cstdint>

class GraphObject;

class KORVANT_3D_API OptView {
public:
    OptView(std::uint32_t maskBit, GraphObject* object) : maskBit_(maskBit), object_(object) {}

    std::uint32_t maskBit() const { return maskBit_; }
    GraphObject* object() const { return object_; }
    void setObject(GraphObject* object) { object_ = object; }
    bool showsExternalGraphics() const { return showExternalGraphics_; }
    void setShowExternalGraphics(bool on) { showExternalGraphics_ = on; }

    // The view draws again: the scene (first request) or also what it keeps of it (second).
    bool redrawRequested() const { return redrawRequested_; }
    bool fullRedrawRequested() const { return fullRedrawRequested_; }
    void requestRedraw() { redrawRequested_ = true; }
    void requestFullRedraw() { redrawRequested_ = fullRedrawRequested_ = true; }
    void clearRedrawRequests() { redrawRequested_ = fullRedrawRequested_ = false; }

private:
    std::uint32_t maskBit_;
    GraphObject* object_;
    bool showExternalGraphics_ = true;
    bool redrawRequested_ = false;
    bool fullRedrawRequested_ = false;
};
