// The editor of a line's sensors: one row for each sensor of the line (on a two-lane track the
// sensors of lane A, then lane B's own), with its id, position, where it fires, whether it is a
// light barrier, its destination and control, and whether it is defined here. At most one
// editor shows a list; its rows follow every change of the list.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class Sensor;
class SensorEditor;
class SensorList;

template <class Editor> class EditorRegistry;

class KORVANT_CORE_API SensorListEditor {
public:
    static constexpr int actionNew = 700;
    static constexpr int actionDelete = 701;
    static constexpr int actionOpen = 702;
    static constexpr int actionRefill = -3;
    static constexpr int actionClose = -4;
    static constexpr std::size_t columnCount = 7;
    // Destination and control share the last but one cell within this many characters.
    static constexpr std::size_t cellLimit = 249;
    using Row = std::array<std::string, columnCount>;

    SensorListEditor(const SensorListEditor&) = delete;
    SensorListEditor& operator=(const SensorListEditor&) = delete;

    // The editor showing the list, either lane's of a two-lane track; null when none is open.
    static SensorListEditor* find(const SensorList& list);
    // The list's editor, made when there is none, with its window shown when there are windows.
    static SensorListEditor& open(SensorList& list);
    // The list goes, and the editor showing it with it.
    static void closeFor(const SensorList& list);
    static std::size_t openCount();
    // The user deletes the sensor, a pair's other half first; an inherited sensor is refused
    // with its message in a box. True when it went.
    static bool removeByUser(Sensor* sensor);

    SensorList& laneA() const { return laneA_; }
    SensorList* laneB() const { return laneB_; }
    // The element's path after the dialog's title.
    std::string title() const;
    const std::vector<Row>& rows() const { return rows_; }
    void refill();
    // The sensor of the row: lane A's in order, then lane B's that are no half of a pair.
    Sensor* sensorAt(int row) const;
    // A sensor defined here, a pair on a two-lane track, in its editor; it joins the list when
    // the editor applies it.
    SensorEditor& newSensor();
    // New (`newSensor`), delete (the selected row's sensor with its twin; an inherited one is
    // refused with its message), open (the selected row's sensor's editor), refill, close (the
    // editor goes).
    void onDialogAction(int action, int selectedRow);

private:
    friend class EditorRegistry<SensorListEditor>;
    explicit SensorListEditor(SensorList& list);
    ~SensorListEditor();
    void addRow(const Sensor& sensor, bool onSecondLane);

    SensorList& laneA_;
    SensorList* laneB_;
    std::vector<Row> rows_;
};
