// The open editors of one kind of sensor, each editing one sensor (`Editor::sensor()`): found,
// opened and closed by their sensor; a list that goes takes with it the sensors made for it and
// never applied (id 0), which go with their editors.
#pragma once

#include "KorvantCore/elements/EditorRegistry.h"

template <class Editor> class SensorEditorRegistry : public EditorRegistry<Editor> {
    using Registry = EditorRegistry<Editor>;

public:
    template <class Sensor> static Editor* findFor(const Sensor& sensor) {
        return Registry::findLast(editing(sensor));
    }
    template <class Sensor> static Editor& openFor(Sensor& sensor) {
        return Registry::open(sensor, editing(sensor));
    }
    template <class Sensor> static void closeFor(const Sensor& sensor) {
        Registry::closeWhere(editing(sensor));
    }
    template <class List> static void dropUnappliedOf(const List& list) {
        // Each sensor has one editor, which goes with it; the others stay valid.
        for (Editor* editor : Registry::allWhere([&list](const Editor& open) {
                 return open.sensor().id() == 0 && open.sensor().owner() == &list;
             })) {
            auto* sensor = &editor->sensor();
            sensor->setOwner(nullptr);
            delete sensor;
        }
    }

private:
    template <class Sensor> static auto editing(const Sensor& sensor) {
        return [&sensor](const Editor& editor) { return &editor.sensor() == &sensor; };
    }
};
