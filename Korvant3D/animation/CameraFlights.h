// The engine's camera flights: the camera of every view that shows an object flown along one of
// the object's camera paths, without a simulation run. One flight per object, running or
// paused; the test-animation mode of the core moves the running ones on.
#pragma once

#include "Korvant3D/Korvant3DExport.h"

#include <functional>
#include <string>
#include <unordered_map>

class GraphObject;

class KORVANT_3D_API CameraFlights {
public:
    enum State : int { running = 1, paused = 2 };

    struct Flight {
        std::string path;
        double from = 0;
        double to = 0;
        // Seconds into the path.
        double time = 0;
        // 1 forwards, -1 backwards.
        int direction = 1;
        State state = paused;
        // Called once when the flight reaches its end.
        std::function<void()> finished;
    };

    static CameraFlights& engine();

    // Null when the object has no flight.
    Flight* find(const GraphObject* object);
    // A paused flight from `from` to `to` seconds along the named path (from the end
    // backwards); it replaces the object's flight.
    Flight& start(GraphObject& object, double from, double to, std::string path, int direction);
    void resume(const GraphObject* object);
    void pause(const GraphObject* object);
    void remove(const GraphObject* object);
    bool empty() const { return flights_.empty(); }

    // Every running flight moves on by the seconds and places the cameras of the views that show
    // its object; one that reaches its end stays there, leaves the flights and says so.
    void advance(double seconds);

    // The cameras of the views that show the object where its camera path of the name puts
    // them the seconds into the path; nothing for a path it does not have.
    static void placeCameras(GraphObject& object, const std::string& path, double time);

private:
    std::unordered_map<const GraphObject*, Flight> flights_;
};
