/*
 * Holds the contents of one drag and answers what it carries and where it lands. Each setter
 * clears the old contents first, and objects_ and paths_ grow together, so an index into one fits
 * the other. setTargetObject looks its object up in the present list, so it is called after the
 * objects are set.
 */
#include "KorvantCore/graphics/CDragDropData.h"

#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/util/PathVar.h"

#include <algorithm>

void CDragDropData::clear() {
    kind_ = Kind::none;
    narrowText_.clear();
    objects_.clear();
    paths_.clear();
}

void CDragDropData::setObjects(const std::vector<NwObj*>& objects) {
    clear();
    kind_ = Kind::objects;
    for (NwObj* object : objects) {
        objects_.push_back(object);
        paths_.push_back(object->getPath().value_or(std::string{}));
        if (paths_.size() > 1)
            narrowText_ += "\r\n";
        narrowText_ += paths_.back();
    }
}

void CDragDropData::parseObjectPaths(const std::string& text) {
    clear();
    kind_ = Kind::objects;
    narrowText_ = text;
    constexpr const char* separators = "\r\n\t ";
    for (std::size_t begin = text.find_first_not_of(separators); begin != std::string::npos;) {
        const std::size_t end = text.find_first_of(separators, begin);
        // For the last piece end is npos; the length is then larger than the rest, and substr
        // stops at the end of the text.
        const std::string token = text.substr(begin, end - begin);
        if (NwObj* object = PathVar::findObjectByPath(token.c_str())) {
            objects_.push_back(object);
            paths_.push_back(token);
        }
        begin = end == std::string::npos ? end : text.find_first_not_of(separators, end);
    }
    // One piece that names an object is enough to keep the kind; the pieces that name none are
    // missing from the lists but stay in the text.
    if (objects_.empty())
        kind_ = Kind::narrowText;
}

void CDragDropData::setTargetObject(NwObj* object) {
    targetObject_ = object;
    // An object listed twice gives its first place.
    const auto found = std::find(objects_.begin(), objects_.end(), object);
    targetIndex_ = object && found != objects_.end()
                       ? static_cast<std::int32_t>(found - objects_.begin())
                       : -1;
}

bool CDragDropData::isEmpty() const {
    switch (kind_) {
    case Kind::narrowText:
        return narrowText_.empty();
    case Kind::objects:
        return objects_.empty() && narrowText_.empty();
    default:
        return true;
    }
}
