/*
 * Selects an object in its location's window and blinks that selection, or hands over to the 3D
 * view when the model is shown there only. Two timers take turns: the tick of one clears the
 * selection and starts the other, whose tick restores it and either starts the first again or ends
 * the blink. There is a single blink state, so an object located while another still blinks is
 * selected but does not blink itself.
 */
#include "KorvantCore/objects/ui/ObjectLocator.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/api/Vantrix3dAPI.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/objects/GraphObjectRecord.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/objects/ObjectNavigation.h"
#include "platform/ui/UiTimer.h"

namespace {

// The object whose selection blinks, held by its link so that its deletion ends the blink, and
// the blinks shown so far.
struct Blink {
    ObjLink* link = nullptr;
    int shown = 0;
};

Blink& blink() {
    static Blink state;
    return state;
}

// Looked up anew at each tick, since the object may have been deleted between two of them; null
// then, and also while nothing blinks.
NwObj* blinkingObject() {
    OLObject* object = blink().link ? blink().link->getOLObject() : nullptr;
    return object && object->isKindOf(NwObj::Class()) ? static_cast<NwObj*>(object) : nullptr;
}

Network* frameOf(const NwObj& object) {
    NwObj* location = object.location();
    return location && location->isKindOf(Network::Class()) ? static_cast<Network*>(location)
                                                            : nullptr;
}

void showSelected(NwObj& object, bool selected) {
    object.setFlag(NwObj::flagSelected, selected);
    if (Network* frame = frameOf(object))
        frame->invalidateWindow();
}

// Gives back the link that locate took and clears the count, so that the next locate can start a
// blink.
void endBlink() {
    if (blink().link)
        blink().link->forgetIt();
    blink() = {};
}

// Declared ahead because each timer is built with its tick while each tick starts the other timer.
void deselectTick();
void reselectTick();

UiTimer& blinkTimer() {
    static UiTimer timer(ObjectLocator::blinkTimerName, deselectTick);
    return timer;
}

UiTimer& reselectTimer() {
    static UiTimer timer(ObjectLocator::reselectTimerName, reselectTick);
    return timer;
}

// The selection goes for a moment and comes back; the frame paints in between.
void deselectTick() {
    NwObj* object = blinkingObject();
    if (!object) {
        endBlink();
        return;
    }
    showSelected(*object, false);
    ++blink().shown;
    reselectTimer().start(ObjectLocator::deselectedMilliseconds);
}

void reselectTick() {
    NwObj* object = blinkingObject();
    if (!object) {
        endBlink();
        return;
    }
    showSelected(*object, true);
    // Three rounds of 133 ms selected and 65 ms deselected take about 594 ms; the last tick leaves
    // the object selected.
    if (blink().shown < ObjectLocator::blinks)
        blinkTimer().start(ObjectLocator::blinkMilliseconds);
    else
        endBlink();
}

} // namespace

void ObjectLocator::locate(NwObj& object) {
    VantrixAPI* facade = VantrixAPI::Vantrix();
    if (facade && facade->is3DOnlyModel()) {
        showIn3D(object);
        return;
    }
    // The blink shows where the object lies even when its frame's window could not open.
    ObjectNavigation::openLocation(object, true);
    showSelected(object, true);
    // A running blink keeps its link: overwriting it here would lose the link before endBlink
    // gives it back.
    if (!frameOf(object) || blink().link)
        return;
    blink().link = object.getObjLink();
    if (!blinkTimer().start(blinkMilliseconds))
        endBlink();
}

void ObjectLocator::showIn3D(NwObj& object) {
    NwObj* location = object.location();
    if (location && GraphObjectRecord::find(location))
        location->openWithout2D();
    Vantrix3dAPI* engine = Vantrix3dAPI::installed();
    if (GraphObject* counterpart = engine ? GraphObjectRecord::find(&object) : nullptr)
        engine->selectObject(counterpart, true);
}

bool ObjectLocator::isBlinking() {
    return blink().link != nullptr;
}
