// The animation contexts of the process: the default context in slot 0 and one per registered
// event controller. Lookups never fail: an unknown controller, or an object without a bound
// ancestor, falls back to the default context.
#pragma once

#include "Korvant3D/animation/AnimationContext.h"

class AnimationContexts {
public:
    static KORVANT_3D_API AnimationContext& defaultContext();
    static KORVANT_3D_API AnimationContext& forController(const EventCtl* controller);
    // The context of the controller that drives the first ancestor bound to a core object.
    static KORVANT_3D_API AnimationContext& of(const GraphObject& object);
    static KORVANT_3D_API int count();
    static KORVANT_3D_API AnimationContext& at(int slot);

    // A new context takes over from the default one the units that now belong to it; an
    // unregistered one hands its units back.
    static KORVANT_3D_API void registerEventController(EventCtl* controller);
    static KORVANT_3D_API void unregisterEventController(const EventCtl* controller);
    static KORVANT_3D_API bool isEventControllerRegistered(const EventCtl* controller);
    // All but the default context go; the default one is cleared.
    static KORVANT_3D_API void destroyAllControllerContexts();
    // The default context loses its units, queues and camera flights.
    static KORVANT_3D_API void clearDefaultContext();

    // The unit's record goes from whichever context holds it.
    static KORVANT_3D_API void unregisterUnit(MovableObject& unit);

    // The root's child that collects units whose location has no 3D object; made on need.
    static KORVANT_3D_API GraphObject* heapObject();
    static KORVANT_3D_API GraphObject* findHeapObject();
    // Seconds of the steady clock.
    static KORVANT_3D_API double realTime();
};
