// The members that the method language reaches on a Gantt link, and its keyword block.
#include "KorvantCore/links/NwGanttMembers.h"

#include "KorvantCore/links/NwGantt.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/registry/DataType.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

namespace GanttMember {
using namespace MemberRows;
// Another file of the folder has a german() of its own.
constexpr MemberLanguage german = memberGerman;

// clang-format off
constinit const MemberRow rows[] = {
    member(host, "Host", both, dtString).writable(),
    member(active, "Active", english, dtBoolean).writable(),
    member(active, "Aktiv", german, dtBoolean).writable(),
    member(dataTable, "DataTable", english, dtTable).writable(),
    member(dataTable, "Datentabelle", german, dtTable).writable(),
    member(settingsTable, "SettingsTable", english, dtTable).writable(),
    member(settingsTable, "VoreinstellungsTabelle", german, dtTable).writable(),
    member(update, "update", english, dtBoolean).method(),
    member(update, "zeichneNeu", german, dtBoolean).method(),
    member(setWindowPosition, "setWindowPosition", english, dtBoolean).method().args({dtInteger, dtInteger, dtInteger, dtInteger}, 4).help("X:integer, Y:integer, Width:integer, Height:integer"),
    member(setWindowPosition, "setzeFensterPosition", german, dtBoolean).method().args({dtInteger, dtInteger, dtInteger, dtInteger}, 4).help("X:integer, Y:integer, Breite:integer, Höhe:integer"),
    member(columnOriented, "ColumnOriented", english, dtBoolean).writable(),
    member(columnOriented, "Spaltenorientiert", german, dtBoolean).writable(),
    member(copyBitmapToClipboard, "copyBitmapToClipboard", english, dtVoid).method(),
    member(copyBitmapToClipboard, "kopiereBitmapInZwischenAblage", german, dtVoid).method(),
    member(sendCommand, "sendCommand", english, dtBoolean).method().args({dtString}, 1).help("Command:string"),
    member(sendCommand, "sendeKommando", german, dtBoolean).method().args({dtString}, 1).help("Kommando:string"),
    endOfRows(NwGantt::members),
};
// clang-format on
} // namespace GanttMember

namespace GanttKeyword {
// 1 to n in row order.
enum Id : std::int32_t { host = 1, active, windowPosition, order, dataList, predestList };

// The spellings must stay equal to the literals that writeTo writes, or a saved link loses the
// setting when it is read back. Ids start at 1 because readOwnKeyword takes a 0 from the lookup as
// "not one of ours"; the row with the null name ends the table.
constinit const KeywordRow rows[] = {
    {host, "host"},   {active, "active"},     {windowPosition, "wpos"},
    {order, "order"}, {dataList, "DataList"}, {predestList, "PredestList"},
    {0, nullptr},
};
} // namespace GanttKeyword

constinit MemberTable NwGantt::members("NwGantt", GanttMember::rows);
constinit KeywordTable NwGantt::keywords("NwGantt", GanttKeyword::rows);

// The rows above hold just what this class adds. Here and in the lookups below, NwIcon supplies or
// answers the rest, so a member added to the rows needs no change in these functions, only a case
// in accessGanttMember.
std::unique_ptr<MemberList> NwGantt::memberTable() {
    return members.collectVisibleMembers(NwIcon::memberTable());
}

int NwGantt::memberKind(const ZYQ_TableStringEntry* name) {
    return members.memberKindOr(name, [&] { return NwIcon::memberKind(name); });
}

std::int32_t NwGantt::memberId(const ZYQ_TableStringEntry* name) {
    return members.memberIdOr(name, classNumber, [&] { return NwIcon::memberId(name); });
}

bool NwGantt::canAddUserAttribute(const ZYQ_TableStringEntry* name) {
    return members.allowsUserAttribute(name, [&] { return NwIcon::canAddUserAttribute(name); });
}

// The first callback receives the id of a member from this class's rows, the second hands the
// untouched request to NwIcon.
bool NwGantt::accessMember(MemberAccess& request) {
    return members.accessMember(
        request, [&](std::int32_t id) { return accessGanttMember(id, request); },
        [&] { return NwIcon::accessMember(request); });
}

// Shared by both table members. The result true means that the request was dealt with, not that
// the table changed: a value without a list puts an error into the result and leaves the table as
// it was.
bool NwGantt::assignTable(MemberAccess& request, InheritableTable& table, bool data) {
    const List* cells = request.assigned->getList();
    if (!cells) {
        request.result->setErrorId(incompatibleMessage);
        return true;
    }
    // The cells are copied in first and the column setup follows, because it works on the table as
    // it stands after the assignment. The data table and the settings table have different column
    // setups, hence the flag.
    table.assign(*cells, {});
    if (data)
        applyDataColumns();
    else
        applySettingsColumns();
    return true;
}

// Returns true once the id is handled, also when access was refused or an error was set, and false
// only for an id without a case here.
bool NwGantt::accessGanttMember(std::int32_t id, MemberAccess& request) {
    TransientObject& result = *request.result;
    const bool assign = request.mode == MemberAccess::assignment;
    const TransientObject* value = request.assigned;
    // Reports 1 when the object holds the setting itself and 0 when the setting follows the
    // origin. It is called on reads only, and not for Active, which has no ownership bit.
    auto mark = [&](std::uint8_t bit) { request.ownership = (own_ & bit) ? 1 : 0; };
    switch (id) {
    case GanttMember::host:
        if (!assign) {
            result.setString(host_.c_str());
            mark(ownHost);
        } else {
            const char* given = value->getString();
            // A null string counts as an empty host name. The permission is asked only if the
            // chart is open and the name really changes; a closed chart takes a new host without
            // it. After a refusal host_ keeps its old value.
            const std::string host = given ? given : "";
            // An open chart opens again at the new host.
            if (chartOpen_ && host != host_ && Interpreter::refuseComputerAccess(request))
                return true;
            setHost(host);
        }
        return true;
    case GanttMember::active:
        if (assign) {
            // Closing needs no permission, opening does. A refusal returns before the result is
            // set to the chart's state.
            if (!value->getBoolean())
                closeChart();
            else if (Interpreter::refuseComputerAccess(request))
                return true;
            else
                openChart();
        }
        // Read after the switch, so an assignment of true answers with the state that openChart
        // left, not with the value asked for.
        result.setBoolean(chartOpen_);
        return true;
    case GanttMember::dataTable:
    case GanttMember::settingsTable: {
        const bool data = id == GanttMember::dataTable;
        InheritableTable& table = data ? dataTable_ : settingsTable_;
        // An assignment leaves here, so the ownership mark below belongs to reading alone.
        if (assign)
            return assignTable(request, table, data);
        if (table)
            result.setList(table.get());
        mark(data ? ownDataTable : ownSettingsTable);
        return true;
    }
    case GanttMember::update:
        // The transfer is called whether or not the chart is open; the result then tells the open
        // state.
        transferData();
        result.setBoolean(chartOpen_);
        return true;
    case GanttMember::setWindowPosition: {
        // The member row declares four integers, so indexes 0 to 3 are X, Y, width and height.
        // Each is narrowed to 32 bits.
        auto argument = [&](int index) {
            return static_cast<std::int32_t>(request.arguments[index]->getInteger());
        };
        result.setBoolean(setWindowPosition(argument(0), argument(1), argument(2), argument(3)));
        return true;
    }
    case GanttMember::columnOriented:
        if (assign) {
            setColumnOriented(value->getBoolean());
        } else {
            result.setBoolean(columnOriented_);
            mark(ownColumnOrientation);
        }
        return true;
    case GanttMember::copyBitmapToClipboard:
        sendToViewer(chartCommand("CopyToCB()"));
        result.setVoid();
        return true;
    case GanttMember::sendCommand: {
        // With a closed chart nothing is sent and the result is false. True tells only that the
        // chart is open, not that the viewer carried out the command. A null text is sent as an
        // empty command.
        if (chartOpen_) {
            const char* text = request.arguments[0]->getString();
            sendToViewer(chartCommand(text ? text : ""));
        }
        result.setBoolean(chartOpen_);
        return true;
    }
    default:
        return false;
    }
}

// The keyword block

bool NwGantt::writeTo(ObjFileWriter& writer) {
    // NwIcon writes its keywords into the same block, ahead of the ones below; readFrom sorts the
    // two groups apart again by keyword.
    writer.beginBlock("NwGantt");
    if (!NwIcon::writeTo(writer))
        return false;
    // An inherited host is left out on purpose: reading the keyword sets ownHost, so writing it
    // would cut the link off from its origin at the next load. The same holds for the order and
    // both tables.
    if (own_ & ownHost) {
        writer.writeKeyword("host");
        writer.writeString(host_.c_str());
    }
    // The open state and the window position have no ownership bit and are written every time.
    writer.writeKeyword("active");
    writer.writeSpacedInt(chartOpen_ ? 1 : 0);
    // Must come before the four numbers, which are taken from window_ after the position has been
    // asked for.
    askWindowPosition();
    writer.writeKeyword("wpos");
    writer.writeSpacedInt(window_.x);
    writer.writeSpacedInt(window_.y);
    writer.writeSpacedInt(window_.width);
    writer.writeSpacedInt(window_.height);
    if (own_ & ownColumnOrientation) {
        writer.writeKeyword("order");
        writer.writeSpacedInt(columnOriented_ ? 1 : 0);
    }
    // The bit alone is not enough: after the keyword the reader expects a table, so an absent one
    // must not leave a bare keyword behind.
    if ((own_ & ownDataTable) && dataTable_) {
        writer.writeKeyword("DataList");
        if (!dataTable_->writeTo(writer))
            return false;
    }
    if ((own_ & ownSettingsTable) && settingsTable_) {
        writer.writeKeyword("PredestList");
        if (!settingsTable_->writeTo(writer))
            return false;
    }
    writer.endBlock();
    return true;
}

// Runs until the block has no more keywords. Whatever readOwnKeyword turns down is left to NwIcon,
// so the order of keywords in the file does not matter.
int NwGantt::readFrom(ObjFileReader& reader) {
    while (const char* keyword = reader.nextBlockKeyword())
        if (!readOwnKeyword(reader, keyword))
            NwIcon::readFrom(reader);
    return 0;
}

bool NwGantt::readOwnKeyword(ObjFileReader& reader, const char* keyword) {
    const std::int32_t id = keywords.find(keyword);
    if (id == 0)
        return false;
    // Consumed only once the keyword is known to be ours. On the early return above it is still
    // waiting in the reader for NwIcon::readFrom.
    reader.consumeKeyword();
    switch (id) {
    case GanttKeyword::host: {
        const char* read = reader.readString();
        host_ = read ? read : "";
        // Set for an empty host too; afterLoad then fills in the local host, and the setting still
        // counts as the object's own.
        own_ |= ownHost;
        break;
    }
    case GanttKeyword::active:
        // Only a note that the chart was open when saved. No viewer is started here; afterLoad
        // clears the flag in phase 1 and opens the chart properly.
        chartOpen_ = reader.readInt() != 0;
        break;
    case GanttKeyword::windowPosition:
        window_.x = reader.readInt();
        window_.y = reader.readInt();
        window_.width = reader.readInt();
        window_.height = reader.readInt();
        break;
    case GanttKeyword::order:
        columnOriented_ = reader.readInt() != 0;
        own_ |= ownColumnOrientation;
        break;
    case GanttKeyword::dataList:
    case GanttKeyword::predestList: {
        const bool data = id == GanttKeyword::dataList;
        if (Table* read = Table::createFromStream(reader)) {
            InheritableTable& table = data ? dataTable_ : settingsTable_;
            // The bit is set only when a table was really read. If none came, the setting stays
            // inherited and afterLoad looks to the origin for it.
            own_ |= data ? ownDataTable : ownSettingsTable;
            table.replace(read);
            if (data)
                applyDataColumns();
            else
                applySettingsColumns();
        }
        break;
    }
    }
    return true;
}

// Phase 0 settles the settings and tables, phase 1 opens the chart, so the viewer is not started
// before host and tables are in place.
void NwGantt::afterLoad(int phase) {
    NwIcon::afterLoad(phase);
    if (phase == 0) {
        // The mask names the settings the object does not own: with only ownHost set, everything
        // but the host is taken from the origin. An object without an origin has nobody to inherit
        // from and so owns host and column order.
        if (NwGantt* from = originGantt())
            takeSettingsFrom(*from, static_cast<std::uint8_t>(~own_));
        else
            own_ |= ownHost | ownColumnOrientation;
        // Comes after the inheritance, so that it catches an empty host from the file as well as
        // one from the origin.
        if (host_.empty())
            host_ = GanttViewerConnection::localHost;
        // Sharing is tried first; only when there is still no table does the object start an empty
        // one and set up its columns.
        dataTable_.shareOrigin();
        if (!dataTable_) {
            dataTable_.startEmpty({});
            applyDataColumns();
        }
        settingsTable_.shareOrigin();
        if (!settingsTable_) {
            settingsTable_.startEmpty({});
            applySettingsColumns();
        }
    }
    dataTable_.afterLoad(phase);
    settingsTable_.afterLoad(phase);
    if (phase == 1 && chartOpen_) {
        // Cleared before the permission is looked at, so that a model without computer access ends
        // up with a chart that reports itself closed.
        chartOpen_ = false;
        // A model that may not reach the computer starts no program on being read.
        if (!Interpreter::isComputerAccessProhibited())
            openChart();
    }
}
