/*
 * Instantiates the unit body for weights and defines their polymorphic copy.
 */
#include "KorvantBase/PhysWeight.h"

template class PhysUnit<PhysWeight>;

Object* PhysWeight::copy() const {
    return new PhysWeight(*this);
}
