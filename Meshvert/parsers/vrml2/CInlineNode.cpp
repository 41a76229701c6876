/*
 * Stores the first url of the list when the "url" field arrives; other field names are ignored.
 */
#include "Meshvert/parsers/vrml2/CInlineNode.h"

#include "Meshvert/parsers/vrml2/FieldValueReaders.h"
#include "Meshvert/parsers/vrml2/TextCompare.h"

namespace meshvert {

void CInlineNode::setField(std::string_view name, std::string_view text) {
    if (equalsIgnoringCase(name, "url"))
        url_.emplace(firstUrl(text));
}

} // namespace meshvert
