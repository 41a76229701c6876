/*
 * Instantiates the PhysUnit members for PhysSpeed, which the header declares extern.
 */
#include "KorvantBase/PhysSpeed.h"

template class PhysUnit<PhysSpeed>;
