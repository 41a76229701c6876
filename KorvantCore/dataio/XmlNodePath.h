// Where a node stands in its document, as messages name it: the names from the outermost
// element down, joined by "/" after a leading "/", each followed by its position among the
// siblings of the same name (without regard to case) when it has such siblings, for example
// "/root/item[2]/value".
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <string>

struct _xmlNode;

class KORVANT_CORE_API XmlNodePath {
public:
    static std::string of(const _xmlNode* node);
};
