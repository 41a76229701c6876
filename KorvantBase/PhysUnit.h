// Common body of the values with a display unit: one double in the internal unit (metres,
// metres per second, ...), read from and printed in the unit the user chose. Each unit class
// derives from its own instantiation, so every class has its own factor.
#pragma once

#include "KorvantBase/KorvantBaseExport.h"
#include "KorvantBase/Object.h"

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <ostream>

template <class Unit> class KORVANT_BASE_API PhysUnit : public Object {
public:
    // Internal units per display unit; the core sets it from the preferences.
    static double calcPropFactor;

    PhysUnit() = default;
    PhysUnit(const PhysUnit&) = default;
    PhysUnit(double value) : value_(value) {}
    PhysUnit(float value) : value_(value) {}
    // The text's leading number in the display unit; a text without one reads 0.
    explicit PhysUnit(const char* text) : value_(std::strtod(text, nullptr) * calcPropFactor) {}

    operator double() const { return value_; }
    operator float() const { return static_cast<float>(value_); }
    Unit& operator=(const PhysUnit& other) {
        value_ = other.value_;
        return static_cast<Unit&>(*this);
    }
    Unit& operator=(double value) {
        value_ = value;
        return static_cast<Unit&>(*this);
    }

    static double getCalcPropFactor() { return calcPropFactor; }
    // The user-defined unit passes its base unit's factor and its size in that unit.
    static void setSystemUnit(double factor, double multiplier) {
        calcPropFactor = multiplier > 0 && multiplier != 1 ? factor * multiplier : factor;
    }

    void printOn1(std::ostream& out) const override {
        char text[32];
        std::snprintf(text, sizeof text, "%.15g", value_ / calcPropFactor);
        out << text;
    }
    void printOn2(char* buffer, std::size_t size) const override {
        printDoubleOn(buffer, size, value_ / calcPropFactor);
    }
    using Object::printOn2;

protected:
    double value_ = 0;
};

template <class Unit> double PhysUnit<Unit>::calcPropFactor = 0;
