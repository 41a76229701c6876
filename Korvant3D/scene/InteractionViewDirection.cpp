/*
 * Chains its class record to the base's and holds the anchor through a link, without deleting it
 * at the end.
 */
#include "Korvant3D/scene/InteractionViewDirection.h"

#include "Korvant3D/model/GraphObject.h"

XQHRuntimeClass InteractionViewDirection::myClass{
    &InteractionBase::myClass, 0, 0, "InteractionViewDirection", sizeof(InteractionViewDirection)};

InteractionViewDirection::InteractionViewDirection(GraphObject* anchor) : anchor_(anchor) {}
