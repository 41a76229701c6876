// The members that the method language reaches on a toolbar.
#include "KorvantCore/registry/DataType.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/NwToolbar.h"
#include "KorvantCore/startup/Toolbox.h"

namespace {

namespace NwToolbarMember {
// The English and the German spelling of a member share one id, so accessToolbarMember has a
// single case for both. A new member needs an id, its rows and a case there.
enum Id : std::int32_t {
    label = 1,
    visible = 2,
    addObject = 3,
    delObject = 4,
};
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(label, "Label", english, dtString).writable(),
    member(label, "Etikett", german, dtString).writable(),
    member(visible, "Visible", english, dtBoolean).writable(),
    member(visible, "Sichtbar", german, dtBoolean).writable(),
    member(addObject, "addObject", english, dtBoolean).method().args({dtObject, dtInteger}, -2, 1).help("(Object:object[, Position:integer])"),
    member(addObject, "erzeugeSymbol", german, dtBoolean).method().args({dtObject, dtInteger}, -2, 1).help("(Objekt:object[, Position:integer])"),
    member(delObject, "delObject", english, dtInteger).method().args({dtObject}, 1).help("(Object:object)"),
    member(delObject, "löscheSymbol", german, dtInteger).method().args({dtObject}, 1).help("(Objekt:object)"),
    endOfRows(NwToolbar::members),
};
// clang-format on
} // namespace NwToolbarMember

} // namespace

constinit MemberTable NwToolbar::members("NwToolbar", NwToolbarMember::rows);

// The inherited list is built first and handed over, so that the toolbar's rows are collected
// along with it.
std::unique_ptr<MemberList> NwToolbar::memberTable() {
    return members.collectVisibleMembers(NwObj::memberTable());
}

bool NwToolbar::canAddUserAttribute(const ZYQ_TableStringEntry* name) {
    return members.allowsUserAttribute(name, [&] { return NwObj::canAddUserAttribute(name); });
}

// Ids from this class's rows go to accessToolbarMember; the second function passes the unchanged
// request to NwObj.
bool NwToolbar::accessMember(MemberAccess& request) {
    return members.accessMember(
        request, [&](std::int32_t id) { return accessToolbarMember(id, request); },
        [&] { return NwObj::accessMember(request); });
}

// Returns true for an id of this class, whether it was read, assigned or called, and false for an
// id without a case.
bool NwToolbar::accessToolbarMember(std::int32_t id, MemberAccess& request) {
    TransientObject& result = *request.result;
    const bool write = request.mode == MemberAccess::assignment;
    switch (id) {
    case NwToolbarMember::label:
        if (write) {
            const char* text = request.assigned->getString();
            // A null string becomes an empty label, which makes the tab fall back to the title.
            setLabel(text ? text : "");
            // setLabel and setShown only store the value, so both assignments here have to refresh
            // the toolbox themselves.
            Toolbox::refresh();
        } else {
            result.setString(label_.c_str());
        }
        return true;
    case NwToolbarMember::visible:
        if (write) {
            setShown(request.assigned->getBoolean());
            Toolbox::refresh();
        } else {
            result.setBoolean(shown_);
        }
        return true;
    case NwToolbarMember::addObject: {
        // The position is optional; 0 stands in for it and makes addObject append.
        const std::int32_t position =
            request.argumentCount > 1 ? request.arguments[1]->getInteger() : 0;
        // If the argument yields no object, addObject receives null and inserts a separator. The
        // result is false for an object that can have no button, such as a folder.
        result.setBoolean(addObject(request.arguments[0]->getObjectIfObject(), position));
        return true;
    }
    case NwToolbarMember::delObject:
        // Gives the removed button's position counted from 1, or 0 when nothing was removed, so a
        // script can test the result directly.
        result.setInteger(delObject(request.arguments[0]->getObjectIfObject()));
        return true;
    default:
        return false;
    }
}
