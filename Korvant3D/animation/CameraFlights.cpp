/*
 * Keeps at most one flight per object in a single engine-wide map and moves the cameras of the
 * views showing that object. A flight starts paused, has to be resumed, and then moves with each
 * advance, which computes the path matrix once and hands it to each matching view. A flight that
 * reaches its end is erased before its completion runs.
 */
#include "Korvant3D/animation/CameraFlights.h"

#include "Korvant3D/animation/AnimationData.h"
#include "Korvant3D/model/AttrIndexedAnimations.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/pages/AnimationPathRow.h"
#include "Korvant3D/scene/OptView.h"
#include "Korvant3D/scene/OptViewList.h"

#include <algorithm>
#include <utility>
#include <vector>

CameraFlights& CameraFlights::engine() {
    static CameraFlights flights;
    return flights;
}

CameraFlights::Flight* CameraFlights::find(const GraphObject* object) {
    const auto found = flights_.find(object);
    return found != flights_.end() ? &found->second : nullptr;
}

CameraFlights::Flight& CameraFlights::start(GraphObject& object, double from, double to,
                                            std::string path, int direction) {
    Flight& flight = flights_[&object];
    // Overwriting the whole record also drops the finished callback of a replaced flight, so a
    // caller sets its own on the returned reference. From 2 to 10 seconds backwards, the time
    // begins at 10.
    flight = Flight{std::move(path),        from,   to, direction < 0 ? to : from,
                    direction < 0 ? -1 : 1, paused, {}};
    return flight;
}

void CameraFlights::resume(const GraphObject* object) {
    if (Flight* flight = find(object))
        flight->state = running;
}

void CameraFlights::pause(const GraphObject* object) {
    if (Flight* flight = find(object); flight && flight->state == running)
        flight->state = paused;
}

void CameraFlights::remove(const GraphObject* object) {
    flights_.erase(object);
}

void CameraFlights::advance(double seconds) {
    std::vector<const GraphObject*> ended;
    for (auto& [object, flight] : flights_) {
        if (flight.state != running)
            continue;
        // The clamp lands exactly on the limit, which lets the equality test below detect the end:
        // 4.8 plus 0.5 on a path to 5 gives 5, not 5.3.
        flight.time = std::clamp(flight.time + flight.direction * seconds, flight.from, flight.to);
        placeCameras(*const_cast<GraphObject*>(object), flight.path, flight.time);
        if (flight.time == (flight.direction < 0 ? flight.from : flight.to))
            ended.push_back(object);
    }
    // The completions may stop and remove flights, so they run after the walk.
    for (const GraphObject* object : ended) {
        // Looked up again because an earlier completion in this loop may have removed this flight.
        Flight* flight = find(object);
        if (!flight)
            continue;
        // Moved out first, since the erase destroys the record; the callback can then start a new
        // flight for the same object without it being erased here.
        std::function<void()> finished = std::move(flight->finished);
        flights_.erase(object);
        if (finished)
            finished();
    }
}

void CameraFlights::placeCameras(GraphObject& object, const std::string& path, double time) {
    AttrIndexedAnimations* paths = AnimationPathRow::cameraPathsOf(&object);
    AnimationData* data = paths ? paths->getAnimationData(path) : nullptr;
    if (!data)
        return;
    Matrix4d camera;
    data->placeAtTime(camera, time, AnimationScaling{});
    for (OptView* view : OptViewList::views())
        if (view->object() == &object) {
            view->setCameraMatrix(camera);
            view->requestRedraw();
        }
}
