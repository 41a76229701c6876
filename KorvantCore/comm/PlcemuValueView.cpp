/*
 * Builds a two-level table from a coupling's groups and later writes changed item values into it.
 * Cells are matched by position alone: group g sits in row g + 1 of the outer table and its items
 * follow from row 1 of the nested one, so create and refresh must walk the groups and items in the
 * same order. One shared timer goes through the active couplings, refreshes the tables that an
 * editor shows and starts itself again only if it found one. startRefreshing sets this cycle
 * going, and has to do so again after it has run out.
 */
#include "KorvantCore/comm/PlcemuValueView.h"

#include "KorvantCore/comm/NwPlcemu.h"
#include "KorvantCore/comm/PlcemuCouplings.h"
#include "KorvantCore/lists/FormatChange.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/lists/ListVar.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/registry/MemberRow.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/tableedit/ListEditor.h"
#include "platform/ui/UiTimer.h"

#include <bit>
#include <cinttypes>
#include <cstdio>

namespace {

using Value = TransientObject;

constexpr std::uint32_t trueColour = 100 | 255 << 8 | 100 << 16;
constexpr std::uint32_t falseColour = 255 | 180 << 8 | 180 << 16;

// The language is read when a table is created; refresh leaves the headings alone, so a table
// keeps the language it was made in.
const char* title(const char* english, const char* german) {
    return modelLanguage == memberGerman ? german : english;
}

void layOut(Table& table, std::int32_t columns) {
    table.makeOwn(List::formatPart);
    table.makeOwn(List::contentsPart);
    table.format()->setFlags(table.format()->flags() | ListFormat::columnIndexFlag);
    table.setDimensions(columns, table.format()->maxRow());
    table.setEditMode(List::readOnlyEditMode);
}

// Declared ahead because the timer needs refreshAll as its work and refreshAll starts the timer
// again.
void refreshAll();

// Created on first use, and the same timer for all couplings.
UiTimer& timer() {
    static UiTimer refreshTimer("plcemuValueViewTimer", &refreshAll);
    return refreshTimer;
}

// Whether a table editor shows the value table or one of its group tables.
bool isShown(Table& table) {
    bool shown = ListEditor::findForList(&table) != nullptr;
    // A group's table can be open in an editor of its own while the outer table is closed, so the
    // nested ones count too. The visit covers all of them; once shown is true, no further editor
    // is looked up.
    table.visitNestedLists([&](List& nested, std::int32_t, std::int32_t) {
        shown = shown || ListEditor::findForList(&nested) != nullptr;
    });
    return shown;
}

// The timer runs on while some editor shows a value table; the last one closed stops it.
void refreshAll() {
    bool shown = false;
    for (NwPlcemu* coupling : PlcemuCouplings::active()) {
        Table* table = coupling->valueTableIfAny();
        if (!table || !isShown(*table))
            continue;
        // Set before the refresh, so that a shown table whose values stand still keeps the timer
        // going.
        shown = true;
        if (!PlcemuValueView::refresh(*table, *coupling))
            continue;
        ListEditor::postRefresh(*table);
        table->visitNestedLists(
            [](List& nested, std::int32_t, std::int32_t) { ListEditor::postRefresh(nested); });
    }
    // Started after the work, so the 250 ms are a pause between two rounds and a slow round cannot
    // pile up further ones.
    if (shown)
        timer().start(PlcemuValueView::refreshMilliseconds);
}

} // namespace

Table* PlcemuValueView::create(NwPlcemu& coupling) {
    Table* table = Table::createEmpty();
    table->setName("Items");
    table->setOwner(&coupling);
    layOut(*table, 1);
    table->setColumnDataType(1, ldtTable);
    table->setColumnWidth(1, 11);
    Value cell;
    cell.setString(title("Group Name", "Gruppenname"));
    // Row 0 holds the headings; the data rows start at 1.
    table->setCell(1, 0, cell, false);
    for (std::size_t g = 0; g < coupling.usedGroupCount(); ++g) {
        const PlcemuGroup& group = *coupling.groups()[g];
        ListVar* holder = ListVar::withNewList(ldtTable, group.name.getText());
        // The cast relies on a list made with ldtTable being a Table.
        auto& nested = static_cast<Table&>(*holder->list());
        nested.setName(group.name.getText());
        layOut(nested, 2);
        nested.setColumnDataType(1, ldtString);
        nested.setColumnWidth(1, 18);
        nested.setColumnDataType(2, ldtString);
        nested.setColumnWidth(2, 12);
        nested.format()->setColumnJustification(2, 2);
        cell.setString(title("Alias", "Alias"));
        nested.setCell(1, 0, cell, false);
        cell.setString(title("Value", "Wert"));
        nested.setCell(2, 0, cell, false);
        std::int32_t row = 0;
        for (const auto& item : group.items) {
            ++row;
            cell.setString(item->alias.getText());
            nested.setCell(1, row, cell, false);
            // Values start out empty, which differs from every text that refresh writes, so the
            // first refresh fills each value cell of a supported type.
            cell.setString("");
            nested.setCell(2, row, cell, false);
        }
        cell.setOwnedObject(Value::kindListVar, holder, true);
        table->setCell(1, static_cast<std::int32_t>(g + 1), cell, false);
    }
    return table;
}

// The raw 64 bits are read according to the item's type. Small signed types are taken from the low
// 32 bits and must already be sign-extended there: 0xFFFFFFFF gives -1, while 0xFF gives 255 even
// for typeInt8.
std::string PlcemuValueView::valueText(const PlcemuItem& item) {
    char text[40];
    const std::uint64_t raw = item.value;
    switch (item.dataType) {
    case PlcemuItem::typeBoolean:
        return raw != 0 ? "true" : "false";
    case PlcemuItem::typeInt8:
    case PlcemuItem::typeInt16:
    case PlcemuItem::typeInt32:
        std::snprintf(text, sizeof text, "%" PRId32, static_cast<std::int32_t>(raw));
        break;
    case PlcemuItem::typeInt64:
        std::snprintf(text, sizeof text, "%" PRId64, static_cast<std::int64_t>(raw));
        break;
    case PlcemuItem::typeUInt8:
    case PlcemuItem::typeUInt16:
    case PlcemuItem::typeUInt32:
        std::snprintf(text, sizeof text, "%" PRIu32, static_cast<std::uint32_t>(raw));
        break;
    case PlcemuItem::typeUInt64:
        std::snprintf(text, sizeof text, "%" PRIu64, raw);
        break;
    case PlcemuItem::typeReal32:
        // The low 32 bits are the float's bit pattern, not a number to convert: 0x3FC00000 gives
        // 1.5.
        std::snprintf(text, sizeof text, "%.6g",
                      static_cast<double>(std::bit_cast<float>(static_cast<std::uint32_t>(raw))));
        break;
    case PlcemuItem::typeReal64:
        std::snprintf(text, sizeof text, "%.15g", std::bit_cast<double>(raw));
        break;
    default:
        return {};
    }
    return text;
}

// Compares texts, not raw values, so a change beyond the printed digits does not count: a 32-bit
// real going from 1 to 1.0000001 stays "1" and its cell is not touched.
bool PlcemuValueView::refresh(Table& table, const NwPlcemu& coupling) {
    bool changed = false;
    Value cell;
    for (std::size_t g = 0; g < coupling.usedGroupCount(); ++g) {
        table.getCell(1, static_cast<std::int32_t>(g + 1), cell);
        List* nested = cell.getList();
        if (!nested || nested->columnCount() < 2)
            continue;
        std::int32_t row = 0;
        for (const auto& item : coupling.groups()[g]->items) {
            ++row;
            const std::string text = valueText(*item);
            // An empty text marks a type that is not shown; its cell keeps what it has.
            if (text.empty())
                continue;
            nested->getCell(2, row, cell);
            // This pointer may refer to the text inside cell, so the comparison has to come before
            // cell is given the new text. An empty cell yields a zero character, which matches
            // neither 't' nor 'f'.
            const char* shown = cell.getKind() == Value::kindString ? cell.getString() : "";
            const bool boolean = item->dataType == PlcemuItem::typeBoolean;
            // A Boolean is rewritten only when its first letter changes.
            if (boolean ? shown[0] == text[0] : text == shown)
                continue;
            cell.setString(text.c_str());
            nested->setCell(2, row, cell, false);
            // The colour follows the text only when the text is rewritten, so a Boolean cell has
            // no colour from here until its first value is written.
            if (boolean) {
                FormatChange change;
                change.mask = FormatChange::cellFieldColour;
                change.columnNumber = 2;
                change.rowNumber = row;
                change.levels[FormatChange::cell].fieldColour =
                    text[0] == 't' ? trueColour : falseColour;
                nested->applyFormatChange(change);
            }
            changed = true;
        }
    }
    return changed;
}

void PlcemuValueView::startRefreshing() {
    timer().start(refreshMilliseconds);
}
