#include "KorvantCore/comm/NwOPC_UA.h"

#include "KorvantCore/comm/OPCUAItemVisTable.h"
#include "KorvantCore/comm/OpcUaItemImport.h"
#include "KorvantCore/comm/OpcUaItemsTable.h"
#include "KorvantCore/frames/DrawRecord.h"
#include "KorvantCore/lists/ListVar.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/tableedit/ListEditor.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <string_view>
#include <strings.h>

XQHRuntimeClass NwOPC_UA::myXQHRuntimeClass = {&NwIcon::myXQHRuntimeClass, 0, 0, "NwOPC_UA",
                                               sizeof(NwOPC_UA)};

const ClassFactory::Registration NwOPC_UA::factory = {
    "NwOPC_UA", "NwOPC_UA", [](int mode) -> NwObj* { return new NwOPC_UA(nullptr, mode); }};

namespace {

namespace NwOPC_UAKeyword {
enum Id : std::int32_t {
    serverName = 1,
    statOn,
    activ,
    groupsAndItems,
};

constinit const KeywordRow rows[] = {
    {serverName, "serverName"},         {statOn, "statOn"}, {activ, "activ"},
    {groupsAndItems, "groupsAndItems"}, {0, nullptr},
};
} // namespace NwOPC_UAKeyword

// The data type and identifier type are saved as one character each: 48 plus the number.
char typeCharacter(std::uint8_t value) {
    return static_cast<char>(static_cast<std::uint8_t>(48 + value));
}

} // namespace

constinit KeywordTable NwOPC_UA::keywords("NwOPC_UA", NwOPC_UAKeyword::rows);

NwOPC_UA::NwOPC_UA(NwOPC_UA* templateObject, int mode) : NwIcon(templateObject, mode) {
    if (!templateObject) {
        if (mode != modeCopy) {
            serverName_ = ZYQ_String::theEmptyString();
            ownServerName_ = true;
            statisticsActive_ = true;
            ownStatistics_ = true;
            selectIconByNameId(iconNameId);
        }
        return;
    }
    statisticsActive_ = templateObject->statisticsActive_;
    serverName_ = templateObject->serverName_;
    if (mode == modeNewClass) {
        ownServerName_ = ownStatistics_ = true;
    } else if (mode == modeDuplicate) {
        ownServerName_ = templateObject->ownServerName_;
        ownStatistics_ = templateObject->ownStatistics_;
    }
    for (const auto& group : templateObject->groups_) {
        auto copy = std::make_unique<OpcUaItemGroup>(this);
        copy->name = group->name;
        copy->namespaceIndex = group->namespaceIndex;
        copy->readInterval = group->readInterval;
        copy->writeInterval = group->writeInterval;
        copy->items = group->items;
        groups_.push_back(std::move(copy));
    }
}

NwOPC_UA::~NwOPC_UA() {
    deactivate();
    closeValueView();
    dropDialogGroupsTable();
}

const XQHRuntimeClass* NwOPC_UA::getClass() const {
    return &myXQHRuntimeClass;
}

NwObj* NwOPC_UA::cloneObject(int mode) {
    return new NwOPC_UA(this, mode);
}

std::size_t NwOPC_UA::memUsage() const {
    std::size_t size = NwIcon::memUsage();
    if (ownServerName_)
        size += static_cast<std::size_t>(serverName_.getLength()) + 5;
    size += 8 * groups_.capacity();
    for (const auto& group : groups_) {
        size += 8 + 80 * group->items.capacity();
        for (const OpcUaItem& item : group->items) {
            size += (item.alias.getEntry() ? std::strlen(item.alias.getText()) : 0) +
                    item.identifier.size() + 3;
            if (item.control.kind() == PathVar::kindPath)
                size += 16 + 8 * static_cast<std::size_t>(item.control.separatorCount() + 1);
        }
    }
    return size;
}

NwOPC_UA* NwOPC_UA::originClient() const {
    NwObj* from = origin();
    return from && from->isKindOf(Class()) ? static_cast<NwOPC_UA*>(from) : nullptr;
}

void NwOPC_UA::setServerName(const char* name) {
    serverName_.assign(name ? name : "");
    ownServerName_ = true;
}

void NwOPC_UA::setStatisticsActive(bool active) {
    statisticsActive_ = active;
    ownStatistics_ = true;
}

void NwOPC_UA::passOnToDerivatives() {
    forEachDerivativeOf<NwOPC_UA>([this](NwOPC_UA& derived) {
        if (!derived.ownStatistics_)
            derived.statisticsActive_ = statisticsActive_;
        if (!derived.ownServerName_ &&
            std::strcmp(derived.serverName_.getText(), serverName_.getText()) != 0)
            derived.serverName_ = serverName_;
        derived.passOnToDerivatives();
    });
}

void NwOPC_UA::propagateToDerivatives() {
    NwIcon::propagateToDerivatives();
    passOnToDerivatives();
}

OpcUaItem* NwOPC_UA::findItem(const char* name) {
    if (!name)
        return nullptr;
    const std::string_view text(name);
    const std::size_t bar = text.find('|');
    if (bar != std::string_view::npos) {
        lastGroupName_.assign(std::string(text.substr(0, bar)).c_str());
        const ZYQ_TableString alias(std::string(text.substr(bar + 1)).c_str());
        for (auto& group : groups_) {
            if (!(group->name == lastGroupName_))
                continue;
            for (OpcUaItem& item : group->items)
                if (item.alias == alias)
                    return &item;
            return nullptr;
        }
        return nullptr;
    }
    const ZYQ_TableString alias(name);
    for (auto& group : groups_)
        for (OpcUaItem& item : group->items)
            if (item.alias == alias)
                return &item;
    return nullptr;
}

namespace {

std::int64_t nanosecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() -
                                                                start)
        .count();
}

} // namespace

void NwOPC_UA::countReadSince(std::chrono::steady_clock::time_point start) {
    const std::int64_t nanoseconds = nanosecondsSince(start);
    timing_.totalRead += nanoseconds;
    timing_.longestRead = std::max(timing_.longestRead, nanoseconds);
}

void NwOPC_UA::countWriteSince(std::chrono::steady_clock::time_point start) {
    const std::int64_t nanoseconds = nanosecondsSince(start);
    timing_.totalWrite += nanoseconds;
    timing_.longestWrite = std::max(timing_.longestWrite, nanoseconds);
}

void NwOPC_UA::getItems(Table& table) {
    OpcUaItemsTable::fill(*this, table);
}

void NwOPC_UA::applyItemsTable(Table& table, TransientObject& result) {
    OpcUaItemsTable::apply(*this, table, result);
}

void NwOPC_UA::setItems(Table& table, TransientObject& result) {
    if (TableColumnSpec(&table, OpcUaItemsTable::groupColumns).reportTypeMismatch(result))
        return;
    const bool wasActive = isActive();
    applyItemsTable(table, result);
    if (wasActive && result.getKind() != TransientObject::kindError)
        activate();
}

Table& NwOPC_UA::dialogGroupsTable() {
    if (!groupsTable_) {
        groupsTable_ = new Table(nullptr, List::copyMode);
        groupsTable_->setName("Items");
        getItems(*groupsTable_);
    }
    return *groupsTable_;
}

bool NwOPC_UA::browseImport() {
    Table& table = dialogGroupsTable();
    if (ListEditor* editor = ListEditor::findForList(&table))
        editor->close();
    const bool imported = OpcUaItemImport(*this, table).run();
    ListEditor::refreshEditorsOf(table);
    return imported;
}

void NwOPC_UA::fillValueView() {
    valueView_->setName("Items");
    static constexpr TableColumnSpec::Row viewColumns[] = {
        {1, ListDataType::ldtTable, 11, "Gruppenname", "Group Name"},
    };
    TableColumnSpec(valueView_, viewColumns).apply();
    valueView_->deleteContents();
    TransientObject cell;
    for (std::size_t g = 0; g < groups_.size(); ++g) {
        auto* table = new OPCUAItemVisTable(*groups_[g]);
        // The variable of the new table's own count hands it on under the group's name.
        ListVar* plain = ListVar::constructForList(table, true);
        ListVar* variable =
            plain->cloneWithName(groups_[g]->name.getEntry() ? groups_[g]->name.getText() : "");
        delete plain;
        cell.setOwnedObject(TransientObject::kindListVar, variable, true);
        valueView_->setCell(1, static_cast<std::int32_t>(g + 1), cell, false);
    }
}

void NwOPC_UA::openValueView() {
    if (!valueView_) {
        valueView_ = new Table(nullptr, List::copyMode);
        fillValueView();
        valueView_->setEditMode(List::readOnlyEditMode);
    }
    ListEditor::open(*valueView_);
}

void NwOPC_UA::closeValueView() {
    if (!valueView_)
        return;
    TransientObject cell;
    if (OPCUAItemVisTable::refreshTimerRunning())
        for (std::int32_t row = 1; row <= valueView_->lastUsedRow(); ++row) {
            valueView_->getCell(1, row, cell);
            List* table = cell.getKind() == TransientObject::kindListVar ? cell.getList() : nullptr;
            if (ListEditor* editor = table ? ListEditor::findForList(table) : nullptr)
                editor->close();
        }
    if (ListEditor* editor = ListEditor::findForList(valueView_))
        editor->close();
    delete valueView_;
    valueView_ = nullptr;
}

void NwOPC_UA::dropDialogGroupsTable() {
    delete groupsTable_;
    groupsTable_ = nullptr;
}

void NwOPC_UA::refreshTypeColumn() {
    if (!groupsTable_)
        return;
    TransientObject cell;
    for (std::size_t g = 0; g < groups_.size(); ++g) {
        OpcUaItemGroup& group = *groups_[g];
        groupsTable_->getCell(1, static_cast<std::int32_t>(g + 1), cell);
        List* items = cell.getKind() == TransientObject::kindListVar ? cell.getList() : nullptr;
        const char* name = items ? static_cast<const ListVar*>(cell.getPointer())->name() : nullptr;
        const char* groupName = group.name.getEntry() ? group.name.getText() : "";
        // Rows and items match by position: a table of another number of rows is out of step.
        if (!items || strcasecmp(name ? name : "", groupName) != 0 ||
            items->lastUsedRow() != static_cast<std::int32_t>(group.items.size())) {
            dropDialogGroupsTable();
            return;
        }
        for (std::size_t i = 0; i < group.items.size(); ++i)
            OpcUaItemsTable::showDataType(group.items[i], *items, static_cast<std::int32_t>(i + 1));
    }
}

void NwOPC_UA::applyDialog(const DialogValues& values, TransientObject& itemsResult) {
    NwOPC_UA* from = originClient();
    const char* name =
        !from || values.serverNameOwn ? values.serverName.c_str() : from->serverName_.getText();
    const bool changed = std::strcmp(name, serverName_.getText()) != 0;
    ownServerName_ = !from || values.serverNameOwn;
    if (changed) {
        serverName_.assign(name);
        deactivate();
    }
    ownStatistics_ = !from || values.statisticsOwn;
    statisticsActive_ = ownStatistics_ ? values.statistics : from->statisticsActive_;
    bool active = values.active;
    if (groupsTable_) {
        applyItemsTable(*groupsTable_, itemsResult);
        if (itemsResult.getKind() != TransientObject::kindVoid)
            active = false;
    }
    if (active)
        activateWithMessages();
    else
        deactivate();
    propagateToDerivatives();
}

NwOPC_UA::Shares NwOPC_UA::statisticsShares() const {
    Shares shares;
    const double base = static_cast<double>(std::clock()) / CLOCKS_PER_SEC * 1e9;
    if (base > 0) {
        shares.read = static_cast<double>(timing_.totalRead) * 100 / base;
        shares.write = static_cast<double>(timing_.totalWrite) * 100 / base;
    }
    shares.longestRead = static_cast<double>(timing_.longestRead) * 1e-6;
    shares.longestWrite = static_cast<double>(timing_.longestWrite) * 1e-6;
    return shares;
}

void NwOPC_UA::notifyAttributeObservers(int phase) {
    NwIcon::notifyAttributeObservers(phase);
    if (!activationPending_)
        return;
    activationPending_ = false;
    activate();
}

void NwOPC_UA::simReset(EventCtl& controller) {
    timing_ = Timing{};
    NwIcon::simReset(controller);
}

bool NwOPC_UA::handleMenuCommand(std::int32_t command) {
    if (command == menuEnable) {
        activateWithMessages();
        return true;
    }
    if (command == menuDisable) {
        deactivate();
        return true;
    }
    return NwIcon::handleMenuCommand(command);
}

void NwOPC_UA::drawStatusStripe(const DrawRecord& record, std::int32_t size, std::int32_t) {
    const std::optional<Rect> area = getIconRect(true);
    if (!record.dc || !area || size <= 0 || !isActive())
        return;
    constexpr DeviceContext::Color activeColour = 245 << 8;
    record.dc->setPen(DeviceContext::solid, 0, 0x000000);
    record.dc->setBrush(activeColour);
    record.dc->ellipse(area->left + size, area->top, area->left + 2 * size, area->top + size);
}

// The stored form.

bool NwOPC_UA::writeTo(ObjFileWriter& writer) {
    writer.beginBlock("NwOPC_UA");
    if (!NwIcon::writeTo(writer))
        return false;
    if (ownServerName_) {
        writer.writeKeyword("serverName");
        writer.writeString(serverName_.getText());
    }
    if (ownStatistics_) {
        writer.writeKeyword("statOn");
        writer.writeSpacedChar(statisticsActive_ ? '1' : '0');
    }
    if (isActive())
        writer.writeKeyword("activ");
    writer.beginNumberedBlock("groupsAndItems", static_cast<int>(groups_.size()));
    for (const auto& group : groups_) {
        writer.beginBlock("group");
        writer.writeKeyword("name");
        writer.writeString(group->name.getEntry() ? group->name.getText() : "");
        if (group->namespaceIndex != 0) {
            writer.writeKeyword("ns");
            writer.writeSpacedHex(group->namespaceIndex);
        }
        if (group->readInterval != 0) {
            writer.writeKeyword("updateRate");
            writer.writeSpacedInt(group->readInterval);
        }
        if (group->writeInterval != 0) {
            writer.writeKeyword("writeIvl");
            writer.writeSpacedInt(group->writeInterval);
        }
        if (!group->items.empty()) {
            writer.beginNumberedBlock("items", static_cast<int>(group->items.size()));
            for (const OpcUaItem& item : group->items) {
                writer.writeKeyword("-");
                writer.writeString(item.alias.getEntry() ? item.alias.getText() : "");
                writer.writeString(item.identifier.c_str());
                writer.writeSpacedChar(typeCharacter(item.dataType));
                writer.writeSpacedChar(typeCharacter(item.identifierType));
                if (!item.control.isVoid())
                    PathVar::writeTo(&item.control, writer);
            }
            writer.endBlock();
        }
        writer.endBlock();
    }
    writer.endBlock();
    writer.endBlock();
    return true;
}

int NwOPC_UA::readFrom(ObjFileReader& reader) {
    while (const char* keyword = reader.nextBlockKeyword())
        if (!readOwnKeyword(reader, keyword))
            NwIcon::readFrom(reader);
    return 0;
}

bool NwOPC_UA::readOwnKeyword(ObjFileReader& reader, const char* keyword) {
    const std::int32_t id = keywords.find(keyword);
    if (id == 0)
        return false;
    reader.consumeKeyword();
    switch (id) {
    case NwOPC_UAKeyword::serverName: {
        const char* text = reader.readString();
        serverName_.assign(text ? text : "");
        ownServerName_ = true;
        break;
    }
    case NwOPC_UAKeyword::statOn:
        statisticsActive_ = reader.readDigit() == 1;
        ownStatistics_ = true;
        break;
    case NwOPC_UAKeyword::activ:
        activationPending_ = true;
        break;
    case NwOPC_UAKeyword::groupsAndItems:
        readGroups(reader);
        break;
    }
    return true;
}

void NwOPC_UA::readGroups(ObjFileReader& reader) {
    reader.readIntOpenBlock();
    groups_.clear();
    while (const char* keyword = reader.nextBlockKeyword()) {
        if (std::string_view(keyword) != "group" || groups_.size() >= maxGroups) {
            reader.skipKeyword();
            continue;
        }
        reader.consumeKeyword();
        auto group = std::make_unique<OpcUaItemGroup>(this);
        while (const char* field = reader.nextBlockKeyword()) {
            const std::string_view name(field);
            if (name == "name") {
                reader.consumeKeyword();
                const char* text = reader.readString();
                group->name.assign(text ? text : "");
            } else if (name == "ns") {
                reader.consumeKeyword();
                group->namespaceIndex = static_cast<std::uint16_t>(reader.readHex());
            } else if (name == "updateRate") {
                reader.consumeKeyword();
                group->readInterval = std::max(reader.readInt(), 0);
            } else if (name == "writeIvl") {
                reader.consumeKeyword();
                group->writeInterval = std::max(reader.readInt(), 0);
            } else if (name == "items") {
                reader.consumeKeyword();
                const int count = reader.readIntOpenBlock();
                // The items' paths register for relocation where they stand: no reallocation.
                group->items.reserve(
                    static_cast<std::size_t>(std::clamp(count, 0, int{OpcUaItemGroup::maxItems})));
                while (const char* line = reader.nextBlockKeyword()) {
                    if (group->items.size() >= group->items.capacity()) {
                        reader.skipKeyword();
                        continue;
                    }
                    OpcUaItem& item = group->items.emplace_back();
                    if (std::string_view(line) != "-") {
                        reader.skipKeyword();
                        continue;
                    }
                    reader.consumeKeyword();
                    const char* alias = reader.readString();
                    if (alias && *alias)
                        item.alias.assign(alias);
                    const char* identifier = reader.readString();
                    item.identifier = identifier ? identifier : "";
                    item.dataType = static_cast<std::uint8_t>(reader.readDigit());
                    item.identifierType = static_cast<std::uint8_t>(reader.readDigit());
                    if (!reader.atLineEnd())
                        item.control.readReference(reader);
                }
            } else {
                reader.skipKeyword();
            }
        }
        for (OpcUaItem& item : group->items) {
            item.subscribed = group->readInterval != 0;
            item.writeDeferred = group->writeInterval != 0;
        }
        groups_.push_back(std::move(group));
    }
}
