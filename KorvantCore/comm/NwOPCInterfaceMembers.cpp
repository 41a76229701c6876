// The members that the method language reaches on an OPC DA client object, and its keyword
// block.
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/comm/NwOPCInterface.h"
#include "KorvantCore/comm/OPCItemTable.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/lists/TableColumnSpec.h"
#include "KorvantCore/registry/DataType.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace NwOPCInterfaceMember {
enum Id : std::int32_t {
    hostName = 1,
    serverName,
    active,
    getItems,
    setItems,
    getItemValue,
    setItemValue,
};
using namespace MemberRows;
// Another file of the folder has a german() of its own.
constexpr MemberLanguage german = memberGerman;

// clang-format off
constinit const MemberRow rows[] = {
    member(hostName, "HostName", both, dtString).writable(),
    member(serverName, "ServerName", both, dtString).writable(),
    member(active, "Active", english, dtBoolean).writable(),
    member(active, "Aktiv", german, dtBoolean).writable(),
    member(getItems, "getItems", english, dtVoid).args({dtAny}, 1).help("Table:table"),
    member(getItems, "holeItems", german, dtVoid).args({dtAny}, 1).help("Tabelle:table"),
    member(setItems, "setItems", english, dtVoid).args({dtAny}, 1).help("Table:table"),
    member(setItems, "setzeItems", german, dtVoid).args({dtAny}, 1).help("Tabelle:table"),
    member(getItemValue, "getItemValue", english, dtAny).args({dtString, dtBoolean}, -2, 1).help("ItemName:string [, FromCache:boolean:=true]"),
    member(getItemValue, "holeItemWert", german, dtAny).args({dtString, dtBoolean}, -2, 1).help("ItemName:string [, AusDemCache:boolean:=true]"),
    member(setItemValue, "setItemValue", english, dtBoolean).args({dtString, dtAny, dtBoolean}, -3, 2).help("ItemName:string, NewValue:any [, asynchronous:boolean:=true]"),
    member(setItemValue, "setzeItemWert", german, dtBoolean).args({dtString, dtAny, dtBoolean}, -3, 2).help("ItemName:string, NeuerWert:any [, asynchron:boolean:=true]"),
    endOfRows(NwOPCInterface::members),
};
// clang-format on

constinit const char* const hiddenNames[] = {
    "SchliessenSt",     "CloseCtrl",        "AvailableCtrl",   "VerfügbarSt",
    "NotAvailableCtrl", "NichtVerfügbarSt", "StörenSt",        "FailCtrl",
    "PausierenSt",      "PauseCtrl",        "VerbindenSt",     "ConnectCtrl",
    "initStat",         "statistics",       "statistik",       "getHTMLCode",
    "holeHTMLCode",     "setAniPoint",      "setzeAniPunkt",   "delAniPoint",
    "löscheAniPunkt",   "delAniPoints",     "löscheAniPunkte", "linkAniPoint",
    "verbindeAniPunkt", "unlinkAniPoint",   "löseAniPunkt",    "deleteMovables",
    "vernichteBEs",     "erzeugeAttr",      "createAttr",      "vernichteAttr",
    "deleteAttr",       "anzahlAttr",       "numAttr",         "holeAttrName",
    "getAttrName",      "holeAttrTyp",      "getAttrType",     "setzeAttrTyp",
    "setAttrType",      "holeAttrWert",     "getAttrValue",    "setzeAttrWert",
    "setAttrValue",     "holeAttrNr",       "getAttrNo",       nullptr};
} // namespace NwOPCInterfaceMember

namespace NwOPCInterfaceKeyword {
// 1 to n in row order; the last two reach the icon's reader.
enum Id : std::int32_t { hostName = 1, serverName, active, groupsAndItems, groupItems, numItems };

constinit const KeywordRow rows[] = {
    {hostName, "hostName"},
    {serverName, "serverName"},
    {active, "active"},
    {groupsAndItems, "groupsAndItems"},
    {groupItems, "groupItems"},
    {numItems, "numItems"},
    {0, nullptr},
};
} // namespace NwOPCInterfaceKeyword

std::u16string assignedWideText(const TransientObject* given) {
    const char* read = given ? given->getString() : nullptr;
    return BaseDLL::toUnicodeString(read ? read : "");
}

std::u16string readWideValue(ObjFileReader& reader) {
    const char16_t* read = reader.readWideString();
    return read ? read : u"";
}

std::string readNarrowValue(ObjFileReader& reader) {
    const char* read = reader.readString();
    return read ? read : "";
}

// The items' controls register for relocation where they stand: the item array is sized
// before reading and never grows while read.
constexpr int mostOpcItemsPerGroup = 8192;

void readOpcItem(ObjFileReader& reader, OPCItem& item) {
    reader.readBlockKeywords([&](std::string_view keyword) {
        const bool known = keyword == "name" || keyword == "type" || keyword == "alias" ||
                           keyword == "changedValueControl" || keyword == "accessPath";
        if (!known)
            return false;
        reader.consumeKeyword();
        if (keyword == "name")
            item.itemId = readWideValue(reader);
        else if (keyword == "type")
            item.dataType = static_cast<std::uint32_t>(reader.readInt());
        else if (keyword == "alias")
            item.alias = readNarrowValue(reader);
        else if (keyword == "changedValueControl")
            item.changedValueControl.readFrom(reader);
        else
            item.accessPath = readWideValue(reader);
        return true;
    });
}

void readOpcItems(ObjFileReader& reader, std::vector<OPCItem>& items) {
    const int count = reader.readIntOpenBlock();
    items.clear();
    items.reserve(static_cast<std::size_t>(std::clamp(count, 0, mostOpcItemsPerGroup)));
    reader.readBlockKeywords([&](std::string_view keyword) {
        if (keyword != "item" || items.size() >= items.capacity())
            return false;
        reader.consumeKeyword();
        readOpcItem(reader, items.emplace_back());
        return true;
    });
}

void readOpcGroup(ObjFileReader& reader, OPCGroup& group) {
    reader.readBlockKeywords([&](std::string_view keyword) {
        const bool known = keyword == "name" || keyword == "updateRate" || keyword == "writeIvl" ||
                           keyword == "items";
        if (!known)
            return false;
        reader.consumeKeyword();
        if (keyword == "name")
            group.name = readNarrowValue(reader);
        else if (keyword == "updateRate")
            group.updateRate = reader.readInt();
        else if (keyword == "writeIvl")
            group.writeInterval = static_cast<std::uint32_t>(reader.readInt());
        else
            readOpcItems(reader, group.items);
        return true;
    });
}

} // namespace

constinit MemberTable NwOPCInterface::members("NwOPCInterface", NwOPCInterfaceMember::rows,
                                              NwOPCInterfaceMember::hiddenNames);
constinit KeywordTable NwOPCInterface::keywords("NwOPCInterface", NwOPCInterfaceKeyword::rows);

std::unique_ptr<MemberList> NwOPCInterface::memberTable() {
    return members.collectVisibleMembers(NwIcon::memberTable());
}

int NwOPCInterface::memberKind(const ZYQ_TableStringEntry* name) {
    return members.memberKindOr(name, [&] { return NwIcon::memberKind(name); });
}

std::int32_t NwOPCInterface::memberId(const ZYQ_TableStringEntry* name) {
    return members.memberIdOr(name, classNumber, [&] { return NwIcon::memberId(name); });
}

bool NwOPCInterface::canAddUserAttribute(const ZYQ_TableStringEntry* name) {
    return members.allowsUserAttribute(name, [&] { return NwIcon::canAddUserAttribute(name); });
}

bool NwOPCInterface::accessMember(MemberAccess& request) {
    return members.accessMember(
        request, [&](std::int32_t id) { return accessOwnMember(id, request); },
        [&] { return NwIcon::accessMember(request); });
}

bool NwOPCInterface::accessOwnMember(std::int32_t id, MemberAccess& request) {
    TransientObject& result = *request.result;
    const bool assign = request.mode == MemberAccess::assignment;
    switch (id) {
    case NwOPCInterfaceMember::hostName:
    case NwOPCInterfaceMember::serverName: {
        const bool host = id == NwOPCInterfaceMember::hostName;
        if (assign) {
            if (host)
                setHostName(assignedWideText(request.assigned));
            else
                setServerName(assignedWideText(request.assigned));
        }
        result.setString(BaseDLL::toUtf8String(host ? hostName_ : serverName_).c_str());
        request.ownership = (own_ & (host ? ownHostName : ownServerName)) ? 1 : 0;
        return true;
    }
    case NwOPCInterfaceMember::active:
        if (assign) {
            if (!request.assigned->getBoolean()) {
                disconnect();
            } else if (!connected_) {
                lastError_.clear();
                if (!connect())
                    return result.setError(connectFailure().c_str()), true;
            }
        }
        result.setBoolean(connected_);
        return true;
    case NwOPCInterfaceMember::getItems:
    case NwOPCInterfaceMember::setItems: {
        Table* table = request.arguments[0]->getTableForAccess(request, 0);
        if (!table) {
            result.setError(NwOPCInterface::notTableText);
            return true;
        }
        if (id == NwOPCInterfaceMember::getItems) {
            writeItemsInto(*table);
            return true;
        }
        if (TableColumnSpec(table, OPCItemTable::groupColumns).reportTypeMismatch(result))
            return true;
        const bool wasConnected = connected_;
        readItemsFrom(*table);
        if (wasConnected)
            connect();
        return true;
    }
    case NwOPCInterfaceMember::getItemValue:
    case NwOPCInterfaceMember::setItemValue:
        // Only a connected object has a server to ask, and no server is reached here.
        result.setError(notConnectedText);
        return true;
    default:
        return false;
    }
}

// The keyword block

bool NwOPCInterface::writeTo(ObjFileWriter& writer) {
    writer.beginBlock("NwOPCInterface");
    if (!NwIcon::writeTo(writer))
        return false;
    if (own_ & ownHostName) {
        writer.writeKeyword("hostName");
        writer.writeWideString(hostName_.c_str());
    }
    if (own_ & ownServerName) {
        writer.writeKeyword("serverName");
        writer.writeWideString(serverName_.c_str());
    }
    writer.writeKeyword("active");
    writer.writeBool(connected_);
    writer.beginNumberedBlock("groupsAndItems", static_cast<int>(groups_.size()));
    for (const OPCGroup& group : groups_) {
        writer.beginBlock("group");
        writer.writeKeyword("name");
        writer.writeString(group.name.c_str());
        writer.writeKeyword("updateRate");
        writer.writeSpacedInt(group.updateRate);
        if (group.writeInterval != 0) {
            writer.writeKeyword("writeIvl");
            writer.writeSpacedInt(static_cast<int>(group.writeInterval));
        }
        writer.beginNumberedBlock("items", static_cast<int>(group.items.size()));
        for (const OPCItem& item : group.items) {
            writer.beginBlock("item");
            writer.writeKeyword("name");
            writer.writeWideString(item.itemId.c_str());
            writer.writeKeyword("accessPath");
            writer.writeWideString(item.accessPath.c_str());
            writer.writeKeyword("type");
            writer.writeSpacedInt(static_cast<int>(item.dataType));
            writer.writeKeyword("alias");
            writer.writeString(item.alias.c_str());
            writer.writeKeyword("changedValueControl");
            PathVar::writeTo(&item.changedValueControl, writer);
            writer.endBlock();
        }
        writer.endBlock();
        writer.endBlock();
    }
    writer.endBlock();
    writer.endBlock();
    return true;
}

int NwOPCInterface::readFrom(ObjFileReader& reader) {
    while (const char* keyword = reader.nextBlockKeyword())
        if (!readOwnKeyword(reader, keyword))
            NwIcon::readFrom(reader);
    return 0;
}

bool NwOPCInterface::readOwnKeyword(ObjFileReader& reader, const char* keyword) {
    const std::int32_t id = keywords.find(keyword);
    if (id == 0 || id == NwOPCInterfaceKeyword::groupItems || id == NwOPCInterfaceKeyword::numItems)
        return false;
    reader.consumeKeyword();
    switch (id) {
    case NwOPCInterfaceKeyword::hostName:
        hostName_ = readWideValue(reader);
        own_ |= ownHostName;
        break;
    case NwOPCInterfaceKeyword::serverName:
        serverName_ = readWideValue(reader);
        own_ |= ownServerName;
        break;
    case NwOPCInterfaceKeyword::active:
        reconnectAfterLoad_ = reader.readBool();
        break;
    case NwOPCInterfaceKeyword::groupsAndItems:
        readGroups(reader);
        break;
    }
    return true;
}

void NwOPCInterface::readGroups(ObjFileReader& reader) {
    reader.readIntOpenBlock();
    groups_.clear();
    reader.readBlockKeywords([&](std::string_view keyword) {
        if (keyword != "group")
            return false;
        reader.consumeKeyword();
        readOpcGroup(reader, groups_.emplace_back());
        return true;
    });
}
