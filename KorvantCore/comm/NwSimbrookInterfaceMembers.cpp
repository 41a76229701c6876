// The members that the method language reaches on a process-simulation coupling, and its
// keyword block.
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/comm/NwSimbrookInterface.h"
#include "KorvantCore/comm/SimbrookItemTables.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/registry/DataType.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

namespace {

namespace SimbrookMember {
// Both language spellings of a member share one number, so accessCouplingMember needs a single
// case for "Active" and "Aktiv", or for "getItems" and "holeItems".
enum Id : std::int32_t {
    sharedMemoryName = 1,
    active = 2,
    getItems = 3,
    getItemsFromSimbrook = 4,
    setItems = 5,
    updateInterval = 6,
    getItemValue = 7,
    setItemValue = 8,
};
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(sharedMemoryName, "SharedMemoryName", both, dtString).writable(),
    member(active, "Active", english, dtBoolean).writable(),
    member(active, "Aktiv", german, dtBoolean).writable(),
    member(getItems, "getItems", english, dtVoid).method().args({dtAny}, 1).help("Table:table"),
    member(getItems, "holeItems", german, dtVoid).method().args({dtAny}, 1).help("Tabelle:table"),
    member(getItemsFromSimbrook, "getItemsFromSimbrook", english, dtVoid).method().args({dtAny}, 1).help("Table:table"),
    member(getItemsFromSimbrook, "holeItemsVonSimbrook", german, dtVoid).method().args({dtAny}, 1).help("Table:table"),
    member(setItems, "setItems", english, dtVoid).method().args({dtAny}, 1).help("Table:table"),
    member(setItems, "setzeItems", german, dtVoid).method().args({dtAny}, 1).help("Tabelle:table"),
    member(updateInterval, "UpdateInterval", both, dtInteger).writable(),
    member(getItemValue, "getItemValue", english, dtAny).method().args({dtString}, 1).help("Alias:string"),
    member(getItemValue, "holeItemWert", german, dtAny).method().args({dtString}, 1).help("Alias:string"),
    member(setItemValue, "setItemValue", english, dtVoid).method().args({dtString, dtAny}, 2).help("Alias:string, NewValue:any"),
    member(setItemValue, "setzeItemWert", german, dtVoid).method().args({dtString, dtAny}, 2).help("Alias:string, NeuerWert:any"),
    endOfRows(NwSimbrookInterface::members),
};
// clang-format on
} // namespace SimbrookMember

namespace SimbrookKeyword {
// Numbering starts at 1 because 0 marks the closing row and is also what readOwnKeyword takes as
// "not a keyword of this class".
enum Id : std::int32_t {
    sharedMemoryName = 1,
    active,
    items,
    updateInterval,
};

// The spellings, including the capital in "Items", must stay equal to those in writeTo; a keyword
// that differs would not be recognised on reading and would be passed to NwIcon.
constinit const KeywordRow rows[] = {
    {sharedMemoryName, "sharedMemoryName"}, {active, "active"}, {items, "Items"},
    {updateInterval, "updateInterval"},     {0, nullptr},
};
} // namespace SimbrookKeyword

using Value = TransientObject;

} // namespace

constinit MemberTable NwSimbrookInterface::members("NwSimbrookInterface", SimbrookMember::rows);
constinit KeywordTable NwSimbrookInterface::keywords("NwSimbrookInterface", SimbrookKeyword::rows);

std::unique_ptr<MemberList> NwSimbrookInterface::memberTable() {
    return members.collectVisibleMembers(NwIcon::memberTable());
}

int NwSimbrookInterface::memberKind(const ZYQ_TableStringEntry* name) {
    return members.memberKindOr(name, [&] { return NwIcon::memberKind(name); });
}

std::int32_t NwSimbrookInterface::memberId(const ZYQ_TableStringEntry* name) {
    return members.memberIdOr(name, classNumber, [&] { return NwIcon::memberId(name); });
}

bool NwSimbrookInterface::canAddUserAttribute(const ZYQ_TableStringEntry* name) {
    return members.allowsUserAttribute(name, [&] { return NwIcon::canAddUserAttribute(name); });
}

// The first callback handles the members of this class by number, the second passes the whole
// request on to NwIcon.
bool NwSimbrookInterface::accessMember(MemberAccess& request) {
    return members.accessMember(
        request, [&](std::int32_t id) { return accessCouplingMember(id, request); },
        [&] { return NwIcon::accessMember(request); });
}

// True means that the request has been dealt with, and that includes requests answered with an
// error in the result. False is returned just for a number that has no case here.
bool NwSimbrookInterface::accessCouplingMember(std::int32_t id, MemberAccess& request) {
    Value& result = *request.result;
    const bool assigns = request.mode == MemberAccess::assignment;
    switch (id) {
    case SimbrookMember::sharedMemoryName:
        if (assigns) {
            // An assigned value that yields no string counts as the empty name, so
            // setSharedMemoryName is not handed a null pointer here.
            const char* name = request.assigned->getString();
            setSharedMemoryName(name ? name : "", &request);
        } else {
            result.setString(sharedMemoryName_.c_str());
            // Ownership tells whether the value is this object's own: 1 when the ownName bit is
            // set, otherwise 0.
            request.ownership = ownFlags_ & ownName ? 1 : 0;
        }
        return true;
    case SimbrookMember::active:
        // Reading gives the present state of the connection and not the value last assigned.
        // Assigning true or false starts or ends the coupling.
        if (!assigns)
            result.setBoolean(isConnected());
        else if (request.assigned->getBoolean())
            activate(&request);
        else
            deactivate();
        return true;
    case SimbrookMember::updateInterval:
        if (assigns) {
            setUpdateInterval(request.assigned->getInteger());
        } else {
            result.setInteger(updateInterval_);
            request.ownership = ownFlags_ & ownInterval ? 1 : 0;
        }
        return true;
    case SimbrookMember::getItems:
    case SimbrookMember::getItemsFromSimbrook:
    case SimbrookMember::setItems: {
        // The three table methods share this check. The table is element 0 of the arguments but is
        // reported as argument 1 in the error, and nothing has been read or changed when the check
        // fails.
        Table* table = request.arguments[0]->getTableForAccess(request, 0);
        if (!table) {
            result.setArgTypeError(request.name ? request.name->getText() : "", 1, "table");
            return true;
        }
        if (id == SimbrookMember::getItems) {
            SimbrookItemTables::writeItems(*this, *table);
            // Only getItems sorts the result by the first column; getItemsFromSimbrook leaves the
            // rows as writeItems put them.
            table->sortByColumn(1, 1);
        } else if (id == SimbrookMember::getItemsFromSimbrook) {
            // The refusal has to come before readDirectory, so that a refused call leaves both the
            // items and the caller's table as they were.
            if (Interpreter::refuseComputerAccess(request))
                return true;
            // The directory is read first because writeItems fills the table from this object and
            // should show the items as they are after the reading.
            readDirectory();
            SimbrookItemTables::writeItems(*this, *table);
        } else {
            // The state is noted before the items are replaced. A coupling that was connected is
            // activated again with the new items; one that was not connected stays inactive.
            const bool wasConnected = isConnected();
            SimbrookItemTables::setItems(*this, *table);
            if (wasConnected)
                activate(&request);
        }
        return true;
    }
    case SimbrookMember::getItemValue:
    case SimbrookMember::setItemValue: {
        // Both value methods work on cached item values and are answered with an error while there
        // is no connection, before the alias is even looked up.
        if (!isConnected()) {
            result.setError(notConnectedText);
            return true;
        }
        const char* alias = request.arguments[0]->getString();
        SimbrookItem* item = findItemByAlias(alias);
        if (!item) {
            std::string text = noAliasText;
            // The alias takes the place of the "%" in a copy of the text. The text must contain a
            // "%": without one, find returns npos and replace throws std::out_of_range. A null
            // alias is shown as empty.
            text.replace(text.find('%'), 1, alias ? alias : "");
            result.setError(text.c_str());
            return true;
        }
        if (id == SimbrookMember::getItemValue) {
            // The cached value goes straight into the result; a false return means that it could
            // not be delivered in the item's type and becomes an error.
            if (!item->cachedByType(result))
                result.setError(incompatibleTypeText);
        } else if (const std::uint32_t refusal = item->setCached(*request.arguments[1])) {
            // setCached returns 0 on success, and any other number is the id of the error to
            // report.
            result.setErrorId(refusal);
        }
        return true;
    }
    default:
        return false;
    }
}

// The keywords written here are read back by readOwnKeyword and readItems, so both sides must
// change together. The part of NwIcon lies inside the same block, and its failure ends the writing
// at once.
bool NwSimbrookInterface::writeTo(ObjFileWriter& writer) {
    writer.beginBlock("NwSimbrookInterface");
    if (!NwIcon::writeTo(writer))
        return false;
    // Name and interval are written only when they are the object's own. Reading a keyword sets
    // its flag again, so a value that was not its own does not become so by saving and loading.
    if (ownFlags_ & ownName) {
        writer.writeKeyword("sharedMemoryName");
        // The name is held as UTF-8 and stored as a wide string; readOwnKeyword converts it back.
        writer.writeWideString(BaseDLL::toUnicodeString(sharedMemoryName_.c_str()).c_str());
    }
    if (ownFlags_ & ownInterval) {
        writer.writeKeyword("updateInterval");
        writer.writeSpacedInt(updateInterval_);
    }
    writer.writeKeyword("active");
    // The state of the connection at the time of saving is stored; on loading it only becomes a
    // pending activation.
    writer.writeBool(isConnected());
    writer.beginNumberedBlock("Items", static_cast<int>(items_.size()));
    for (const auto& item : items_) {
        writer.beginBlock("item");
        writer.writeKeyword("name");
        writer.writeString(item->name.c_str());
        writer.writeKeyword("type");
        writer.writeSpacedInt(item->type);
        writer.writeKeyword("alias");
        writer.writeString(item->alias.getText());
        writer.writeKeyword("changedValueControl");
        PathVar::writeTo(&item->control, writer);
        writer.writeKeyword("inOut");
        // The keyword "inOut" carries the input flag: true stands for an input item.
        writer.writeBool(item->input);
        writer.writeKeyword("simbrookType");
        writer.writeSpacedInt(item->simbrookType);
        writer.endBlock();
    }
    writer.endBlock();
    writer.endBlock();
    return true;
}

// Each keyword is offered to this class first. One that it does not know is still unconsumed when
// NwIcon::readFrom gets the reader, so the base class can read it itself.
int NwSimbrookInterface::readFrom(ObjFileReader& reader) {
    while (const char* keyword = reader.nextBlockKeyword()) {
        if (!readOwnKeyword(reader, keyword))
            NwIcon::readFrom(reader);
    }
    return 0;
}

bool NwSimbrookInterface::readOwnKeyword(ObjFileReader& reader, const char* keyword) {
    const std::int32_t id = keywords.find(keyword);
    // Returning before consumeKeyword is essential, because NwIcon must still find the keyword in
    // the reader.
    if (id == 0)
        return false;
    reader.consumeKeyword();
    switch (id) {
    case SimbrookKeyword::sharedMemoryName: {
        const char16_t* wide = reader.readWideString();
        // A missing string gives an empty name, which still counts as the object's own.
        sharedMemoryName_ = wide ? BaseDLL::toUtf8String(wide) : std::string();
        ownFlags_ |= ownName;
        break;
    }
    case SimbrookKeyword::active:
        // The wish is only remembered here. writeTo puts "active" before "Items", so at this point
        // the items to connect have not been read yet.
        pendingActivation_ = reader.readBool();
        break;
    case SimbrookKeyword::updateInterval:
        // The value is stored directly with its flag, without going through setUpdateInterval as
        // an assignment by a method does.
        updateInterval_ = reader.readInt();
        ownFlags_ |= ownInterval;
        break;
    case SimbrookKeyword::items:
        readItems(reader);
        break;
    }
    return true;
}

void NwSimbrookInterface::readItems(ObjFileReader& reader) {
    // The stored item count is read past and not used; the number of items follows from the "item"
    // blocks found. Clearing first makes the block replace earlier items instead of adding to
    // them.
    reader.readIntOpenBlock();
    items_.clear();
    reader.readBlockKeywords([&](std::string_view keyword) {
        if (keyword != "item")
            return false;
        reader.consumeKeyword();
        auto item = std::make_unique<SimbrookItem>();
        // The entries of an item may come in any order, and one that is absent leaves the field as
        // the new SimbrookItem had it. False tells the reader that the keyword was not taken.
        reader.readBlockKeywords([&](std::string_view name) {
            if (name == "name") {
                reader.consumeKeyword();
                const char* text = reader.readString();
                item->name = text ? text : "";
            } else if (name == "type") {
                reader.consumeKeyword();
                item->type = static_cast<std::uint16_t>(reader.readInt());
            } else if (name == "alias") {
                reader.consumeKeyword();
                const char* text = reader.readString();
                item->alias.assign(text ? text : "");
            } else if (name == "changedValueControl") {
                reader.consumeKeyword();
                // Counterpart of PathVar::writeTo in writeTo: the control is read as a reference
                // into the item's own member.
                item->control.readReference(reader);
            } else if (name == "inOut") {
                reader.consumeKeyword();
                item->input = reader.readBool();
            } else if (name == "simbrookType") {
                reader.consumeKeyword();
                item->simbrookType = reader.readInt();
            } else {
                return false;
            }
            return true;
        });
        // The item joins the list only after its block has been read, and the list then owns it.
        items_.push_back(std::move(item));
        return true;
    });
}
