/*
 * Instantiates the PhysUnit members for PhysAcceleration, which the header declares extern.
 */
#include "KorvantBase/PhysAcceleration.h"

template class PhysUnit<PhysAcceleration>;
