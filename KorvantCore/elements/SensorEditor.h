// The editor of one sensor: it fills the sensor's dialog, converts and mirrors the positions
// typed in it, and applies it to the sensor, on a two-lane track to the lanes chosen. At most
// one editor edits a sensor. A sensor made in the editor and never applied (id 0) is the
// editor's and goes with it.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/elements/SensorDialogFields.h"

#include <cstddef>
#include <cstdint>

class Sensor;
class SensorList;

template <class Editor> class EditorRegistry;

class KORVANT_CORE_API SensorEditor {
public:
    static constexpr int actionFill = -3;
    static constexpr int actionApply = -2;
    static constexpr int actionClose = -4;
    static constexpr int actionPositionType = 11;
    static constexpr int actionLaneAEdited = 391;
    static constexpr int actionLaneBEdited = 392;
    static constexpr std::uint32_t negativePositionMessage = 8621;
    static constexpr std::uint32_t unreadablePositionMessage = 8634;
    static constexpr std::uint32_t unknownUnitMessage = 9635;

    SensorEditor(const SensorEditor&) = delete;
    SensorEditor& operator=(const SensorEditor&) = delete;

    // The editor of the sensor; null when none is open.
    static SensorEditor* find(const Sensor& sensor);
    // The sensor's editor, made and filled when there is none, its window shown when there
    // are windows.
    static SensorEditor& open(Sensor& sensor);
    // The sensor goes, and its editor with it.
    static void closeFor(const Sensor& sensor);
    // The list goes: the sensors made for it and never applied go with their editors.
    static void dropUnappliedOf(const SensorList& list);
    static std::size_t openCount();

    Sensor& sensor() const { return *sensor_; }
    SensorDialogFields& fields() { return fields_; }
    const SensorDialogFields& fields() const { return fields_; }
    // Fill, apply, close, a position type chosen, a position edited on lane A or B. False when
    // the apply was refused: a position to be taken is no number, has an unknown unit or is
    // negative; the message said so and the sensor is as it was.
    bool onDialogAction(int action);

private:
    friend class EditorRegistry<SensorEditor>;
    explicit SensorEditor(Sensor& sensor);
    ~SensorEditor();
    SensorList& laneAList() const;
    SensorList* laneBList() const;
    // The sensor of the edited id on the lane, or the edited sensor where the lane has none.
    const Sensor& sensorOnLane(bool laneB) const;
    void fill();
    void showPosition(SensorDialogLane& lane, double value, bool relative, bool invalid) const;
    double lengthOf(bool laneB) const;
    // The value in the lane's field in metres (a number alone in the unit shown), or as a share
    // while shares are shown; 0 for a text that is none.
    double typedPosition(const SensorDialogLane& lane, bool relative) const;
    // Whether the field holds a position to take; else the refusal is reported.
    bool acceptablePosition(const SensorDialogLane& lane, bool relative) const;
    // Whether every position the apply takes for the lane choice is acceptable.
    bool acceptablePositions(std::int32_t choice) const;
    void convertPosition(bool laneB);
    void mirrorPosition(bool laneB);
    bool apply();
    void applyToLane(bool laneB, std::int32_t choice);
    void applyFields(Sensor& target, const SensorDialogLane& lane);
    void changed();

    Sensor* sensor_;
    SensorDialogFields fields_;
    // The position type the fields show.
    bool shownRelative_ = false;
};
