#include "KorvantCore/methods/RelativePath.h"

#include "KorvantCore/frames/Network.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/objects/NwObjFolder.h"

namespace {

bool isContainer(const NwObj* object) {
    return object->isKindOf(Network::Class()) || object->isKindOf(NwObjFolder::Class());
}

// The target's names below the ancestor, dot-separated; empty for the ancestor itself.
std::string namesBelow(const NwObj* target, const NwObj* ancestor) {
    return target->relativePath(ancestor).value_or("");
}

} // namespace

NwObj* RelativePath::container(NwObj* object) {
    while (object && !isContainer(object))
        object = object->location();
    return object;
}

std::string RelativePath::of(const NwObj* reference, const NwObj* target, const std::string& text) {
    if (text.find(':') != std::string::npos)
        return text;
    if (!target)
        return "";
    if (target == reference)
        return "self";
    if (!reference)
        return text;
    const NwObj* nearest = reference->location() ? container(reference->location()) : nullptr;
    std::string prefix = "self.";
    int levels = 0;
    for (const NwObj* ancestor = reference; ancestor; ancestor = ancestor->location(), ++levels) {
        if (ancestor == nearest) {
            prefix.clear();
            levels = 0;
        }
        if (!target->isOrLiesIn(*ancestor))
            continue;
        std::string path = prefix;
        for (int i = 0; i < levels; ++i)
            path += "~.";
        std::string names = namesBelow(target, ancestor);
        if (names.empty() && !path.empty())
            path.pop_back();
        return path + names;
    }
    return text;
}

std::string RelativePath::fromLocation(NwObj* object, const NwObj* target,
                                       const std::string& text) {
    if (text.find(':') != std::string::npos || !object || !target)
        return text;
    int levels = 0;
    for (const NwObj* ancestor = container(object); ancestor;
         ancestor = ancestor->location(), ++levels) {
        if (!target->isOrLiesIn(*ancestor))
            continue;
        std::string path;
        for (int i = 0; i < levels; ++i)
            path += "~.";
        const std::string names = namesBelow(target, ancestor);
        if (names.empty() && !path.empty())
            path.pop_back();
        return path + names;
    }
    return text;
}
