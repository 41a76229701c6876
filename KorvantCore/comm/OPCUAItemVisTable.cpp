#include "KorvantCore/comm/OPCUAItemVisTable.h"

#include "KorvantBase/PhysDate.h"
#include "KorvantCore/comm/OpcUaItemGroup.h"
#include "KorvantCore/comm/OpcUaItemsTable.h"
#include "KorvantCore/comm/OpcUaStackBinding.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/tableedit/ListEditor.h"
#include "platform/ui/UiTimer.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <string>
#include <vector>

XQHRuntimeClass OPCUAItemVisTable::myXQHRuntimeClass = {
    &Table::myXQHRuntimeClass, 0, 0, "OPCUAItemVisTable", sizeof(OPCUAItemVisTable)};

namespace {

std::vector<OPCUAItemVisTable*>& refreshList() {
    static std::vector<OPCUAItemVisTable*> tables;
    return tables;
}

UiTimer& refreshTimer() {
    static UiTimer* timer = new UiTimer("opcUaValueRefresh", [] {
        OPCUAItemVisTable::refreshAll();
        if (!refreshList().empty())
            refreshTimer().start(OPCUAItemVisTable::refreshMilliseconds);
    });
    return *timer;
}

bool timerRunning = false;

// The value's text by the item's data type; empty for an unknown type.
std::string valueText(const OpcUaItem& item) {
    char text[64];
    const OpcUaItem::Value& v = item.value;
    switch (item.dataType) {
    case OpcUaType_Boolean:
        return v.boolean ? "true" : "false";
    case OpcUaType_SByte:
        return std::to_string(v.sbyte);
    case OpcUaType_Byte:
        return std::to_string(v.byte);
    case OpcUaType_Int16:
        return std::to_string(v.int16);
    case OpcUaType_UInt16:
        return std::to_string(v.uint16);
    case OpcUaType_Int32:
        return std::to_string(v.int32);
    case OpcUaType_UInt32:
        return std::to_string(v.uint32);
    case OpcUaType_Int64:
        return std::to_string(v.int64);
    case OpcUaType_UInt64:
        return std::to_string(v.uint64);
    case OpcUaType_Float:
        std::snprintf(text, sizeof text, "%.6g", v.real32);
        return text;
    case OpcUaType_Double:
        std::snprintf(text, sizeof text, "%.15g", v.real64);
        return text;
    case OpcUaType_String:
        return item.text;
    case OpcUaType_DateTime:
        PhysDate(v.seconds).printOnAbs(text, true, sizeof text);
        return text;
    default:
        return {};
    }
}

} // namespace

OPCUAItemVisTable::OPCUAItemVisTable(OpcUaItemGroup& group)
    : Table(nullptr, List::copyMode), group_(&group) {
    TableColumnSpec(this, columns).apply();
    TransientObject cell;
    for (std::size_t i = group.items.size(); i-- > 0;) {
        const OpcUaItem& item = group.items[i];
        cell.setString(item.alias.getEntry() ? item.alias.getText() : "");
        setCell(1, static_cast<std::int32_t>(i + 1), cell, false);
        cell.setString("");
        setCell(2, static_cast<std::int32_t>(i + 1), cell, false);
    }
    setEditMode(List::readOnlyEditMode);
}

OPCUAItemVisTable::~OPCUAItemVisTable() {
    leaveRefreshList();
}

const XQHRuntimeClass* OPCUAItemVisTable::getClass() const {
    return &myXQHRuntimeClass;
}

ListEditor* OPCUAItemVisTable::createEditor() {
    auto& tables = refreshList();
    if (!group_->items.empty() && std::find(tables.begin(), tables.end(), this) == tables.end()) {
        tables.push_back(this);
        if (!timerRunning)
            timerRunning = refreshTimer().start(refreshMilliseconds);
    }
    return Table::createEditor();
}

bool OPCUAItemVisTable::closeGridDialog() {
    leaveRefreshList();
    return Table::closeGridDialog();
}

void OPCUAItemVisTable::leaveRefreshList() {
    auto& tables = refreshList();
    const auto found = std::find(tables.begin(), tables.end(), this);
    if (found == tables.end())
        return;
    *found = tables.back();
    tables.pop_back();
    if (tables.empty() && timerRunning) {
        refreshTimer().stop();
        timerRunning = false;
    }
}

void OPCUAItemVisTable::refresh() {
    if (columnCount() < 2)
        return;
    if (group_->readInterval == 0)
        group_->refreshByRead();
    bool changed = false;
    TransientObject cell;
    for (std::size_t i = 0; i < group_->items.size(); ++i) {
        const OpcUaItem& item = group_->items[i];
        const auto row = static_cast<std::int32_t>(i + 1);
        std::string text;
        {
            OpcUaStackBinding::ValueLock lock;
            text = valueText(item);
        }
        getCell(2, row, cell);
        const std::string shown = cell.getKind() == TransientObject::kindString && cell.getString()
                                      ? cell.getString()
                                      : "";
        if (item.dataType == OpcUaType_Boolean) {
            if (!shown.empty() && shown.front() == text.front())
                continue;
            OpcUaItemsTable::setCellColour(*this, 2, row,
                                           item.value.boolean ? trueColour : falseColour);
        } else if (shown == text) {
            continue;
        }
        cell.setString(text.c_str());
        setCell(2, row, cell, false);
        changed = true;
    }
    if (changed)
        ListEditor::refreshEditorsOf(*this);
}

void OPCUAItemVisTable::refreshAll() {
    // A refresh may close an editor (a box of a failed read): work on a copy.
    const std::vector<OPCUAItemVisTable*> tables = refreshList();
    for (OPCUAItemVisTable* table : tables)
        if (std::find(refreshList().begin(), refreshList().end(), table) != refreshList().end())
            table->refresh();
}

std::size_t OPCUAItemVisTable::refreshListSize() {
    return refreshList().size();
}

bool OPCUAItemVisTable::refreshTimerRunning() {
    return timerRunning;
}
