// The editor of one level sensor of a tank: it fills the sensor's dialog and applies it to the
// sensor, each setting held by the sensor itself or taken from its origin as the dialog says.
// At most one editor edits a sensor. A sensor made by the list's "New..." and never applied
// (id 0, in no list yet) is the editor's and goes with it.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstddef>
#include <cstdint>
#include <string>

class FluidSensor;
class FluidSenslist;

// What the sensor's dialog shows and the user edits in it, each setting with whether the sensor
// holds it itself.
struct FluidSensorFields {
    // "Sensor-ID: " and the id.
    std::string caption;
    std::string position;
    bool positionOwn = true;
    // Below 0 or above 1: the field is marked.
    bool positionInvalid = false;
    bool exceeded = true;
    bool exceededOwn = true;
    bool underrun = false;
    bool underrunOwn = true;
    std::string control;
    bool controlOwn = true;
};

template <class Editor> class EditorRegistry;

class KORVANT_CORE_API FluidSensorEditor {
public:
    static constexpr int actionFill = -3;
    static constexpr int actionApply = -2;
    static constexpr int actionClose = -4;
    // The control kind whose skeleton a sensor control gets.
    static constexpr int sensorControlKind = 53;
    static constexpr std::uint32_t negativePositionMessage = 8621;
    static constexpr std::uint32_t unreadablePositionMessage = 8634;

    FluidSensorEditor(const FluidSensorEditor&) = delete;
    FluidSensorEditor& operator=(const FluidSensorEditor&) = delete;

    // The editor of the sensor; null when none is open.
    static FluidSensorEditor* find(const FluidSensor& sensor);
    // The sensor's editor, made and filled when there is none, its window shown when there are
    // windows.
    static FluidSensorEditor& open(FluidSensor& sensor);
    // The sensor goes, and its editor with it.
    static void closeFor(const FluidSensor& sensor);
    // The list goes: the sensors made for it and never applied go with their editors.
    static void dropUnappliedOf(const FluidSenslist& list);
    static std::size_t openCount();

    FluidSensor& sensor() const { return *sensor_; }
    FluidSensorFields& fields() { return fields_; }
    const FluidSensorFields& fields() const { return fields_; }
    // Fill (-3), apply (-2: "Apply" and "OK", which fill anew), close (-4: "Cancel"). False
    // when the apply was refused: the position to be taken is no number or is negative; the
    // message said so and the sensor is as it was.
    bool onDialogAction(int action);

private:
    friend class EditorRegistry<FluidSensorEditor>;
    explicit FluidSensorEditor(FluidSensor& sensor);
    ~FluidSensorEditor();
    void fill();
    bool acceptablePosition() const;
    bool apply();
    void changed();

    FluidSensor* sensor_;
    FluidSensorFields fields_;
};
