#include "KorvantCore/links/NwGantt.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/blocks/TableColumns.h"
#include "KorvantCore/links/NwGanttMembers.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/objects/IntActList.h"
#include "KorvantCore/objects/KeptInUse.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/CoreStartUp.h"
#include "KorvantCore/startup/LanguageResources.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/ResMessage.h"
#include "platform/codepage/CodePageConverter.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <unordered_map>

XQHRuntimeClass NwGantt::myXQHRuntimeClass = {&NwIcon::myXQHRuntimeClass, 0, 0, "NwGantt",
                                              sizeof(NwGantt)};
std::int32_t NwGantt::classNumber = 0;

const ClassFactory::Registration NwGantt::factory = {
    "NwGantt", "NwGantt", [](int mode) -> NwObj* { return new NwGantt(nullptr, mode); }};

namespace {

constexpr TableColumn dataColumnLayout[] = {
    {"Resource", "Ressource", ldtString, 15},     {"Order", "Auftrag", ldtString, 15},
    {"Startdate", "Startdatum", ldtDateTime, 20}, {"Enddate", "Enddatum", ldtDateTime, 20},
    {"Operation", "Operation", ldtString, 15},    {"Part-No.", "Teile-Nr.", ldtString, 15},
    {"Layer-No.", "Ebene", ldtInteger, 10},       {"Lotsize", "Losgröße", ldtReal, 10}};
constexpr TableColumn settingsColumnLayout[] = {
    {"Setting", "Einstellung", ldtString, 15},     {"Parameter 1", "Parameter 1", ldtString, 15},
    {"Parameter 2", "Parameter 2", ldtString, 15}, {"Parameter 3", "Parameter 3", ldtString, 15},
    {"Parameter 4", "Parameter 4", ldtString, 15}, {"Parameter 5", "Parameter 5", ldtString, 15},
    {"Parameter 6", "Parameter 6", ldtString, 15}, {"Parameter 7", "Parameter 7", ldtString, 15}};

// A cell goes to the viewer with at most this many bytes.
constexpr std::size_t longestCell = 255;
// A viewer's row number beyond this is taken for a damaged message: the table would grow
// without bound.
constexpr std::int64_t mostViewerRows = 100000;
// The transfer shows its progress with a dot after so many rows.
constexpr std::int32_t rowsPerDot = 100;
constexpr std::size_t settingsFieldsFromViewer = 9;

enum MessageCode : int {
    windowClosed = 1,
    dataRow = 2,
    settingsRow = 3,
    newTables = 4,
    dialogWanted = 5,
    plausibility = 6,
};

std::uint64_t lastChartName = 0;

std::unordered_map<std::uint64_t, NwGantt*>& links() {
    static std::unordered_map<std::uint64_t, NwGantt*> registered;
    return registered;
}

void writeProgress(const char* text) {
    std::fputs(text, stdout);
    std::fflush(stdout);
}

// At most the length in bytes, not cutting a character of UTF-8 in two.
std::string_view cutCell(std::string_view text) {
    if (text.size() <= longestCell)
        return text;
    std::size_t end = longestCell;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}

void appendEscaped(std::string& out, std::string_view text) {
    for (char c : text) {
        if (c == '(' || c == ')')
            out.push_back('\\');
        out.push_back(c);
    }
}

void setUpNamedColumns(Table* table, std::span<const TableColumn> columns) {
    if (!table)
        return;
    setUpTableColumns(*table, columns);
    table->format()->setFlags(table->format()->flags() | ListFormat::columnIndexFlag);
}

// The next field up to the tab (or the end); false when none is left.
bool nextField(std::string_view& rest, std::string_view& field) {
    if (rest.data() == nullptr)
        return false;
    const std::size_t tab = rest.find('\t');
    field = rest.substr(0, tab);
    rest = tab == std::string_view::npos ? std::string_view() : rest.substr(tab + 1);
    return true;
}

void setCellText(Table& table, std::int32_t column, std::int32_t row, std::string_view text) {
    const std::string cell(text);
    List::CellText record;
    record.column = column;
    record.row = row;
    record.text = cell.c_str();
    table.setCellText(record, false, true);
}

// The chart name and code at the start of a viewer's message; the rest after the code.
struct MessageHead {
    std::uint64_t chartName = 0;
    int code = 0;
    std::string_view rest;
};

std::optional<MessageHead> readHead(std::string_view message) {
    MessageHead head;
    const char* end = message.data() + message.size();
    auto [afterName, nameError] = std::from_chars(message.data(), end, head.chartName);
    if (nameError != std::errc() || afterName == end || *afterName != ';')
        return std::nullopt;
    auto [afterCode, codeError] = std::from_chars(afterName + 1, end, head.code);
    if (codeError != std::errc())
        return std::nullopt;
    head.rest = std::string_view(afterCode, static_cast<std::size_t>(end - afterCode));
    return head;
}

// The core's narrow code page by its number; the system's is Windows-1252 here.
int viewerCodePage() {
    const std::uint32_t codePage = BaseDLL::getCodePage();
    return static_cast<int>(
        codePage == CodePageConverter::systemCodePage ? CodePageConverter::windows1252 : codePage);
}

} // namespace

NwGantt::NwGantt(NwGantt* templateObject, int mode) : NwIcon(templateObject, mode) {
    chartName_ = ++lastChartName;
    links().emplace(chartName_, this);
    if (!templateObject) {
        if (mode == modeCopy) {
            host_.clear();
            return;
        }
        selectIconByNameId(iconNameId);
        own_ = ownAll;
        dataTable_.startEmpty(dataColumnLayout);
        applyDataColumns();
        settingsTable_.startEmpty(settingsColumnLayout);
        applySettingsColumns();
        return;
    }
    own_ = mode == modeNewClass    ? std::uint8_t{ownAll}
           : mode == modeDuplicate ? templateObject->own_
                                   : std::uint8_t{0};
    host_ = templateObject->host_;
    dataTable_.takeFrom(templateObject->dataTable_);
    settingsTable_.takeFrom(templateObject->settingsTable_);
    // A copy keeps the orientation it was given, own or not.
    columnOriented_ = templateObject->columnOriented_;
    window_ = templateObject->window_;
}

NwGantt::~NwGantt() {
    links().erase(chartName_);
    // The object is going: the viewer is told without waiting for its answer, so that no
    // window message runs while the object is half destroyed.
    if (chartOpen_)
        (void)connection_.send(chartNamed("CloseChart")); // nobody is left to hear of a failure
    connection_.close();
}

const XQHRuntimeClass* NwGantt::getClass() const {
    return &myXQHRuntimeClass;
}

NwObj* NwGantt::cloneObject(int mode) {
    return new NwGantt(this, mode);
}

std::size_t NwGantt::memUsage() const {
    return NwIcon::memUsage() + ((own_ & ownHost) ? host_.size() : 0) + dataTable_.memUsage() +
           settingsTable_.memUsage();
}

NwGantt* NwGantt::findByChartName(std::uint64_t name) {
    const auto found = links().find(name);
    return found == links().end() ? nullptr : found->second;
}

std::filesystem::path NwGantt::viewerProgram() {
    return viewerProgramPath.empty() ? CoreStartUp::coreFolder() / viewerName : viewerProgramPath;
}

// Inheritance

InheritableTable* NwGantt::dataTableOf(NwObj* object) {
    return object && object->isKindOf(Class()) ? &static_cast<NwGantt*>(object)->dataTable_
                                               : nullptr;
}

InheritableTable* NwGantt::settingsTableOf(NwObj* object) {
    return object && object->isKindOf(Class()) ? &static_cast<NwGantt*>(object)->settingsTable_
                                               : nullptr;
}

NwGantt* NwGantt::originGantt() const {
    NwObj* from = origin();
    return from && from->isKindOf(Class()) ? static_cast<NwGantt*>(from) : nullptr;
}

void NwGantt::applyDataColumns() {
    if (dataTable_.isOwn())
        setUpNamedColumns(dataTable_.get(), dataColumnLayout);
}

void NwGantt::applySettingsColumns() {
    if (settingsTable_.isOwn())
        setUpNamedColumns(settingsTable_.get(), settingsColumnLayout);
}

void NwGantt::setTableInherited(bool data, bool inherited) {
    InheritableTable& table = data ? dataTable_ : settingsTable_;
    if (inherited) {
        if (table.isOwn() && originGantt())
            table.followOrigin();
        return;
    }
    if (table.isOwn())
        return;
    table.makeOwn({});
    applyColumns(data);
}

Table& NwGantt::tableForEditor(bool data) {
    InheritableTable& table = data ? dataTable_ : settingsTable_;
    if (!table) {
        table.startEmpty({});
        applyColumns(data);
    }
    table->setEditMode(table.isOwn() ? List::editableEditMode : List::readOnlyEditMode);
    table->setName(members
                       .qualifiedMemberName(getName(), data ? GanttMember::dataTable
                                                            : GanttMember::settingsTable)
                       .c_str());
    return *table.get();
}

void NwGantt::applyColumns(bool data) {
    if (data)
        applyDataColumns();
    else
        applySettingsColumns();
}

void NwGantt::takeSettingsFrom(const NwGantt& from, std::uint8_t marks) {
    if (marks & ownHost)
        host_ = from.host_;
    if (marks & ownColumnOrientation)
        columnOriented_ = from.columnOriented_;
}

void NwGantt::passOnToDerivatives() {
    forEachDerivativeOf<NwGantt>([this](NwGantt& derived) {
        derived.takeSettingsFrom(*this, static_cast<std::uint8_t>(~derived.own_));
        derived.passOnToDerivatives();
    });
}

void NwGantt::propagateToDerivatives() {
    NwIcon::propagateToDerivatives();
    passOnToDerivatives();
    dataTable_.handDown();
    settingsTable_.handDown();
}

void NwGantt::copyMemberValuesFrom(NwObj* source, MemberList& list, bool fromSource) {
    dataTable_.copyMemberValuesFrom(source, fromSource, dataColumnLayout);
    applyDataColumns();
    settingsTable_.copyMemberValuesFrom(source, fromSource, settingsColumnLayout);
    applySettingsColumns();
    list.removeById(members, GanttMember::dataTable);
    list.removeById(members, GanttMember::settingsTable);
    NwIcon::copyMemberValuesFrom(source, list, fromSource);
}

// Settings

void NwGantt::setHost(const std::string& host) {
    own_ |= ownHost;
    if (host == host_)
        return;
    host_ = host;
    dropConnection();
    if (chartOpen_) {
        chartOpen_ = false;
        openChart();
    }
}

bool NwGantt::setWindowPosition(std::int32_t x, std::int32_t y, std::int32_t width,
                                std::int32_t height) {
    if (chartOpen_)
        return false;
    window_ = {std::max(x, 1), std::max(y, 1), std::max(width, 1), std::max(height, 1)};
    return true;
}

void NwGantt::setColumnOriented(bool columnOriented) {
    columnOriented_ = columnOriented;
    own_ |= ownColumnOrientation;
    passOnToDerivatives();
    transferData();
}

// The chart

bool NwGantt::connect() {
    using Failure = GanttViewerConnection::Failure;
    const Failure failure =
        host_ == GanttViewerConnection::localHost
            ? connection_.openLocal(viewerProgram(), LanguageResources::uiLanguage(),
                                    viewerCodePage())
            : connection_.openRemote(host_);
    if (failure == Failure::notStarted || failure == Failure::notConnected)
        ResMessage::loadUtf8With1(failure == Failure::notStarted ? cannotExecuteMessage
                                                                 : cannotConnectMessage,
                                  MsgArg::fromString(viewerName))
            .showErrorUtf8();
    if (failure != Failure::none)
        return false;
    // Without an event loop nobody hears of the viewer's messages; the replies that the link
    // waits for still come.
    connection_.watch(&NwGantt::onSocketEvent, this);
    return true;
}

void NwGantt::dropConnection() {
    connection_.close();
}

std::string NwGantt::chartNamed(std::string_view command) const {
    return std::string(command) + "(" + std::to_string(chartName_) + ")";
}

std::string NwGantt::chartCommand(std::string_view method) const {
    std::string command = "Chart(" + std::to_string(chartName_) + ").";
    command.append(method);
    return command;
}

bool NwGantt::openChart() {
    if (!chartOpen_) {
        if (!connection_.isOpen() && !connect())
            return false;
        chartOpen_ = true;
        writeProgress("Vantrix_GANTT CreateChart\n");
        if (!sendToViewer(chartNamed("CreateChart")))
            return false;
    }
    transferData();
    return chartOpen_;
}

void NwGantt::askWindowPosition() {
    // A viewer without this chart never answers: only an open chart is asked.
    if (!chartOpen_ || !connection_.isOpen())
        return;
    // The wait lets window messages run, and one may delete this link: it goes afterwards.
    const KeptInUse kept(*this);
    const std::optional<std::string> reply =
        // Only the position's own form: the "ok" of an earlier command may still wait unread.
        connection_.ask(chartCommand("inqWinPos()"), "ok;", windowPositionWait);
    WindowPosition told;
    if (reply && std::sscanf(reply->c_str(), "ok;%d;%d;%d;%d", &told.x, &told.y, &told.width,
                             &told.height) == 4)
        window_ = told;
}

void NwGantt::closeChart() {
    if (!chartOpen_)
        return;
    // As while the window position is asked, the link stays until its chart is closed.
    const KeptInUse kept(*this);
    askWindowPosition();
    connection_.ask(chartNamed("CloseChart"), "ok", closeReplyWait);
    if (host_ == GanttViewerConnection::localHost)
        dropConnection();
    runCloseControl();
    chartOpen_ = false;
}

void NwGantt::runCloseControl() {
    if (IntActList* controlList = controls())
        controlList->callCloseControl(this);
}

bool NwGantt::transferData() {
    if (!chartOpen_ || !connection_.isOpen())
        return false;
    if (!sendToViewer(chartCommand("DeleteAll()")))
        return false;
    const std::string title = label() ? BaseDLL::toUtf8String(label()) : std::string(getName());
    std::string command = chartCommand("ChartTitle(");
    // The viewer ends the arguments at the first plain ")".
    appendEscaped(command, title);
    command.push_back(')');
    if (!sendToViewer(command) || !sendToViewer(chartCommand("StartChart()")))
        return false;
    if (settingsTable_ && !sendRows(settingsTable_.get(), "predestList", false))
        return false;
    if (dataTable_ && !sendRows(dataTable_.get(), "dataList", true))
        return false;
    return sendToViewer(chartCommand("EndChart()"));
}

bool NwGantt::sendRows(Table* table, const char* listName, bool dataRows) {
    writeProgress(("Vantrix_GANTT " + std::string(listName) + ".").c_str());
    const std::string start = chartCommand(dataRows ? "AddItem(" : "AddOption(");
    std::string command;
    TransientObject value;
    const std::int32_t lastRow = table->lastUsedRow();
    for (std::int32_t row = 1; row <= lastRow; ++row) {
        command = start;
        for (std::int32_t column = 1; column <= (dataRows ? dataColumns : settingsColumns);
             ++column) {
            List::CellText cell;
            cell.column = column;
            cell.row = row;
            table->getCellText(cell, false, value);
            if (!cell.text || !*cell.text || (cell.flags & List::errorFlag))
                continue;
            const std::string_view text = cutCell(cell.text);
            if (dataRows) {
                appendEscaped(command, text);
                command.push_back('\t');
            } else {
                if (column != 1)
                    command.push_back('\t');
                command.append(text);
            }
        }
        command.push_back(')');
        if (!sendToViewer(command)) {
            writeProgress("\n");
            return false;
        }
        if (row % rowsPerDot == 0)
            writeProgress(".");
    }
    writeProgress(" OK\n");
    return true;
}

// The viewer's messages

void NwGantt::onSocketEvent(void* object, int) {
    auto& self = *static_cast<NwGantt*>(object);
    if (self.connection_.awaitingReply())
        return;
    std::vector<std::string> messages;
    const bool connected = self.connection_.receive(messages);
    const std::uint64_t name = self.chartName_;
    for (const std::string& message : messages) {
        if (const std::optional<MessageHead> head = readHead(message))
            if (NwGantt* link = findByChartName(head->chartName))
                link->handleViewerMessage(message);
        // A control that ran may have deleted the object.
        if (findByChartName(name) != &self)
            return;
    }
    if (!connected)
        self.viewerLost();
}

void NwGantt::chartClosedByViewer() {
    chartOpen_ = false;
    runCloseControl();
}

bool NwGantt::sendToViewer(std::string_view text) {
    if (connection_.send(text))
        return true;
    viewerLost();
    return false;
}

void NwGantt::viewerLost() {
    dropConnection();
    if (chartOpen_)
        chartClosedByViewer();
}

void NwGantt::handleViewerMessage(std::string_view message) {
    const std::optional<MessageHead> head = readHead(message);
    if (!head || head->chartName != chartName_)
        return;
    switch (head->code) {
    case windowClosed: {
        WindowPosition told;
        const std::string rest(head->rest);
        if (std::sscanf(rest.c_str(), ";%d;%d;%d;%d;", &told.x, &told.y, &told.width,
                        &told.height) == 4)
            window_ = told;
        chartOpen_ = false;
        sendToViewer("ok");
        runCloseControl();
        return;
    }
    case dataRow:
        if (head->rest.starts_with(";"))
            writeDataRow(head->rest.substr(1));
        return;
    case settingsRow:
        if (head->rest.starts_with("\t"))
            appendSettingsRow(head->rest.substr(1));
        return;
    case newTables:
        renewTables();
        return;
    case dialogWanted:
        NwObj::openDialog(true);
        sendToViewer("ok");
        return;
    case plausibility:
        runPlausibilityControl();
        return;
    default:
        return;
    }
}

void NwGantt::writeDataRow(std::string_view fields) {
    Table* table = dataTable_.get();
    const std::size_t tab = fields.find('\t');
    std::int64_t row = 0;
    const auto [end, error] = std::from_chars(fields.data(), fields.data() + fields.size(), row);
    if (!table || tab == std::string_view::npos || error != std::errc() ||
        end != fields.data() + tab || row < 1 || row > mostViewerRows)
        return;
    std::string_view rest = fields.substr(tab + 1);
    std::string_view resource, order;
    if (!nextField(rest, resource) || !nextField(rest, order))
        return;
    const auto at = static_cast<std::int32_t>(row);
    setCellText(*table, 1, at, resource);
    setCellText(*table, 2, at, order);
    if (resource == "$LINK")
        return;
    // Date and time of start and end come as one text each, date and time apart by a blank.
    std::string_view field;
    for (std::int32_t column = 3; column <= dataColumns; ++column) {
        if (!nextField(rest, field))
            field = column == 7 ? "1" : column == 8 ? "0" : "";
        setCellText(*table, column, at, field);
    }
}

void NwGantt::appendSettingsRow(std::string_view fields) {
    Table* table = settingsTable_.get();
    if (!table)
        return;
    const std::int32_t row = table->lastUsedRow() + 1;
    std::string_view field;
    for (std::size_t column = 1; column <= settingsFieldsFromViewer; ++column) {
        if (column == settingsFieldsFromViewer) {
            if (fields.data() != nullptr)
                setCellText(*table, static_cast<std::int32_t>(column), row, fields);
            break;
        }
        if (!nextField(fields, field))
            break;
        setCellText(*table, static_cast<std::int32_t>(column), row, field);
    }
}

void NwGantt::renewTables() {
    dataTable_.startEmpty(dataColumnLayout);
    applyDataColumns();
    dataTable_.handDown();
    settingsTable_.startEmpty(settingsColumnLayout);
    applySettingsColumns();
    settingsTable_.handDown();
    refreshOpenDialog();
}

void NwGantt::runPlausibilityControl() {
    if (IntActList* controlList = controls())
        controlList->callPlausibilityControl(location(), this, nullptr);
}
