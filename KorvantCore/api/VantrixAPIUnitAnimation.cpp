// Where the core holds its moving units, for the 3D engine's animation passes.
#include "KorvantCore/api/MatTokenTransformation.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/elements/PosSeg.h"
#include "KorvantCore/elements/ProdElement.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/units/MatToken.h"

#include <numbers>

namespace {

// The element that holds the unit: the one under its front, else its station's.
const ProdElement* holderOf(const MatToken& unit) {
    if (const PosSeg* front = unit.firstSegment(); front && front->element)
        return front->element;
    const MatCarrier* carrier = MatCarrier::carrierOf(unit.stationNode());
    return carrier ? carrier->getElement() : nullptr;
}

} // namespace

EventCtl* VantrixAPI::inqEventCtl(const NwObj* object) {
    return object ? EventCtl::controllerOf(*object) : nullptr;
}

double VantrixAPI::GetSimulationTime(const EventCtl* controller) {
    return controller ? controller->absoluteTime() : 0;
}

void VantrixAPI::getMatTokenTransformation(NwObj* object, MatTokenTransformation& transformation) {
    if (!object || !object->isKindOf(MatToken::Class()))
        return;
    const auto& unit = *static_cast<const MatToken*>(object);
    const ProdElement* holder = holderOf(unit);
    if (!holder)
        return;
    if (holder != transformation.holder) {
        transformation.location = unit.stationNode();
        transformation.holder = holder;
        // Every location leads its units along its first MU animation.
        transformation.selectorKind = MatTokenTransformation::byIndex;
        transformation.selector = 0;
    }
    // Elements that measure their units by length answer a fraction, the others the time the
    // unit has spent there.
    bool timed = true;
    transformation.position = holder->dwellTime(unit, timed);
    transformation.timeMode = timed ? 1 : 0;
    transformation.angle = unit.movingBackwards() ? std::numbers::pi : 0;
    transformation.height = 0;
}
