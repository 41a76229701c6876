/*
 * Chains its class record to the base's, so that the stack can tell it by class, and links the
 * connector.
 */
#include "Korvant3D/scene/InteractionConnect.h"

#include "Korvant3D/objects/Connector3D.h"

XQHRuntimeClass InteractionConnect::myClass{&InteractionBase::myClass, 0, 0, "InteractionConnect",
                                            sizeof(InteractionConnect)};

InteractionConnect::InteractionConnect(Connector3D* connector) : connector_(connector) {}
