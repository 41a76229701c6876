// The statistics objects of a frame with the labels under which its statistics tables list
// them: the objects its user-defined attribute "StatisticsObject" names (a list or table one a
// row, an object attribute its object), or else, when it has an attribute "AOLType", its object
// "workplace".
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <string>
#include <vector>

class Network;
class NwObj;

struct TableReference {
    NwObj* object;
    std::string label;
};

KORVANT_CORE_API std::vector<TableReference> collectTableReferences(Network& frame);
