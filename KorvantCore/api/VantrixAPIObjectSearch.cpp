// The facade's operations of the Find Object window: the search, opening a hit, and replacing in
// the methods it found.
#include "KorvantBase/HexDigit.h"
#include "KorvantBase/ObjLink.h"
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/api/FindReplaceValues.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/methods/MethodEdit.h"
#include "KorvantCore/methods/ui/MethodEditCtrlWindow.h"
#include "KorvantCore/objects/NwIcon.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/objects/ObjectSearch.h"
#include "KorvantCore/registry/ZYQ_TableStringEntry.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/tableedit/ListEditor.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ResMessage.h"
#include "KorvantUI/methodeditor/CMethodEditCtrl.h"
#include "KorvantUI/tooldialogs/CSearchNwObjDialog.h"
#include "platform/ui/WaitCursor.h"

#include <string>

namespace {

// The reasons of a pattern that does not compile, numbered as TextPattern::Failure from 1.
constexpr std::uint32_t firstFailureMessage = 9610;

// "%" and two hexadecimal digits stand for that byte, "%%" for a percent sign.
std::string percentDecoded(const std::string& text) {
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t index = 0; index < text.size(); ++index) {
        if (text[index] == '%' && index + 1 < text.size() && text[index + 1] == '%') {
            decoded += '%';
            ++index;
            continue;
        }
        if (text[index] == '%' && index + 2 < text.size()) {
            const int high = hexDigitValue(text[index + 1]);
            const int low = hexDigitValue(text[index + 2]);
            if (high >= 0 && low >= 0) {
                decoded += static_cast<char>(high * 16 + low);
                index += 2;
                continue;
            }
        }
        decoded += text[index];
    }
    return decoded;
}

// The first class along the object's origins, else the last origin.
NwObj* classOf(NwObj* object) {
    while (object && !object->isClass() && object->origin())
        object = object->origin();
    return object;
}

// The path split at its last dot: the owner it names and the member name after it.
NwObj* ownerOf(const std::string& path, std::string& member) {
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == path.size())
        return nullptr;
    member = path.substr(dot + 1);
    PathVar owner;
    owner.assignText(path.substr(0, dot).c_str());
    return owner.resolveObject(NwObjFolder::rootFolder());
}

const FreeAttr* userMethodOf(NwObj* owner, const std::string& name) {
    const ZYQ_TableStringEntry* entry = ZYQ_TableStringEntry::find(name.c_str());
    if (!owner || !entry || !owner->isKindOf(NwIcon::Class()))
        return nullptr;
    const FreeAttr* attribute = static_cast<NwIcon*>(owner)->findAttribute(entry);
    return attribute && attribute->type() == FreeAttr::typeMethod ? attribute : nullptr;
}

// The user-defined method the path names as its owner's path, a dot and the attribute's name,
// as the object search lists it; with inClass the one of the owner's class. Null when it names
// none.
MethodCore* userMethodNamed(const std::string& path, bool inClass) {
    std::string name;
    NwObj* owner = ownerOf(path, name);
    const FreeAttr* attribute = userMethodOf(owner, name);
    if (attribute && inClass)
        if (const FreeAttr* inherited = userMethodOf(classOf(owner), name))
            attribute = inherited;
    return attribute ? attribute->method() : nullptr;
}

// The method opens in its editor; the window's attribute and source searches go on there.
void openMethod(MethodCore& method, const CSearchNwObjDialog* dialog, bool shiftHeld) {
    if (!method.openEditor())
        return;
    const int mode = dialog ? dialog->searchMode() : -1;
    if (mode != ObjectSearch::byAttribute && mode != ObjectSearch::bySourceCode)
        return;
    CMethodEditCtrl::setSearchString(dialog->searchText().c_str(), dialog->matchCase(),
                                     dialog->wholeWord(), dialog->regularExpression(), !shiftHeld);
    const MethodEdit* editor = method.findEditor();
    if (auto* window = editor ? dynamic_cast<MethodEditCtrlWindow*>(editor->window()) : nullptr)
        window->control().OnCommand(CMethodEditCtrl::findNextCommand);
}

} // namespace

void VantrixAPI::SearchNwObj(CSearchNwObjDialog* dialog) {
    if (!dialog)
        return;
    const std::string& startPath = CSearchNwObjDialog::s_startNet;
    NwObj* start = NwObjFolder::rootFolder();
    if (!startPath.empty() && startPath != ".")
        start = PathVar::findObjectByPath(startPath.c_str());
    if (!start || dialog->searchText().empty())
        return;
    const WaitCursor waiting;
    ObjectSearch::Settings settings;
    settings.text = BaseDLL::toUtf8String(dialog->searchText().c_str());
    settings.mode = dialog->searchMode();
    settings.options = {dialog->matchCase(), dialog->wholeWord(), dialog->regularExpression()};
    settings.includeSubframes = CSearchNwObjDialog::s_includeSubframes;
    settings.ignoreInherited = CSearchNwObjDialog::s_onlyClasses;
    ObjectSearch search(settings);
    if (!search.valid()) {
        ResMessage::loadUtf8(TextPattern::messageFor(search.failure(), firstFailureMessage))
            .showErrorUtf8();
        return;
    }
    search.run(*start, [dialog](const std::string& line) {
        dialog->addResultLine(BaseDLL::toUnicodeString(line.c_str()));
    });
}

void VantrixAPI::DlgOpenNwObj(const char16_t* path, bool openClass, bool shiftHeld,
                              CSearchNwObjDialog* dialog) {
    if (!path || !*path)
        return;
    const std::string text = percentDecoded(BaseDLL::toUtf8String(path));
    PathVar named;
    named.assignText(text.c_str());
    NwObj* object = named.resolveObject(NwObjFolder::rootFolder());
    if (object && openClass)
        object = classOf(object);
    MethodCore* method = object && object->isKindOf(Method::Class())
                             ? &static_cast<Method*>(object)->core()
                             : nullptr;
    if (!object && !method)
        method = userMethodNamed(text, openClass);
    if (method) {
        openMethod(*method, dialog, shiftHeld);
        return;
    }
    if (object) {
        ObjLink* link = object->getObjLink();
        OpenObject(link, false);
        link->forgetIt();
        return;
    }
    std::string member;
    NwObj* owner = ownerOf(text, member);
    // The class's list, as far as the owner's origins hold one of the name.
    for (NwObj* origin = owner && openClass ? owner->origin() : nullptr; origin;
         origin = origin->origin()) {
        TransientObject probe;
        if (!ObjectSearch::listMember(*origin, member.c_str(), probe))
            break;
        owner = origin;
    }
    TransientObject value;
    List* list = owner ? ObjectSearch::listMember(*owner, member.c_str(), value) : nullptr;
    if (list)
        ListEditor::open(*list);
}

int VantrixAPI::ReplaceInMethod(const char16_t* path, const FindReplaceValues& values,
                                bool& compileFailed) {
    if (!path)
        return 0;
    const std::string text = BaseDLL::toUtf8String(path);
    PathVar named;
    named.assignText(text.c_str());
    MethodCore* core = named.resolveMethod(NwObjFolder::rootFolder(), nullptr);
    // The object search lists user-defined methods too, by their owner's path.
    if (!core)
        core = userMethodNamed(text, false);
    return core ? core->replaceInMethod(values, compileFailed) : 0;
}
