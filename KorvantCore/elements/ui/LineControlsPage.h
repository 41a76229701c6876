// A line's side of the "Controls" page of its station's dialog: the backward entrance and exit
// controls with their inherit states, where each of them runs (a plain "Front" box and a
// "Rear" box whose inherit state is the row's), and the count of sensors on "Sensors".
#pragma once

#include <cstdint>
#include <string>

class CControls;
class PE_Line;

class LineControlsPage {
public:
    // "Sensors", on the button and over the sensor list.
    static constexpr std::uint32_t sensorsText = 9142;

    static void fill(const PE_Line& line, CControls& page);
    // What the page shows is taken and passed on to the lines derived from this one.
    static void apply(PE_Line& line, CControls& page);
    // "Sensors (3)" for three sensors.
    static std::string sensorsCaption(const PE_Line& line);
    static void showSensorsCaption(const PE_Line& line, CControls& page);
};
