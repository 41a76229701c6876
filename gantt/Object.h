// The root of the viewer's model classes; code that receives an Object tells its class by the
// type code.
#pragma once

#include <cstdint>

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

    Object() : serial_(++lastSerial_) {}
    // A copy is an object of its own.
    Object(const Object&) : serial_(++lastSerial_) {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() = default;
    virtual int typeCode() const { return objectType; }
    // Never shared by two objects of the process, unlike an address, which an object made
    // after this one is gone may take over: what must find this object again holds its serial.
    std::uint64_t serial() const { return serial_; }

private:
    inline static std::uint64_t lastSerial_ = 0;
    std::uint64_t serial_;
};

} // namespace gantt
