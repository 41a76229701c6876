#include "Korvant3D/model/GraphObjectCreators.h"

#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/MovableObject.h"
#include "Korvant3D/model/NwObjFolder3D.h"
#include "Korvant3D/model/StationaryObject.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace {

// Objects read from a text derive from nothing until their origins are resolved; mode 4 makes
// them siblings of a class, not copies of a given object.
constexpr int readCreationMode = 4;

template <class Class> GraphObject* createOfClass(GraphObject* container) {
    return GraphObject::create<Class>(container, nullptr, readCreationMode);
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
    // Older names of stationary objects.
    {"Object", createOfClass<StationaryObject>},
    {"SpecObject", createOfClass<StationaryObject>},
    {"InvObject", createOfClass<StationaryObject>},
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
