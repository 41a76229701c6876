/*
 * Shows the items' current values in a read-only table that a timer keeps up to date. showLiveView
 * makes the table once per coupling, writes aliases and types, opens it and starts the timer; each
 * tick then goes through refreshLiveView to writeValues, which replaces only texts that differ.
 * Tables and timers sit in two maps keyed by the coupling's address, and a timer's entry stands
 * for a running refresh. Closing the editor ends the refresh but keeps the table for the next
 * showing.
 */
#include "KorvantCore/comm/SimbrookLiveView.h"

#include "KorvantCore/comm/NwSimbrookInterface.h"
#include "KorvantCore/comm/SimbrookItemTables.h"
#include "KorvantCore/comm/SimbrookItemVisTable.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/TableColumnSpec.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/tableedit/ListEditor.h"
#include "platform/ui/UiTimer.h"

#include <bit>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>

namespace {

enum ViewColumn : std::int32_t { viewAliasColumn = 1, viewTypeColumn, viewValueColumn };

constexpr TableColumnSpec::Row viewColumns[] = {
    {viewAliasColumn, ListDataType::ldtString, -1, "Alias", "Alias"},
    {viewTypeColumn, ListDataType::ldtString, 15, "Typ", "Type"},
    {viewValueColumn, ListDataType::ldtString, 20, "Wert", "Value"},
};

std::map<const NwSimbrookInterface*, std::unique_ptr<SimbrookItemVisTable>>& views() {
    static std::map<const NwSimbrookInterface*, std::unique_ptr<SimbrookItemVisTable>> all;
    return all;
}

std::map<const NwSimbrookInterface*, std::unique_ptr<UiTimer>>& timers() {
    static std::map<const NwSimbrookInterface*, std::unique_ptr<UiTimer>> all;
    return all;
}

} // namespace

// Interprets the cached bits by type, so equal bits can read differently: 0xFFFF is -1 as INT and
// 65535 as WORD, and 0x3F800000 is 1.000000 as REAL. Types without a case get the
// incompatible-type text. The longest float in %f needs fewer than 50 characters, so the buffer
// holds it.
std::string SimbrookLiveView::valueText(const SimbrookItem& item) {
    char text[128];
    const std::uint32_t value = item.value;
    switch (item.type == SimbrookItem::typeByteOfFile ? SimbrookItem::typeByte : item.type) {
    case SimbrookItem::typeInt:
        std::snprintf(text, sizeof text, "%d", static_cast<std::int16_t>(value));
        break;
    case SimbrookItem::typeDint:
    case SimbrookItem::typeDword:
        std::snprintf(text, sizeof text, "%d", static_cast<std::int32_t>(value));
        break;
    case SimbrookItem::typeReal:
        std::snprintf(text, sizeof text, "%f", std::bit_cast<float>(value));
        break;
    case SimbrookItem::typeBool:
        return value ? "TRUE" : "FALSE";
    case SimbrookItem::typeByte:
        std::snprintf(text, sizeof text, "%u", static_cast<unsigned>(value & 0xFF));
        break;
    case SimbrookItem::typeWord:
        std::snprintf(text, sizeof text, "%u", static_cast<unsigned>(value & 0xFFFF));
        break;
    default:
        return NwSimbrookInterface::incompatibleTypeText;
    }
    return text;
}

// The type choices come first because they put "BOOL" into row 1, which the first item then
// overwrites. Row n stands for the nth item, and writeValues counts the same way, so both loops
// must walk the items alike.
void SimbrookLiveView::fillLiveView(NwSimbrookInterface& coupling, SimbrookItemVisTable& view) {
    view.setName("Items");
    view.setOwner(&coupling);
    SimbrookItemTables::offerTypeChoices(view);
    TransientObject cell;
    std::int32_t row = 0;
    for (const auto& item : coupling.items()) {
        ++row;
        cell.setString(item->alias.getText());
        view.setCell(viewAliasColumn, row, cell, false);
        const char* type = SimbrookItem::typeName(item->type);
        cell.setString(type ? type : "");
        view.setCell(viewTypeColumn, row, cell, false);
    }
}

SimbrookItemVisTable& SimbrookLiveView::showLiveView(NwSimbrookInterface& coupling) {
    auto& view = views()[&coupling];
    if (!view) {
        view = std::make_unique<SimbrookItemVisTable>(coupling);
        TableColumnSpec(view.get(), viewColumns).apply();
        view->setChangeCallback(SimbrookItemTables::validateItemTypes, nullptr);
        fillLiveView(coupling, *view);
    }
    view->setEditMode(List::readOnlyEditMode);
    ListEditor::open(*view);
    // Closing the editor removed the timer, so a view shown again needs a new one; if one still
    // runs, the call does nothing.
    startRefresh(coupling);
    return *view;
}

SimbrookItemVisTable* SimbrookLiveView::liveViewOf(const NwSimbrookInterface& coupling) {
    const auto found = views().find(&coupling);
    return found == views().end() ? nullptr : found->second.get();
}

void SimbrookLiveView::deleteLiveView(const NwSimbrookInterface& coupling) {
    stopRefresh(coupling);
    views().erase(&coupling);
}

bool SimbrookLiveView::writeValues(const NwSimbrookInterface& coupling,
                                   SimbrookItemVisTable& view) {
    bool changed = false;
    TransientObject cell;
    std::int32_t row = 0;
    for (const auto& item : coupling.items()) {
        ++row;
        // Comparing texts rather than values also skips changes the format hides: as REAL, 1.0 and
        // 1.0000001 both give "1.000000", so the editors are not redrawn for them.
        const std::string text = valueText(*item);
        view.getCell(viewValueColumn, row, cell);
        if (cell.getKind() == TransientObject::kindString && cell.getString() &&
            text == cell.getString())
            continue;
        cell.setString(text.c_str());
        view.setCell(viewValueColumn, row, cell, false);
        changed = true;
    }
    return changed;
}

void SimbrookLiveView::refreshLiveView(NwSimbrookInterface& coupling) {
    SimbrookItemVisTable* view = liveViewOf(coupling);
    if (!view || !ListEditor::findForList(view))
        return;
    if (writeValues(coupling, *view))
        view->invalidateEditors();
}

void SimbrookLiveView::startRefresh(NwSimbrookInterface& coupling) {
    auto& timer = timers()[&coupling];
    if (timer)
        return;
    NwSimbrookInterface* target = &coupling;
    // The callback starts the timer again itself, and does so before the refresh: should the
    // refresh lead to stopRefresh, the stop has the last word. It looks the timer up by the
    // coupling, so a tick after removal does nothing. The coupling is held as a plain pointer, so
    // stopRefresh must run before it is destroyed.
    timer = std::make_unique<UiTimer>("SimbrookLiveView", [target] {
        const auto found = timers().find(target);
        if (found == timers().end())
            return;
        found->second->start(refreshMilliseconds);
        refreshLiveView(*target);
    });
    timer->start(refreshMilliseconds);
}

void SimbrookLiveView::stopRefresh(const NwSimbrookInterface& coupling) {
    const auto found = timers().find(&coupling);
    if (found == timers().end())
        return;
    found->second->stop();
    timers().erase(found);
}

bool SimbrookLiveView::refreshes(const NwSimbrookInterface& coupling) {
    return timers().contains(&coupling);
}
