// The members that the method language reaches on a PLC emulator coupling: its settings, the
// configuration table, and its items and groups by alias and group name.
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/comm/NwPlcemu.h"
#include "KorvantCore/comm/PlcemuGroupAccess.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/methods/PathExtensionList.h"
#include "KorvantCore/registry/DataType.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/MessageBox.h"

#include <cmath>
#include <cstring>

namespace {

namespace PlcemuMember {
// Ties the rows below to the switch in accessPlcemuMember. The English and German spellings of a
// member carry the same id, so both reach the same case. A new member needs an id here, its rows
// and a case there; an id without a case is answered with false.
enum Id : std::int32_t {
    active = 1,
    interval = 2,
    instanceName = 3,
    remote = 4,
    getItems = 5,
    setItems = 6,
};
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(active, "Active", english, dtBoolean).writable(),
    member(active, "Aktiv", german, dtBoolean).writable(),
    member(interval, "DataExchangeInterval", english, dtInteger).writable(),
    member(interval, "Datenaustauschintervall", german, dtInteger).writable(),
    member(instanceName, "InstanceName", english, dtString).writable(),
    member(instanceName, "Instanzname", german, dtString).writable(),
    member(remote, "RemoteRuntimeManager", both, dtString).writable(),
    member(getItems, "getItems", english, dtVoid).method().args({dtTable}, 1).help("Table:table"),
    member(getItems, "holeItems", german, dtVoid).method().args({dtTable}, 1).help("Tabelle:table"),
    member(setItems, "setItems", english, dtVoid).method().args({dtTable}, 1).help("Table:table"),
    member(setItems, "setzeItems", german, dtVoid).method().args({dtTable}, 1).help("Tabelle:table"),
    endOfRows(NwPlcemu::members),
};
// clang-format on
} // namespace PlcemuMember

using Value = TransientObject;

} // namespace

// Both this table and its rows are constinit, so the compiler rejects any initialisation that
// would have to run at start-up. The table can therefore be used by dynamic initialisers
// elsewhere, whatever their order.
constinit MemberTable NwPlcemu::members("NwPlcemu", PlcemuMember::rows);

std::unique_ptr<MemberList> NwPlcemu::memberTable() {
    return members.collectVisibleMembers(NwIcon::memberTable());
}

// Refuses a name that an item or group already uses: accessMember looks in the index first, so an
// attribute of that name would be hidden. For other names the answer of NwIcon is handed over as a
// callback for the table to ask.
bool NwPlcemu::canAddUserAttribute(const ZYQ_TableStringEntry* name) {
    if (findName(name))
        return false;
    return members.allowsUserAttribute(name, [&] { return NwIcon::canAddUserAttribute(name); });
}

void NwPlcemu::offerNames(NwObj& object, PathExtensionList& list) {
    // Must come before the static_cast below. An object of another class adds nothing to the list.
    if (!object.isKindOf(Class()))
        return;
    for (const auto& [name, entry] : static_cast<NwPlcemu&>(object).index_) {
        // An entry with neither pointer names nothing that can be addressed, so it is not offered;
        // findName treats it the same way.
        if (!entry.group && !entry.item)
            continue;
        // Stays dtObject for an entry without an item: a group has no value of its own and is only
        // the first step of a path.
        std::uint8_t type = dtObject;
        if (entry.item) {
            switch (entry.item->dataType) {
            case PlcemuItem::typeBoolean:
                type = dtBoolean;
                break;
            case PlcemuItem::typeReal32:
            case PlcemuItem::typeReal64:
                type = dtReal;
                break;
            case PlcemuItem::typeString:
            case PlcemuItem::typeWString:
                type = dtString;
                break;
            case PlcemuItem::typeDatetime:
                type = dtDateTime;
                break;
            default:
                // Leans on the numeric order of the item types: a type below typeString that no
                // case caught counts as an integer, one above it as dtAny. A new type must fit
                // that order or get its own case.
                type = entry.item->dataType < PlcemuItem::typeString ? dtInteger : dtAny;
            }
        }
        PathExtension extension;
        extension.kind = PathExtension::writableAttribute;
        extension.name = name->getText();
        extension.displayText = dataTypeName(type);
        list.add(std::move(extension));
    }
}

// Gives a copy of the entry, or nothing when the name is missing or its entry holds neither
// pointer. Callers can rely on at least one of group and item being set.
std::optional<NwPlcemu::IndexEntry> NwPlcemu::findName(const ZYQ_TableStringEntry* name) const {
    const auto found = index_.find(name);
    if (found == index_.end() || (!found->second.group && !found->second.item))
        return std::nullopt;
    return found->second;
}

// Puts the name in place of the first '%'. The format must contain one: otherwise find yields npos
// and replace throws std::out_of_range. A '%' inside the name itself stays as it is, because the
// text is not treated as a printf format.
std::string NwPlcemu::messageWith(const char* format, const std::string& name) {
    std::string text = format;
    text.replace(text.find('%'), 1, name);
    return text;
}

// Tries the item index, then the declared members with NwIcon behind them, and last reports an
// error. Because items come first, an item with the alias "Active" hides the member of that name.
// The answer is true on every path, since a failed lookup is also settled here, by an error in the
// result.
bool NwPlcemu::accessMember(MemberAccess& request) {
    if (accessItem(request))
        return true;
    if (members.accessMember(
            request, [&](std::int32_t id) { return accessPlcemuMember(id, request); },
            [&] { return NwIcon::accessMember(request); }))
        return true;
    const char* name = request.name ? request.name->getText() : "";
    // Reached when no lookup took the request. If a group still holds an item with this alias, the
    // error speaks of an ambiguous alias instead of an unknown one.
    for (std::size_t g = 0; g < usedGroups_; ++g)
        for (const auto& item : groups_[g]->items)
            if (item->alias.getEntry() == request.name) {
                request.result->setError(
                    messageWith("The item alias '%' is not unique. You can address these items "
                                "only through their respective groups.",
                                name)
                        .c_str());
                return true;
            }
    request.result->setError(
        messageWith("An item with the alias '%' was not found.", name).c_str());
    return true;
}

// False means not handled and lets accessMember go on searching; true also covers errors already
// placed in the result. When an entry has a group, the group decides and the item is looked up
// inside it.
bool NwPlcemu::accessItem(MemberAccess& request) {
    const std::optional<IndexEntry> found = findName(request.name);
    if (!found)
        return false;
    Value& result = *request.result;
    PlcemuItem* item = found->item;
    std::string used = request.name->getText();
    if (found->group) {
        if (!request.rest) {
            // Read, the group stands for its items as the first step of a longer path.
            if (request.mode == MemberAccess::assignment)
                result.setError(
                    messageWith("An item with the alias '%' was not found.", used).c_str());
            else
                result.setAccessObject(new PlcemuGroupAccess(*this, found->group->name));
            return true;
        }
        const char* point = std::strchr(request.rest, '.');
        // The item's alias ends at the first point: a rest of "Speed.x" gives "Speed", and a rest
        // without a point is taken whole.
        used = point ? std::string(request.rest, point) : std::string(request.rest);
        // Aliases are compared by their table entries, not by characters, so the text has to
        // become a table string first.
        ZYQ_TableString second(used.c_str());
        item = nullptr;
        for (const auto& candidate : found->group->items)
            if (candidate->alias.getEntry() == second.getEntry()) {
                item = candidate.get();
                break;
            }
        if (!item)
            return false;
    }
    // Comes after the group's access object is handed out: a group can be named without a
    // connection, but the value of an item cannot be read or set.
    if (!instance_) {
        result.setError(notConnectedText);
        return true;
    }
    if (request.mode == MemberAccess::assignment) {
        // An item marked plcOut refuses assignment and one marked plcIn refuses reading below. An
        // item with any other direction passes both checks.
        if (item->direction == PlcemuGroup::plcOut)
            result.setError("You cannot assign a value to the expression on the left hand side "
                            "of the assignment.");
        else
            item->assign(*request.assigned, result);
        return true;
    }
    if (item->direction == PlcemuGroup::plcIn)
        result.setError(messageWith("Reading the item '%' is not possible.", used.c_str()).c_str());
    else
        item->valueInto(result);
    return true;
}

bool NwPlcemu::accessPlcemuMember(std::int32_t id, MemberAccess& request) {
    Value& result = *request.result;
    const bool write = request.mode == MemberAccess::assignment;
    switch (id) {
    case PlcemuMember::active:
        if (!write)
            result.setBoolean(isConnected());
        else if (request.assigned->getBoolean())
            activate(&request);
        else
            deactivate();
        return true;
    case PlcemuMember::interval:
        if (!write) {
            result.setInteger(static_cast<std::int32_t>(interval_));
        } else {
            const Value& given = *request.assigned;
            const double value = given.getKind() == Value::kindInteger
                                     ? given.getInteger()
                                     : std::trunc(given.getNumber());
            // Limits the value before the cast, because converting a double outside the unsigned
            // range is undefined. So 2.9 is stored as 2, -3 as 0 and 5000000000 as 4294967295.
            interval_ = value < 0 ? 0 : static_cast<std::uint32_t>(std::min(value, 4294967295.0));
        }
        return true;
    case PlcemuMember::instanceName:
        if (write) {
            const char* text = request.assigned->getString();
            instanceName_ = BaseDLL::toUnicodeString(text ? text : "");
        } else {
            result.setString(BaseDLL::toUtf8String(instanceName_.c_str()).c_str());
        }
        return true;
    case PlcemuMember::remote:
        if (write) {
            const char* text = request.assigned->getString();
            remote_ = parseRemote(text ? text : "");
        } else {
            result.setString(formatRemote(remote_).c_str());
        }
        return true;
    case PlcemuMember::getItems:
    case PlcemuMember::setItems: {
        // Index 0 relies on the rows above, which declare one table argument for both methods.
        Table* table = request.arguments[0]->getTable();
        if (!table) {
            if (id == PlcemuMember::getItems)
                showMessageUtf8("Object is not a table.", buttonsOk, iconError);
            else
                result.setError("Object is not a table.");
            return true;
        }
        if (id == PlcemuMember::getItems) {
            getItems(*table, false);
        } else {
            setItems(*table, result);
        }
        return true;
    }
    default:
        return false;
    }
}
