/*
 * Reads a viewpoint's fields from their text and works out the direction the eye looks in. Field
 * names match without regard to case, a name not listed here is ignored, and a field that is never
 * set keeps the default of its initializer.
 */
#include "Meshvert/parsers/vrml2/CViewPointNode.h"

#include "Meshvert/parsers/vrml2/FieldScan.h"
#include "Meshvert/parsers/vrml2/FieldValueReaders.h"
#include "Meshvert/parsers/vrml2/TextCompare.h"

#include <vector>

namespace meshvert {

void CViewPointNode::setField(std::string_view name, std::string_view text) {
    if (equalsIgnoringCase(name, "set_bind"))
        scanInt(text, setBind_);
    else if (equalsIgnoringCase(name, "isBound"))
        scanInt(text, isBound_);
    else if (equalsIgnoringCase(name, "jump"))
        scanInt(text, jump_);
    else if (equalsIgnoringCase(name, "fieldOfView"))
        scanFloat(text, fieldOfView_);
    else if (equalsIgnoringCase(name, "orientation"))
        scanFloats(text, orientation_, 4);
    else if (equalsIgnoringCase(name, "position"))
        scanFloats(text, position_.data(), 3);
    else if (equalsIgnoringCase(name, "description")) {
        // The value text keeps the quotes of the string.
        std::vector<std::string> strings;
        splitStrings(text, strings);
        // When the split yields no string, the raw text stands in for it; of several strings only
        // the first is kept.
        description_ = strings.empty() ? std::string(text) : strings.front();
        if (description_.size() > kDescriptionLength)
            description_.resize(kDescriptionLength);
    }
}

Vector3f CViewPointNode::viewDirection() const {
    // The default orientation, a turn of 0 about z, leaves the view at (0, 0, -1).
    return transformDirection({0, 0, -1}, rotationMatrix(orientation_[0], orientation_[1],
                                                         orientation_[2], orientation_[3]));
}

} // namespace meshvert
