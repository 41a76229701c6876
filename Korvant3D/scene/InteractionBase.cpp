/*
 * Defines the root class record, whose null base ends the chain that derived interactions' records
 * link into.
 */
#include "Korvant3D/scene/InteractionBase.h"

XQHRuntimeClass InteractionBase::myClass{nullptr, 0, 0, "InteractionBase", sizeof(InteractionBase)};
