/*
 * Starts the link on a reference, so an object is required.
 */
#include "Korvant3D/model/ExchangableObjectLink.h"

#include "Korvant3D/model/GraphObject.h"

ExchangableObjectLink::ExchangableObjectLink(GraphObject& object) : link_(&object) {}
