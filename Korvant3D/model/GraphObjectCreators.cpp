#include "Korvant3D/model/GraphObjectCreators.h"

#include "Korvant3D/model/DisplayObject.h"
#include "Korvant3D/model/FlowObject.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/MovableObject.h"
#include "Korvant3D/model/Network3D.h"
#include "Korvant3D/model/NwObjFolder3D.h"
#include "Korvant3D/model/StationaryObject.h"
#include "Korvant3D/objects/Button.h"
#include "Korvant3D/objects/Chart.h"
#include "Korvant3D/objects/Checkbox.h"
#include "Korvant3D/objects/Connector3D.h"
#include "Korvant3D/objects/CrossingObject.h"
#include "Korvant3D/objects/DropDownList.h"
#include "Korvant3D/objects/ExtrusionObject.h"
#include "Korvant3D/objects/Interface3D.h"
#include "Korvant3D/objects/Robot.h"
#include "Korvant3D/objects/Sensor3D.h"
#include "Korvant3D/objects/Store.h"
#include "Korvant3D/objects/Worker.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace {

// Objects read from a text derive from nothing until their origins are resolved; mode 4 makes
// them siblings of a class, not copies of a given object.
constexpr int readCreationMode = 4;

template <class Class, int mode = readCreationMode>
GraphObject* createOfClass(GraphObject* container) {
    return GraphObject::create<Class>(container, nullptr, mode);
}

// A sensor read takes its graphics and id from the text.
GraphObject* createSensor(GraphObject* container) {
    return container ? Sensor3D::createEmpty(*container) : nullptr;
}

// A flow object read takes its place and bands from the text.
GraphObject* createFlowObject(GraphObject* container) {
    return FlowObject::createFlowObject(container, nullptr, FlowObject::readHeight,
                                        FlowObject::readColour);
}

struct CreatorRow {
    std::string_view name;
    GraphObject* (*create)(GraphObject*);
};

constexpr CreatorRow creatorRows[] = {
    {"GraphObject", createOfClass<GraphObject>},
    {"StationaryObject", createOfClass<StationaryObject>},
    {"MovableObject", createOfClass<MovableObject>},
    {"NwObjFolder", createOfClass<NwObjFolder3D>},
    {"DisplayObject", createOfClass<DisplayObject, 3>},
    // Text displays of older files are plain displays now.
    {"TextObject", createOfClass<DisplayObject>},
    // Charts and the controls of the core.
    {"Chart", createOfClass<Chart>},
    {"Checkbox", createOfClass<Checkbox>},
    {"Button", createOfClass<Button>},
    {"DropDownList", createOfClass<DropDownList>},
    {"Network", createOfClass<Network3D>},
    // Connectors, the interfaces they run through, sensors on conveyors.
    {"Connector", createOfClass<Connector3D>},
    {"Interface", createOfClass<Interface3D>},
    {"Sensor", createSensor},
    {"Robot", createOfClass<Robot>},
    {"FlowObject", createFlowObject},
    // Older names of stationary objects.
    {"Object", createOfClass<StationaryObject>},
    {"SpecObject", createOfClass<StationaryObject>},
    {"InvObject", createOfClass<StationaryObject>},
    // Building blocks.
    {"ExtrusionObject", createOfClass<ExtrusionObject>},
    {"CrossingObject", createOfClass<CrossingObject>},
    {"Store", createOfClass<Store>},
    {"Worker", createOfClass<Worker>},
};

} // namespace

GraphObject* GraphObjectCreators::createByClassName(GraphObject* container, const char* className) {
    if (!className)
        return nullptr;
    const auto* row =
        std::find_if(std::begin(creatorRows), std::end(creatorRows),
                     [className](const CreatorRow& entry) { return entry.name == className; });
    return row == std::end(creatorRows) ? nullptr : row->create(container);
}
