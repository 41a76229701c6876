/*
 * Copies a prototype declaration, so that an instance's field values leave the declaration's
 * defaults as they were.
 */
#include "Meshvert/parsers/vrml2/ProtoDefinition.h"

namespace meshvert {

ProtoDefinition::ProtoDefinition(const ProtoDefinition& other)
    : flag(other.flag), body_(other.body_) {
    interface_.assign(other.interface_);
}

} // namespace meshvert
