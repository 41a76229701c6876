// The members that the method language reaches on an OPC UA client object.
#include "KorvantCore/comm/NwOPC_UA.h"
#include "KorvantCore/comm/OpcUaStackBinding.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/registry/DataType.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/MessageBox.h"

#include <chrono>
#include <string>

namespace {

namespace NwOPC_UAMember {
// Ids are bound to meanings, not to names: the English and the German row of one member share an
// id, so accessClientMember needs a single case for both languages. For example, "getItems" and
// "holeItems" both arrive as id 4.
enum Id : std::int32_t {
    serverName = 1,
    statisticsActive,
    active,
    getItems,
    setItems,
    getItemValue,
    setItemValue,
};
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(serverName, "ServerName", both, dtString).writable(),
    member(statisticsActive, "StatisticsActive", english, dtBoolean).writable(),
    member(statisticsActive, "StatistikAktiv", german, dtBoolean).writable(),
    member(active, "Active", english, dtBoolean).writable(),
    member(active, "Aktiv", german, dtBoolean).writable(),
    member(getItems, "getItems", english, dtVoid).method().args({dtAny}, 1).help("Table:table"),
    member(getItems, "holeItems", german, dtVoid).method().args({dtAny}, 1).help("Tabelle:table"),
    member(setItems, "setItems", english, dtVoid).method().args({dtAny}, 1).help("Table:table"),
    member(setItems, "setzeItems", german, dtVoid).method().args({dtAny}, 1).help("Tabelle:table"),
    member(getItemValue, "getItemValue", english, dtAny).method().args({dtString}, 1).help("ItemName:string"),
    member(getItemValue, "holeItemWert", german, dtAny).method().args({dtString}, 1).help("ItemName:string"),
    member(setItemValue, "setItemValue", english, dtVoid).method().args({dtString, dtAny}, 2).help("ItemName:string, NewValue:any"),
    member(setItemValue, "setzeItemWert", german, dtVoid).method().args({dtString, dtAny}, 2).help("ItemName:string, NeuerWert:any"),
    endOfRows(NwOPC_UA::members),
};
// clang-format on
} // namespace NwOPC_UAMember

using Value = TransientObject;
using Clock = std::chrono::steady_clock;

constexpr const char* notTableText = "Object is not a table.";

} // namespace

// The row array ends with endOfRows, which names this same table, so the two definitions belong
// together.
constinit MemberTable NwOPC_UA::members("NwOPC_UA", NwOPC_UAMember::rows);

std::unique_ptr<MemberList> NwOPC_UA::memberTable() {
    return members.collectVisibleMembers(NwIcon::memberTable());
}

int NwOPC_UA::memberKind(const ZYQ_TableStringEntry* name) {
    // The lambda is the fallback to the base class, so members inherited from NwIcon keep their
    // own kind.
    return members.memberKindOr(name, [&] { return NwIcon::memberKind(name); });
}

bool NwOPC_UA::canAddUserAttribute(const ZYQ_TableStringEntry* name) {
    return members.allowsUserAttribute(name, [&] { return NwIcon::canAddUserAttribute(name); });
}

// Gives the table two callbacks: one takes a row id to accessClientMember, the other passes the
// unchanged request on to NwIcon.
bool NwOPC_UA::accessMember(MemberAccess& request) {
    return members.accessMember(
        request, [&](std::int32_t id) { return accessClientMember(id, request); },
        [&] { return NwIcon::accessMember(request); });
}

// Carries out one access to a member of this class. True means that the id was handled, even when
// the operation itself failed and left an error in the result; false is returned only for an id
// without a case.
bool NwOPC_UA::accessClientMember(std::int32_t id, MemberAccess& request) {
    Value& result = *request.result;
    const bool assigning = request.mode == MemberAccess::assignment;
    switch (id) {
    case NwOPC_UAMember::serverName:
        if (assigning) {
            setServerName(request.assigned->getString());
        } else {
            result.setString(serverName_.getText());
            // Ownership tells whether the value is set on this object itself (1) or not (0). It is
            // filled in on reading only.
            request.ownership = ownServerName_ ? 1 : 0;
        }
        return true;
    case NwOPC_UAMember::statisticsActive:
        if (assigning) {
            setStatisticsActive(request.assigned->getBoolean());
        } else {
            result.setBoolean(statisticsActive_);
            request.ownership = ownStatistics_ ? 1 : 0;
        }
        return true;
    case NwOPC_UAMember::active:
        // Four cases: reading, assigning false, assigning true while inactive, and assigning true
        // while already active. The last one changes nothing except that the status stripe is
        // redrawn.
        if (!assigning) {
            result.setBoolean(isActive());
        } else if (!request.assigned->getBoolean()) {
            deactivate();
        } else if (!isActive()) {
            // Cleared first so that the error text built below can only come from this attempt.
            OpcUaStackBinding::clearLastReportedText();
            activate();
            // activate() returns nothing, so the state afterwards is what tells success from
            // failure.
            if (!isActive())
                result.setError(("Connecting to the OPC server failed:\n" +
                                 OpcUaStackBinding::lastReportedText())
                                    .c_str());
        }
        invalidateStatusStripe();
        return true;
    case NwOPC_UAMember::getItems:
    case NwOPC_UAMember::setItems: {
        Table* table = request.arguments[0]->getTableForAccess(request, 0);
        // The two methods report a wrong argument differently: setItems leaves an error in the
        // result, while getItems, which does not receive the result, shows a message box.
        if (!table) {
            if (id == NwOPC_UAMember::setItems)
                result.setError(notTableText);
            else
                showMessageUtf8(notTableText, buttonsOk, iconError);
            return true;
        }
        if (id == NwOPC_UAMember::getItems)
            getItems(*table);
        else
            setItems(*table, result);
        return true;
    }
    case NwOPC_UAMember::getItemValue:
        getItemValue(request);
        return true;
    case NwOPC_UAMember::setItemValue:
        setItemValue(request);
        return true;
    default:
        return false;
    }
}

// Gives the script the item's value. A subscribed item is answered from the value already stored;
// any other item is first read from the server by readItemNow.
void NwOPC_UA::getItemValue(MemberAccess& request) {
    Value& result = *request.result;
    if (!isActive())
        return result.setError(notConnectedText);
    const char* name = request.arguments[0]->getString();
    OpcUaItem* item = findItem(name);
    if (!item)
        return result.setError(
            (std::string("An item with the alias '") + (name ? name : "") + "' was not found.")
                .c_str());
    // Taken before the read, so the statistics include the round trip to the server for an item
    // that is not subscribed.
    const Clock::time_point start = Clock::now();
    // Stays true for a subscribed item, because readItemNow, which could clear it, is then not
    // called.
    bool matches = true;
    if (!item->subscribed && !readItemNow(*item, matches))
        return result.setError("The operation failed.");
    // Stays false both when the server's type differs from the item's and when valueForScript
    // cannot convert the value; both end in the same error.
    bool known = false;
    if (matches) {
        OpcUaStackBinding::ValueLock lock;
        known = item->valueForScript(result);
    }
    if (!known)
        return result.setError("The OPC server sent a value with an incompatible data type.");
    if (statisticsActive_)
        countReadSince(start);
}

// Stores the script's value in the item and then either sends it at once or, for a deferred item,
// only marks it as pending.
void NwOPC_UA::setItemValue(MemberAccess& request) {
    Value& result = *request.result;
    if (!isActive())
        return result.setError(notConnectedText);
    const char* name = request.arguments[0]->getString();
    OpcUaItem* item = findItem(name);
    if (!item)
        return result.setError(
            (std::string("An item with the alias '") + (name ? name : "") + "' was not found.")
                .c_str());
    // This is the same type range that registerGroup accepts from the server. It is checked before
    // the stored value is touched.
    if (item->dataType < OpcUaType_Boolean || item->dataType > OpcUaType_DateTime)
        return result.setError("Illegal data type.");
    bool fits;
    {
        // The value and its pending mark change under one lock, so other holders of the lock see
        // both or neither. The lock ends before writeItemNow, which takes it again.
        OpcUaStackBinding::ValueLock lock;
        fits = item->takeScriptValue(*request.arguments[1]);
        if (fits && item->writeDeferred)
            item->writePending = true;
    }
    if (!fits)
        return result.setError("Type mismatch.");
    // A deferred write ends here without contacting the server, so it is not counted in the
    // statistics below.
    if (item->writeDeferred)
        return;
    const Clock::time_point start = Clock::now();
    const OpcUa_StatusCode status = writeItemNow(*item);
    // The stored value is not rolled back when the server refuses it; the script only gets the
    // error.
    if (OpcUa_IsBad(status))
        return result.setError(
            (std::string("Error in '") + getName() + "':\n" + OpcUaStackBinding::statusText(status))
                .c_str());
    if (statisticsActive_)
        countWriteSince(start);
}
