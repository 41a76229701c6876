#include "Meshvert/parsers/vrml2/CInlineNode.h"

#include "Meshvert/parsers/vrml2/TextCompare.h"

namespace meshvert {

void CInlineNode::setField(std::string_view name, std::string_view text) {
    if (!equalsIgnoringCase(name, "url"))
        return;
    const std::size_t open = text.find('"');
    if (open != std::string_view::npos)
        text.remove_prefix(open + 1);
    url_.emplace(text.substr(0, text.find('"')));
}

} // namespace meshvert
