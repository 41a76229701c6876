/*
 * Scans a texture transform's fields, a single number for the rotation and pairs for the others,
 * into the values that CShapeTextureNode::applyImage hands to the toolkit.
 */
#include "Meshvert/parsers/vrml2/CTextureTransformNode.h"

#include "Meshvert/parsers/vrml2/FieldScan.h"
#include "Meshvert/parsers/vrml2/TextCompare.h"

namespace meshvert {

void CTextureTransformNode::setField(std::string_view name, std::string_view text) {
    if (equalsIgnoringCase(name, "center"))
        scanFloats(text, center_, 2);
    else if (equalsIgnoringCase(name, "rotation"))
        scanFloat(text, rotation_);
    else if (equalsIgnoringCase(name, "scale"))
        scanFloats(text, scale_, 2);
    else if (equalsIgnoringCase(name, "translation"))
        scanFloats(text, translation_, 2);
}

} // namespace meshvert
