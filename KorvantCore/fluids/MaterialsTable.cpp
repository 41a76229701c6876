/*
 * Ties a fluid object to the table its path names, from column layout to material lookup. resolve
 * turns the path into a Table, and format, nameColumns and lookUp start from its answer. When a
 * table is dropped on the object, takeDroppedTable hands its path to the caller's callback and
 * lays the table out through format. At run time lookUp goes from resolve over findRow to
 * rowMaterial and reports a missing table, a missing name or a malformed row. Nothing is
 * remembered between calls, so a changed path or cell counts from the next call on.
 */
#include "KorvantCore/fluids/MaterialsTable.h"

#include "KorvantCore/fluids/FluidNetwork.h"
#include "KorvantCore/infoflow/ListNode.h"
#include "KorvantCore/infoflow/NwList2D.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/lists/TableColumnSpec.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/registry/MemberRow.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/NameCompare.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ResMessage.h"
#include "platform/ui/UiApplication.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace {

constexpr std::uint32_t fluidErrorFrame = 9679;
// The two tank messages name the tank themselves and are not wrapped.
constexpr std::uint32_t fullTankMessage = 9676;
constexpr std::uint32_t emptyTankMessage = 9684;

// The columns of a materials table: the material, its density and colour, the product amount
// and four ingredients with their amounts and units.
constexpr TableColumnSpec::Row materialColumns[] = {
    {1, ListDataType::ldtString, -1, "Material", "Material"},
    {2, ListDataType::ldtReal, -1, "Dichte [g/cm³]", "Density [g/cm³]"},
    {3, ListDataType::ldtInteger, -1, "Farbe", "Color"},
    {4, ListDataType::ldtReal, -1, "Produktmenge", "Product Amount"},
    {5, ListDataType::ldtString, -1, "Einheit", "Unit"},
    {6, ListDataType::ldtString, -1, "Zutat 1", "Ingredient 1"},
    {7, ListDataType::ldtReal, -1, "Menge", "Amount"},
    {8, ListDataType::ldtString, -1, "Einheit", "Unit"},
    {9, ListDataType::ldtString, -1, "Zutat 2", "Ingredient 2"},
    {10, ListDataType::ldtReal, -1, "Menge", "Amount"},
    {11, ListDataType::ldtString, -1, "Einheit", "Unit"},
    {12, ListDataType::ldtString, -1, "Zutat 3", "Ingredient 3"},
    {13, ListDataType::ldtReal, -1, "Menge", "Amount"},
    {14, ListDataType::ldtString, -1, "Einheit", "Unit"},
    {15, ListDataType::ldtString, -1, "Zutat 4", "Ingredient 4"},
    {16, ListDataType::ldtReal, -1, "Menge", "Amount"},
    {17, ListDataType::ldtString, -1, "Einheit", "Unit"},
};

// How the columns show their values: a colour, litres or kilograms, or a real.
struct DisplayFormat {
    std::int32_t column;
    const char* text;
};
// The column numbers here and in columnColours are those of materialColumns, and format applies
// both lists by number. A column moved there has to move in these lists too, and in the fixed
// column numbers that rowMaterial and MixerRecipe read by.
constexpr DisplayFormat displayFormats[] = {
    {3, "color"}, {5, "l;kg"}, {8, "l;kg"}, {11, "l;kg"}, {14, "l;kg"}, {17, "l;kg"},
    {2, "14.3"},  {4, "14.3"}, {7, "14.3"}, {10, "14.3"}, {13, "14.3"}, {16, "14.3"},
};

// Red goes into the lowest byte: (239, 224, 172) becomes 0xACE0EF. Each part has to lie in 0 to
// 255, since a larger one would spill into the byte of the next colour.
constexpr std::uint32_t materialsRgb(std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
    return red | (green << 8) | (blue << 16);
}

// The four ingredient groups alternate between two background colours.
struct ColumnColour {
    std::int32_t column;
    std::uint32_t colour;
};
constexpr std::uint32_t firstGroupColour = materialsRgb(239, 224, 172);
constexpr std::uint32_t secondGroupColour = materialsRgb(246, 237, 208);
constexpr ColumnColour columnColours[] = {
    {6, firstGroupColour},   {7, firstGroupColour},   {8, firstGroupColour},
    {12, firstGroupColour},  {13, firstGroupColour},  {14, firstGroupColour},
    {9, secondGroupColour},  {10, secondGroupColour}, {11, secondGroupColour},
    {15, secondGroupColour}, {16, secondGroupColour}, {17, secondGroupColour},
};

std::string pathOf(const NwObj& object) {
    return object.getPath().value_or("");
}

// An object without an event control does not count as running; a lookUp that fails for it answers
// false without a message.
bool isRunning(const NwObj& object) {
    return object.getEventCtl() != nullptr;
}

} // namespace

// The path is followed from the object's location, or from the object itself when it has none.
// droppedTablePath relies on this when it gives a bare name for a table at the same location.
Table* MaterialsTable::resolve(NwObj& object, const PathVar* path) {
    if (!path || path->isVoid())
        return nullptr;
    NwObj* named = path->resolveObject(object.location() ? object.location() : &object);
    if (!named)
        return nullptr;
    // A node whose carrier is of another type gives null as well, so callers treat it like a path
    // without a table.
    if (auto* node = dynamic_cast<ListNode*>(named))
        return dynamic_cast<Table*>(node->getCarrier());
    return nullptr;
}

void MaterialsTable::format(NwObj& object, const PathVar* path) {
    if (!path || path->isVoid())
        return;
    Table* table = resolve(object, path);
    if (!table) {
        // A path that leads to no object is passed over silently. The message is for a path that
        // does reach an object in which resolve found no table.
        if (path->resolveObject(object.location() ? object.location() : &object))
            ResMessage::loadUtf8(notATableObjectMessage).showErrorUtf8();
        return;
    }
    TableColumnSpec layout(table, materialColumns, true);
    // When no layout was applied, the display formats and colours stay as they are too, so
    // settings made by hand on a table that already fits are kept.
    if (!layout.applyIfNeeded(0))
        return;
    for (const DisplayFormat& each : displayFormats)
        table->setColumnFormatString(each.column, each.text);
    // Inside this statement layout is the table's ListFormat and hides the TableColumnSpec of the
    // same name. A table without a format gets no background colours.
    if (ListFormat* layout = table->format())
        for (const ColumnColour& each : columnColours)
            layout->setColumnFieldColor(each.column, each.colour);
}

void MaterialsTable::nameColumns(NwObj& object, const PathVar* path) {
    Table* table = resolve(object, path);
    if (!table)
        return;
    TransientObject name;
    for (const TableColumnSpec::Row& row : materialColumns) {
        name.setString(modelLanguage == Palete::germanLanguageCode ? row.german : row.english);
        // The headings go into row 0, which is why findRow begins its search at row 1.
        table->setCell(row.column, 0, name, false);
    }
}

// On false, number keeps the value it had. MixerRecipe builds on this: a density set to 1
// beforehand, or an ingredient amount of 0, stays when the cell holds no number. NaN and infinity
// are refused, so a number taken from here is finite.
bool MaterialsTable::readNumber(const TransientObject& value, double& number) {
    if (value.getKind() == TransientObject::kindInteger) {
        number = static_cast<double>(value.getInteger());
        return true;
    }
    if (value.getKind() == TransientObject::kindReal && std::isfinite(value.getNumber())) {
        number = value.getNumber();
        return true;
    }
    return false;
}

std::optional<std::string> MaterialsTable::droppedTablePath(const NwObj& object,
                                                            const std::vector<NwObj*>& dropped) {
    // Exactly one object has to be dropped; two tables dropped together give no path.
    if (dropped.size() != 1 || !dropped.front()->isKindOf(NwList2D::Class()))
        return std::nullopt;
    const NwObj& table = *dropped.front();
    return table.location() == object.location() ? std::string(table.getName())
                                                 : table.getPath().value_or("");
}

bool MaterialsTable::takeDroppedTable(NwObj& object, const std::vector<NwObj*>& dropped,
                                      const std::function<const PathVar*(const char*)>& take) {
    const std::optional<std::string> path = droppedTablePath(object, dropped);
    if (!path)
        return false;
    // take runs first, because format works on the path it returns and not on the dropped text.
    // The beep confirms the drop even when format leaves the table unchanged.
    format(object, take(path->c_str()));
    UiApplication::beep();
    return true;
}

std::string MaterialsTable::droppedTableHint(const NwObj& object,
                                             const std::vector<NwObj*>& dragged) {
    return droppedTablePath(object, dragged) ? loadResourceStringUtf8(setsTableHint)
                                             : std::string();
}

// Cells that hold no string are skipped, so a number in column 1 matches no name, and a null name
// is compared as an empty one. The answer 0 can stand for none because row 0 is the heading row.
std::int32_t MaterialsTable::findRow(const Table& table, const char* name) {
    TransientObject cell;
    for (std::int32_t row = 1; row <= table.lastUsedRow(); ++row) {
        table.getCell(1, row, cell);
        if (cell.getKind() == TransientObject::kindString && cell.getString() &&
            compareNamesNoCase(cell.getString(), name ? name : "") == 0)
            return row;
    }
    return 0;
}

bool MaterialsTable::lookUp(NwObj& object, const PathVar* path, const char* name, Material& found) {
    Table* table = resolve(object, path);
    if (!table) {
        // This branch asks modelWorksNormally itself because it builds its own message, with the
        // path text beside the object's path. The two reports further down leave that question to
        // reportFluidError.
        if (isRunning(object) && FluidNetwork::modelWorksNormally()) {
            char text[512] = {};
            if (path)
                path->copyPathText(text, sizeof text);
            const std::string where = pathOf(object);
            ResMessage::loadUtf8With2(notATableMessage, MsgArg::fromString(where.c_str()),
                                      MsgArg::fromString(text))
                .reportErrorUtf8();
        }
        return false;
    }
    if (const std::int32_t row = findRow(*table, name)) {
        if (rowMaterial(*table, row, found))
            return true;
        if (isRunning(object))
            reportFluidError(object, tableFormatMessage);
        return false;
    }
    if (isRunning(object))
        reportFluidError(object, materialMissingMessage);
    return false;
}

bool MaterialsTable::rowMaterial(const Table& table, std::int32_t row, Material& found) {
    double color = 0;
    TransientObject colorCell;
    TransientObject cell;
    table.getCell(3, row, colorCell);
    table.getCell(2, row, cell);
    // The range is tested before the cast below, since converting a double outside the int32 range
    // is undefined in C++. Within it 255.9 becomes 255 and -1 becomes 0xFFFFFFFF. The density is
    // read before the range test, so a false answer can leave found.density changed; use found
    // after true alone.
    const bool numbers = readNumber(colorCell, color) && readNumber(cell, found.density) &&
                         color >= std::numeric_limits<std::int32_t>::min() &&
                         color <= std::numeric_limits<std::int32_t>::max();
    if (!numbers)
        return false;
    // A real colour is cut to its whole part.
    found.color = static_cast<std::uint32_t>(static_cast<std::int32_t>(color));
    return true;
}

void reportFluidError(NwObj& object, std::uint32_t text) {
    if (!FluidNetwork::modelWorksNormally())
        return;
    const std::string where = pathOf(object);
    if (text == fullTankMessage || text == emptyTankMessage) {
        ResMessage::loadUtf8With1(text, MsgArg::fromString(where.c_str())).reportErrorUtf8();
        return;
    }
    // The error text is formatted on its own, then set into the frame behind the path. Both are
    // held in named strings so that the pointers given to MsgArg stay valid until the report is
    // made.
    const std::string inner = ResMessage::loadUtf8(text).formatUtf8();
    ResMessage::loadUtf8With2(fluidErrorFrame, MsgArg::fromString(where.c_str()),
                              MsgArg::fromString(inner.c_str()))
        .reportErrorUtf8();
}
