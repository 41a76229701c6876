/*
 * Instantiates PhysUnit for PhysLength and makes heap copies that the caller owns.
 */
#include "KorvantBase/PhysLength.h"

template class PhysUnit<PhysLength>;

Object* PhysLength::copy() const {
    return new PhysLength(*this);
}
