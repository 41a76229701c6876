/*
 * Copies the type name, so the caller's view need not outlive the constructor.
 */
#include "Meshvert/parsers/vrml1/QvUnknownNode.h"

namespace meshvert {

QvUnknownNode::QvUnknownNode(std::string_view typeName)
    : QvGroup(QvNodeType::Unknown, false), typeName_(typeName) {}

} // namespace meshvert
