// The facade's paths for the object and attribute pickers of the dialogs.
#include "KorvantBase/OLObject.h"
#include "KorvantBase/ObjLink.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/methods/RelativePath.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/tableedit/ListEditor.h"
#include "KorvantCore/util/PathVar.h"

#include <string>

namespace {

constexpr std::size_t longestCutPath = 2047;
constexpr char objectPathMode = 2;
constexpr char ownerAttributeMode = 4;

NwObj* objectAt(const std::string& path) {
    return path.empty() ? nullptr : PathVar::findObjectByPath(path.c_str());
}

// Moves the text from the last dot on to the front of `attribute`; false without a dot.
bool splitLastName(std::string& objectPart, std::string& attribute) {
    const std::size_t dot = objectPart.rfind('.');
    if (dot == std::string::npos)
        return false;
    attribute = objectPart.substr(dot) + attribute;
    objectPart.erase(dot);
    return true;
}

bool isFrame(const NwObj* object) {
    return object->isKindOf(Network::Class());
}

bool isContainer(NwObj* object) {
    return RelativePath::container(object) == object;
}

void dropLeadingDot(std::string& attribute) {
    if (!attribute.empty() && attribute.front() == '.')
        attribute.erase(0, 1);
}

} // namespace

const char* VantrixAPI::CutObjPath(const char* path) {
    static std::string cut;
    cut.assign(path ? path : "");
    if (cut.size() > longestCutPath)
        cut.resize(longestCutPath);
    if (cut.size() > 1 && cut.back() == '.')
        cut.pop_back();
    const std::size_t dot = cut.rfind('.');
    if (dot == std::string::npos || dot == 0)
        cut = ".";
    else
        cut.erase(dot);
    return cut.c_str();
}

const char* VantrixAPI::MakeRelativeAttrPath(ObjLink* ownerLink, const char* path, char mode) {
    static std::string made;
    const std::string text = path ? path : "";
    NwObj* owner = GetNwObj(ownerLink);
    if (!owner)
        if (OLObject* object = GetOLObject(ownerLink); object && object->isKindOf(List::Class()))
            owner = static_cast<List*>(object)->owner();
    made = text;
    if (!owner)
        return made.c_str();
    if (mode == objectPathMode) {
        NwObj* target = objectAt(text);
        made = target ? RelativePath::fromLocation(owner, target, text) : "";
        return made.c_str();
    }
    std::string objectPart = text;
    std::string attribute;
    if (!objectAt(text) || mode == ownerAttributeMode) {
        if (!splitLastName(objectPart, attribute))
            return made.c_str();
        if (!objectAt(objectPart) && !splitLastName(objectPart, attribute))
            return made.c_str();
    }
    // The second split leaves the member's member behind the attribute part.
    std::string sub;
    if (const std::size_t second = attribute.find('.', 1); second != std::string::npos) {
        sub = attribute.substr(second);
        attribute.erase(second);
    }
    NwObj* target = objectAt(objectPart);
    const bool hasAttribute = attribute.size() > 1;
    std::string start;
    if (mode == ownerAttributeMode) {
        if (!hasAttribute) {
            made.clear();
            return made.c_str();
        }
        if (target && target == owner->location())
            start = "~";
        else if (target == owner)
            dropLeadingDot(attribute);
        else
            start = (isContainer(owner) ? "" : "~.") +
                    RelativePath::fromLocation(owner, target, objectPart);
    } else if (target && target == owner->location()) {
        if (!isFrame(owner) && hasAttribute)
            dropLeadingDot(attribute);
        else
            start = "~";
    } else if (target == owner) {
        if (isFrame(owner) && hasAttribute)
            dropLeadingDot(attribute);
        else
            start = "self";
    } else {
        start = RelativePath::fromLocation(owner, target, objectPart);
    }
    made = start + attribute + sub;
    return made.c_str();
}

const char* VantrixAPI::GetPathFromObjectPtr(ObjLink* link, bool* isContainerOut) {
    static std::string path;
    path.clear();
    if (isContainerOut)
        *isContainerOut = false;
    OLObject* named = link ? link->getOLObject() : nullptr;
    if (named && named->isKindOf(ListEditor::Class())) {
        if (const List* table = static_cast<ListEditor*>(named)->list())
            path = table->getPath().value_or("");
        return path.c_str();
    }
    if (NwObj* object = GetNwObj(link)) {
        path = object->getPath().value_or("");
        if (isContainerOut)
            *isContainerOut = isContainer(object);
    }
    return path.c_str();
}

const char* VantrixAPI::GetStartObjPath(ObjLink* baseLink, const char* path, bool* isContainerOut,
                                        char mode) {
    static std::string start;
    start.clear();
    if (isContainerOut)
        *isContainerOut = false;
    NwObj* base = GetNwObj(baseLink);
    if (!base || !path)
        return start.c_str();
    NwObj* found = nullptr;
    if (mode != ownerAttributeMode) {
        PathVar named;
        named.assignText(path);
        found = named.resolveObject(base);
    }
    std::string attribute;
    std::string subAttribute;
    if (!found && !NwObj::resolveAttributePath(base, found, path, attribute, subAttribute))
        found = nullptr;
    if (!found)
        return start.c_str();
    start = found->getPath().value_or("");
    if (isContainerOut)
        *isContainerOut = isContainer(found);
    return start.c_str();
}
