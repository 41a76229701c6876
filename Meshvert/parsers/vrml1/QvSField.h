// The base of the single-valued fields of a VRML 1.0 node.
#pragma once

#include "Meshvert/parsers/vrml1/QvField.h"

namespace meshvert {

class QvSField : public QvField {};

} // namespace meshvert
