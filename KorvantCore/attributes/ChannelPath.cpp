#include "KorvantCore/attributes/ChannelPath.h"

#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/infoflow/NwData.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/ListVar.h"
#include "KorvantCore/objects/NwIcon.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/registry/MethodLanguageStatics.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/util/NameCompare.h"

#include <charconv>

namespace {

bool isFolder(const NwObj& object) {
    return object.isKindOf(NwObjFolder::Class());
}

NwObj* childOf(NwObj& object, std::string_view name) {
    ZYQ_TableString interned(std::string(name).c_str());
    return object.findChild(interned.getEntry());
}

// One step of the walk: the enclosing object, the frame of "root", or a child of a frame or
// folder; null ends the walk at this component.
NwObj* step(NwObj& at, std::string_view component) {
    if (component == "~")
        return at.location();
    if (compareNamesNoCase(std::string(component).c_str(), "root") == 0)
        return at.topFrame();
    return at.isFrameOrFolder() ? childOf(at, component) : nullptr;
}

// "Class:n.member" in a folder: the moving-unit class of the folder, number 0 the class itself,
// another number its live unit of that number; the member path behind it is left in `member`.
NwObj* unitOf(NwObj& folder, std::string_view& member) {
    const std::size_t colon = member.find(':');
    const std::size_t point = member.find('.', colon);
    if (point == std::string_view::npos)
        return nullptr;
    auto* unitClass = dynamic_cast<MatToken*>(childOf(folder, member.substr(0, colon)));
    if (!unitClass || !unitClass->isClass())
        return nullptr;
    std::int32_t number = 0;
    const char* digits = member.data() + colon + 1;
    const auto [end, error] = std::from_chars(digits, member.data() + point, number);
    if (error != std::errc() || end != member.data() + point)
        return nullptr;
    member.remove_prefix(point + 1);
    return number == 0 ? unitClass : unitClass->findInstance(number);
}

// The list of the icon's user-defined list attribute of the name, searched from the last one.
TolvaneObject* listAttribute(TolvaneObject& object, const std::string& name, bool& isList) {
    auto* icon = dynamic_cast<NwIcon*>(&object);
    const FreeAttr* record =
        icon ? icon->findAttribute(ZYQ_TableString(name.c_str()).getEntry()) : nullptr;
    isList = record && FreeAttr::isListType(record->type());
    return isList && record->listVariable() ? record->listVariable()->list() : nullptr;
}

} // namespace

bool ChannelPath::resolve(NwObj& context, std::string_view text, Target& target) {
    if (!text.empty() && text.front() == '*')
        text.remove_prefix(1);
    NwObj* at = &context;
    if (!text.empty() && text.front() == '.') {
        at = NwObjFolder::rootFolder();
        text.remove_prefix(1);
        if (!at)
            return false;
    }
    for (std::size_t point = text.find('.'); point != std::string_view::npos;
         point = text.find('.')) {
        NwObj* next = step(*at, text.substr(0, point));
        if (!next)
            break;
        at = next;
        text.remove_prefix(point + 1);
    }
    TolvaneObject* object = at;
    if (at->isFrameOrFolder()) {
        // The whole rest may name a child: a variable is watched by its value; any other child
        // cannot be watched.
        if (NwObj* child = childOf(*at, text)) {
            if (!child->isKindOf(NwData::Class()))
                return false;
            target.object = child;
            target.attribute = MethodLanguageStatics::valueName.getText();
            target.subMember.clear();
            return true;
        }
        if (isFolder(*at) && text.find(':') != std::string_view::npos) {
            at = unitOf(*at, text);
            if (!at)
                return false;
            object = at;
        }
    }
    if (text.empty())
        return false;
    const std::size_t point = text.find('.');
    target.attribute = std::string(text.substr(0, point));
    target.subMember = point == std::string_view::npos ? "" : std::string(text.substr(point + 1));
    if (!target.subMember.empty()) {
        bool isList = false;
        TolvaneObject* list = listAttribute(*object, target.attribute, isList);
        if (isList) {
            if (!list)
                return false;
            object = list;
            target.attribute = target.subMember;
            target.subMember.clear();
        }
    }
    target.object = object;
    return !target.attribute.empty();
}
