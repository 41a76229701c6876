// The editor of a tank's level sensors: one row for each sensor in list order, with its id,
// position in percent, its two switches, its control and whether it was created in this tank.
// At most one editor shows a list; its rows follow every change of the list.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <array>
#include <cstddef>
#include <string>
#include <vector>

class FluidSensorEditor;
class FluidSenslist;

template <class Editor> class EditorRegistry;

class KORVANT_CORE_API FluidSensorListEditor {
public:
    static constexpr int actionNew = 700;
    static constexpr int actionDelete = 701;
    static constexpr int actionOpen = 702;
    static constexpr int actionRefill = -3;
    static constexpr int actionClose = -4;
    // What the tank's open dialog hears as the list closes: its "Sensors" shows the count anew.
    static constexpr int tankDialogSensorsChanged = 390;
    using Row = std::array<std::string, 6>;

    FluidSensorListEditor(const FluidSensorListEditor&) = delete;
    FluidSensorListEditor& operator=(const FluidSensorListEditor&) = delete;

    // The editor showing the list; null when none is open.
    static FluidSensorListEditor* find(const FluidSenslist& list);
    // The list's editor, made when there is none, its window shown when there are windows.
    static FluidSensorListEditor& open(FluidSenslist& list);
    // The list goes, and the editor showing it with it.
    static void closeFor(const FluidSenslist& list);
    static std::size_t openCount();

    FluidSenslist& list() const { return list_; }
    // "Sensor List - " and the tank's path.
    std::string title() const;
    const std::vector<Row>& rows() const { return rows_; }
    void refill();
    // A sensor of the list's own in its editor; it joins the list when the editor applies it.
    FluidSensorEditor& newSensor();
    // New (`newSensor`), delete (the
    // selected row's sensor; an inherited one is refused with its message), open (the selected
    // row's sensor's editor), refill, close (the editor goes).
    void onDialogAction(int action, int selectedRow);

private:
    friend class EditorRegistry<FluidSensorListEditor>;
    explicit FluidSensorListEditor(FluidSenslist& list);
    ~FluidSensorListEditor();

    FluidSenslist& list_;
    std::vector<Row> rows_;
};
