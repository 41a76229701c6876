#include "KorvantCore/comm/NwOPCInterface.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/comm/OPCItemTable.h"
#include "KorvantCore/comm/OPCItemTypes.h"
#include "KorvantCore/comm/OPCLiveValueTable.h"
#include "KorvantCore/lists/ListVar.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/lists/TableColumnSpec.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/MessageBox.h"
#include "platform/com/ComRuntime.h"

XQHRuntimeClass NwOPCInterface::myXQHRuntimeClass = {&NwIcon::myXQHRuntimeClass, 0, 0,
                                                     "NwOPCInterface", sizeof(NwOPCInterface)};

std::int32_t NwOPCInterface::classNumber = 0;

const ClassFactory::Registration NwOPCInterface::factory = {
    "NwOPCInterface", "NwOPCInterface",
    [](int mode) -> NwObj* { return new NwOPCInterface(nullptr, mode); }};

NwOPCInterface::NwOPCInterface(NwOPCInterface* templateObject, int mode)
    : NwIcon(templateObject, mode) {
    constexpr std::uint8_t ownBoth = ownHostName | ownServerName;
    if (!templateObject) {
        if (mode == modeCopy)
            return;
        selectIconByNameId(iconNameId);
        own_ = ownBoth;
        return;
    }
    own_ = mode == modeNewClass    ? ownBoth
           : mode == modeDuplicate ? templateObject->own_
                                   : std::uint8_t{0};
    hostName_ = templateObject->hostName_;
    serverName_ = templateObject->serverName_;
    groups_ = templateObject->groups_;
}

NwOPCInterface::~NwOPCInterface() {
    disconnect();
}

const XQHRuntimeClass* NwOPCInterface::getClass() const {
    return &myXQHRuntimeClass;
}

NwObj* NwOPCInterface::cloneObject(int mode) {
    return new NwOPCInterface(this, mode);
}

std::size_t NwOPCInterface::memUsage() const {
    std::size_t size = NwIcon::memUsage() + groups_.capacity() * sizeof(OPCGroup);
    if (own_ & ownHostName)
        size += hostName_.size() * sizeof(char16_t);
    if (own_ & ownServerName)
        size += serverName_.size() * sizeof(char16_t);
    for (const OPCGroup& group : groups_) {
        size += group.items.capacity() * sizeof(OPCItem);
        for (const OPCItem& item : group.items)
            size += (item.itemId.size() + item.accessPath.size()) * sizeof(char16_t);
    }
    return size;
}

// Names and inheritance

void NwOPCInterface::changeName(std::u16string& name, const std::u16string& value) {
    if (name == value)
        return;
    name = value;
    if (connected_) {
        disconnect();
        connect();
    }
}

void NwOPCInterface::setHostName(const std::u16string& name) {
    own_ |= ownHostName;
    changeName(hostName_, name);
}

void NwOPCInterface::setServerName(const std::u16string& name) {
    own_ |= ownServerName;
    changeName(serverName_, name);
}

void NwOPCInterface::takeDialogNames(const DialogNames& names) {
    if (names.host != hostName_ || names.server != serverName_)
        disconnect();
    hostName_ = names.host;
    serverName_ = names.server;
    own_ = static_cast<std::uint8_t>((names.hostOwn ? ownHostName : 0) |
                                     (names.serverOwn ? ownServerName : 0));
}

void NwOPCInterface::propagateToDerivatives() {
    NwIcon::propagateToDerivatives();
    passOnToDerivatives();
}

void NwOPCInterface::passOnToDerivatives() {
    forEachDerivativeOf<NwOPCInterface>([this](NwOPCInterface& derived) {
        if (!(derived.own_ & ownHostName))
            derived.changeName(derived.hostName_, hostName_);
        if (!(derived.own_ & ownServerName))
            derived.changeName(derived.serverName_, serverName_);
        derived.passOnToDerivatives();
    });
}

// The connection

bool NwOPCInterface::connect() {
    if (connected_)
        return true;
    // The server is a COM class; no class registry answers for it here.
    if (!ComRuntime::namesClass(BaseDLL::toUtf8String(serverName_))) {
        lastError_ = ComRuntime::unavailableText;
        return false;
    }
    connected_ = true;
    return true;
}

void NwOPCInterface::disconnect() {
    connected_ = false;
}

namespace {

// The server-list component that names the OPC DA servers of a host.
constexpr const char* serverListClass = "{13486D51-4821-11D2-A494-3CB306C10000}";

std::string withReason(const char* pattern, const std::string& reason) {
    std::string text = pattern;
    text.replace(text.find('%'), 1, reason);
    return text;
}

} // namespace

std::string NwOPCInterface::connectFailure() const {
    return withReason(connectFailedText, lastError_);
}

bool NwOPCInterface::findServers(std::vector<std::u16string>& servers) {
    servers.clear();
    // The server list is a COM class made on the dialog's host; no class registry answers for
    // it here, whichever the host.
    if (!ComRuntime::namesClass(serverListClass)) {
        lastError_ = ComRuntime::unavailableText;
        return false;
    }
    return true;
}

std::string NwOPCInterface::findServersFailure() const {
    return withReason(findServersFailedText, lastError_);
}

void NwOPCInterface::connectWithMessages() {
    lastError_.clear();
    if (!connect())
        showMessageUtf8(connectFailure().c_str(), buttonsOk, iconError);
}

bool NwOPCInterface::handleMenuCommand(std::int32_t command) {
    switch (command) {
    case connectCommand:
        connectWithMessages();
        return true;
    case disconnectCommand:
        disconnect();
        return true;
    default:
        return NwIcon::handleMenuCommand(command);
    }
}

void NwOPCInterface::simReset(EventCtl& controller) {
    traffic_ = {};
    NwIcon::simReset(controller);
}

void NwOPCInterface::afterLoad(int phase) {
    NwIcon::afterLoad(phase);
    if (phase == 1 && reconnectAfterLoad_) {
        reconnectAfterLoad_ = false;
        connect();
    }
}

// The item table

namespace {

void putItemCell(List& table, std::int32_t column, std::int32_t row, const TransientObject& value) {
    table.setCell(column, row, value, false);
}

void putItemText(List& table, std::int32_t column, std::int32_t row, const std::string& text) {
    TransientObject cell;
    cell.setString(text.c_str());
    putItemCell(table, column, row, cell);
}

std::string itemCellText(const List& table, std::int32_t column, std::int32_t row) {
    TransientObject cell;
    table.getCell(column, row, cell);
    const char* text = cell.getKind() == TransientObject::kindString ? cell.getString() : nullptr;
    return text ? text : "";
}

std::int64_t itemCellInteger(const List& table, std::int32_t column, std::int32_t row) {
    TransientObject cell;
    table.getCell(column, row, cell);
    return cell.getKind() == TransientObject::kindInteger ? cell.getInteger() : 0;
}

} // namespace

void NwOPCInterface::writeItemsInto(List& table) const {
    table.deleteContents();
    TableColumnSpec(&table, OPCItemTable::groupColumns).apply();
    OPCItemTable::setGroupFormat(table);
    for (const OPCGroup& group : groups_) {
        List* items = OPCItemTable::appendGroup(table, group.name.c_str());
        if (!items)
            return;
        const std::int32_t groupRow = table.lastUsedRow();
        TransientObject number;
        number.setInteger(group.updateRate);
        putItemCell(table, OPCItemTable::updateRateColumn, groupRow, number);
        number.setInteger(group.writeInterval);
        putItemCell(table, OPCItemTable::writeIntervalColumn, groupRow, number);
        std::int32_t row = 0;
        for (const OPCItem& item : group.items) {
            ++row;
            putItemText(*items, OPCItemTable::itemIdColumn, row,
                        BaseDLL::toUtf8String(item.itemId));
            const char* type = OPCItemTypes::nameOf(item.dataType);
            putItemText(*items, OPCItemTable::typeColumn, row, type ? type : "");
            putItemText(*items, OPCItemTable::aliasColumn, row, item.alias);
            if (!item.changedValueControl.isVoid()) {
                TransientObject control;
                control.setPathVar(PathVar::createCopy(item.changedValueControl), true);
                putItemCell(*items, OPCItemTable::controlColumn, row, control);
            }
            putItemText(*items, OPCItemTable::accessPathColumn, row,
                        BaseDLL::toUtf8String(item.accessPath));
        }
    }
}

void NwOPCInterface::readItemsFrom(const List& table) {
    disconnect();
    liveValues_.reset();
    groups_.clear();
    for (std::int32_t row = 1; row <= table.lastUsedRow(); ++row) {
        TransientObject groupCell;
        table.getCell(OPCItemTable::groupTableColumn, row, groupCell);
        if (groupCell.getKind() != TransientObject::kindListVar)
            continue;
        const auto* groupTable = static_cast<const ListVar*>(groupCell.getPointer());
        const List* items = OPCItemTable::groupTableAt(table, row);
        if (!items)
            continue;
        OPCGroup& group = groups_.emplace_back();
        group.name = groupTable->name() ? groupTable->name() : "";
        group.updateRate =
            static_cast<std::int32_t>(itemCellInteger(table, OPCItemTable::updateRateColumn, row));
        group.writeInterval = static_cast<std::uint32_t>(
            itemCellInteger(table, OPCItemTable::writeIntervalColumn, row));
        for (std::int32_t line = 1; line <= items->lastUsedRow(); ++line) {
            OPCItem& item = group.items.emplace_back();
            item.itemId = BaseDLL::toUnicodeString(
                itemCellText(*items, OPCItemTable::itemIdColumn, line).c_str());
            item.dataType =
                OPCItemTypes::codeOf(itemCellText(*items, OPCItemTable::typeColumn, line).c_str());
            item.alias = itemCellText(*items, OPCItemTable::aliasColumn, line);
            TransientObject control;
            items->getCell(OPCItemTable::controlColumn, line, control);
            if (control.getKind() == TransientObject::kindPathVar)
                item.changedValueControl.copyFrom(control.getPathVar());
            else
                item.changedValueControl.assignValue(control);
            item.accessPath = BaseDLL::toUnicodeString(
                itemCellText(*items, OPCItemTable::accessPathColumn, line).c_str());
        }
    }
}

Table& NwOPCInterface::editingTable() {
    if (!editing_) {
        editing_ = std::make_unique<Table>(nullptr, List::copyMode);
        editing_->setName(OPCItemTable::tableName);
        writeItemsInto(*editing_);
    }
    return *editing_;
}

void NwOPCInterface::dropEditingTable() {
    editing_.reset();
}

Table& NwOPCInterface::liveValueTable() {
    if (!liveValues_) {
        liveValues_ = std::make_unique<Table>(nullptr, List::copyMode);
        OPCLiveValueTable::fill(*liveValues_, groups_);
    }
    return *liveValues_;
}
