// The root of the viewer's model classes; code that receives an Object tells its class by the
// type code.
#pragma once

namespace gantt {

class Object {
public:
    enum TypeCode : int {
        objectType = 0,
        barType = 1,
        layerDialogType = 3,
        groupType = 4,
        calendarType = 5,
        predestType = 7,
        displayPredestType = 8,
    };

    virtual ~Object() = default;
    virtual int typeCode() const { return objectType; }
};

} // namespace gantt
