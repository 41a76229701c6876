/*
 * Asks the core's API for the 3D object, except for null.
 */
#include "Korvant3D/model/GraphicOf.h"

#include "KorvantCore/api/VantrixAPI.h"

GraphObject* graphicOf(const NwObj* object) {
    return object ? VantrixAPI::Vantrix()->inqGraphObject(object) : nullptr;
}
