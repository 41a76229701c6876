// The barriers of the core's sensors on conveyors and tracks. Without `updateNow` the change
// asks no view to draw: the views keep the redraw requests they had before.
#include "Korvant3D/model/GraphicOf.h"
#include "Korvant3D/objects/ExtrusionObject.h"
#include "Korvant3D/scene/OptViewList.h"
#include "Korvant3D/shell/Engine3dFacade.h"
#include "KorvantCore/api/VantrixAPI.h"

#include <optional>

namespace {

// Only conveyors and tracks carry sensors.
ExtrusionObject* sensorOwnerOf(NwObj* object) {
    return graphicOf<ExtrusionObject>(object);
}

} // namespace

void Engine3dFacade::createSensor(NwObj* object, std::int32_t id, int laneCode, double position,
                                  bool updateNow) {
    ExtrusionObject* owner = sensorOwnerOf(object);
    if (!owner)
        return;
    std::optional<OptViewList::KeptRedrawRequests> kept;
    if (!updateNow)
        kept.emplace();
    owner->addSensorObject(id, laneCode, position);
}

void Engine3dFacade::moveSensor(NwObj* object, std::int32_t id, int laneCode, double position,
                                bool updateNow) {
    ExtrusionObject* owner = sensorOwnerOf(object);
    if (!owner)
        return;
    if (updateNow) {
        owner->moveSensorObject(id, laneCode, position);
        if (VantrixAPI::Vantrix()->isExplicit3DViewsUpdateNeeded())
            OptViewList::requestRedraw();
        return;
    }
    const OptViewList::KeptRedrawRequests kept;
    owner->moveSensorObject(id, laneCode, position);
}

void Engine3dFacade::deleteSensor(NwObj* object, std::int32_t id, int laneCode, bool updateNow) {
    ExtrusionObject* owner = sensorOwnerOf(object);
    if (!owner)
        return;
    std::optional<OptViewList::KeptRedrawRequests> kept;
    if (!updateNow)
        kept.emplace();
    owner->removeSensorObject(id, laneCode);
}
