// The configuration of a PLC emulator coupling as a group table: one row per group with its
// items in a nested table; written by getItems, taken by setItems, which rebuilds the index of
// group names and aliases.
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/comm/NwPlcemu.h"
#include "KorvantCore/lists/FormatChange.h"
#include "KorvantCore/lists/ListCellTexts.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/lists/ListVar.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/lists/TableColumnSpec.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/objects/TolvaneObject.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/tableedit/ListEditor.h"
#include "KorvantCore/util/Console.h"

#include <algorithm>
#include <cctype>
#include <span>

namespace {

using Value = TransientObject;

using Column = TableColumnSpec::Row;

// Each row gives number, data type, width and the German and English title. setItems checks a
// table against this layout, and getItems creates it.
constexpr Column groupColumns[] = {{1, ldtTable, 11, "Gruppenname", "Group Name"},
                                   {2, ldtString, 11, "Signaltyp", "Signal Type"},
                                   {3, ldtInteger, 11, "Intervall [ms]", "Interval [ms]"}};

// The Signal Type cells offer the three directions in a choice box.
constexpr const char* signalChoices = "PLC In;PLC Out;PLC In/Out";

// Red takes the lowest byte: rgb(255, 143, 0) is 255 + 143 * 256 = 36863, or 0x008FFF.
constexpr std::uint32_t rgb(std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
    return red | green << 8 | blue << 16;
}
constexpr std::uint32_t typeColour = rgb(220, 220, 220);
constexpr std::uint32_t white = rgb(255, 255, 255);

void colourCell(Table& table, std::int32_t column, std::int32_t row, std::uint32_t colour) {
    FormatChange change;
    // The mask limits the change to the field colour; the other format properties of the cell stay
    // as they are.
    change.mask = FormatChange::cellFieldColour;
    change.columnNumber = column;
    change.rowNumber = row;
    change.levels[FormatChange::cell].fieldColour = colour;
    table.applyFormatChange(change);
}

// Gives a table the columns described. The parts are made its own first, because the lines after
// that change format and contents in place.
void formatColumns(Table& table, std::span<const Column> columns) {
    table.makeOwn(List::formatPart);
    table.makeOwn(List::contentsPart);
    table.format()->setFlags(table.format()->flags() | ListFormat::columnIndexFlag);
    // Changes the number of columns and keeps the number of rows.
    table.setDimensions(static_cast<std::int32_t>(columns.size()), table.format()->maxRow());
    TableColumnSpec(&table, columns).apply();
}

// A nested table of the group table, named by the group, in a variable that the group table's
// cell takes over.
ListVar* newItemTable(const char* name, bool addresses) {
    // The attribute column gives up some width when the two address columns are added.
    const std::int16_t attributeWidth = addresses ? 20 : 24;
    const Column itemColumns[] = {{1, ldtString, 17, "Bezeichner", "Identifier"},
                                  {2, ldtString, 10, "Datentyp", "Data Type"},
                                  {3, ldtString, 15, "Alias", "Alias"},
                                  {4, ldtString, attributeWidth, "Attribut im Simulationsmodell",
                                   "Simulation Model Attribute"},
                                  {5, ldtString, 8, "Bereich", "Area"},
                                  {6, ldtString, 8, "Adresse", "Address"}};
    // The caller owns the holder until it hands it to a cell with setOwnedObject.
    ListVar* holder = ListVar::withNewList(ldtTable, name);
    auto& nested = static_cast<Table&>(*holder->list());
    nested.setName(name);
    // Without addresses the span ends after the first four columns, so Area and Address are not
    // created.
    formatColumns(nested, std::span(itemColumns, addresses ? 6 : 4));
    nested.format()->setColumnFieldColor(2, typeColour);
    return holder;
}

// The marks of the last connection: a changed type yellow, a failed read red, a type the
// emulator reported but the coupling does not know orange.
void colourItemCells(Table& table, std::int32_t row, const PlcemuItem& item) {
    // Tested before the marks, so an unsupported type shows orange whatever mark the item carries.
    if (item.dataType == PlcemuItem::typeUnsupported) {
        colourCell(table, 2, row, rgb(255, 143, 0));
        colourCell(table, 3, row, rgb(255, 0, 0));
    } else if (item.mark == PlcemuItem::markTypeChanged) {
        colourCell(table, 2, row, rgb(255, 255, 0));
        // Takes back the red that a failed read of an earlier connection may have left in a table
        // that is being refreshed.
        colourCell(table, 3, row, white);
    } else if (item.mark == PlcemuItem::markReadingFailed) {
        colourCell(table, 3, row, rgb(255, 0, 0));
    }
}

// Bytes from 0x80 on belong to multi-byte UTF-8 characters and count as letters, so an alias may
// begin with an umlaut. The argument is unsigned because std::isalpha is undefined for negative
// values other than EOF.
bool isIdentifierStart(unsigned char c) {
    return std::isalpha(c) || c == '_' || c >= 0x80;
}

// Accepts letters, digits and underscores with no digit in front: \"Motor_1\" passes, \"1Motor\"
// and \"Motor.1\" do not. An empty alias is refused as well.
bool isLegalAlias(const std::string& alias) {
    if (alias.empty() || !isIdentifierStart(static_cast<unsigned char>(alias[0])))
        return false;
    return std::all_of(alias.begin(), alias.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return isIdentifierStart(u) || std::isdigit(u);
    });
}

bool equalsIgnoringCase(const std::string& a, const std::string& b) {
    // The sizes are compared first, since std::equal is given no end for the second text and would
    // read past a shorter one.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::string inGroup(const PlcemuGroup& group, const std::string& report) {
    return "Error in group '" + std::string(group.name.getText()) + "': " + report;
}

} // namespace

// Searches the members of the coupling, then those of NwObj, then those of TolvaneObject. The kind
// 3 stands for a name found in none of them.
bool NwPlcemu::occludesMember(const ZYQ_TableStringEntry* name) const {
    return members.memberKindOr(name, [&] {
        return NwObj::members.memberKindOr(name,
                                           [&] { return TolvaneObject::members.memberKind(name); });
    }) != 3;
}

// Establishes the rule that the first usedGroups_ groups have items and the rest have none. The
// order within both parts is kept: A, an empty B and C become A, C, B with usedGroups_ at 2.
void NwPlcemu::moveEmptyGroupsBack() {
    std::stable_partition(groups_.begin(), groups_.end(),
                          [](const auto& group) { return !group->items.empty(); });
    usedGroups_ = static_cast<std::size_t>(std::count_if(
        groups_.begin(), groups_.end(), [](const auto& group) { return !group->items.empty(); }));
}

// Fills index_ in two passes, group names first and then aliases, so that a group name takes
// precedence over an equal alias. An entry has either its group or its item set. Without a result
// the index is built the same way, but silently.
void NwPlcemu::buildIndex(TransientObject* result) {
    index_.clear();
    moveEmptyGroupsBack();
    const auto error = [&](const std::string& text) {
        if (result)
            result->setError(text.c_str());
    };
    const auto warnOcclusion = [&](const ZYQ_TableStringEntry* name) {
        if (!result || !occludesMember(name))
            return;
        const std::string text = messageWith(
            "The item or group name '%' occludes the build-in attribute or method with the same "
            "name.",
            name->getText());
        // A warning goes into the result while that is still empty, so it does not replace an
        // error or an earlier warning. The console receives each one.
        if (result->getKind() == Value::kindVoid)
            result->setString(text.c_str());
        consoleWriteLine(text.c_str(), consoleDebug);
    };
    // Running backwards lets the last of several groups with the same name keep it; the earlier
    // ones are reported and get no entry.
    for (std::size_t g = usedGroups_; g-- > 0;) {
        PlcemuGroup& group = *groups_[g];
        const ZYQ_TableStringEntry* name = group.name.getEntry();
        if (index_.contains(name)) {
            error(messageWith("The group name '%' occurs more than once.", name->getText()));
            continue;
        }
        warnOcclusion(name);
        index_[name] = {&group, nullptr};
    }
    // Collects aliases met more than once. They stay in the index until the pass is over and are
    // then removed, so an ambiguous alias leads to no item instead of to an arbitrary one.
    std::vector<const ZYQ_TableStringEntry*> ambiguous;
    std::unordered_map<const ZYQ_TableStringEntry*, PlcemuGroup*> groupOfAlias;
    for (std::size_t g = 0; g < usedGroups_; ++g) {
        PlcemuGroup& group = *groups_[g];
        for (const auto& item : group.items) {
            const ZYQ_TableStringEntry* alias = item->alias.getEntry();
            const auto found = index_.find(alias);
            // The name belongs to a group; the alias gets no entry, and this is not reported.
            if (found != index_.end() && found->second.group)
                continue;
            if (found != index_.end() || groupOfAlias.contains(alias)) {
                // Repetition within one group is an error. The same alias in two groups is
                // permitted and merely loses its entry.
                if (groupOfAlias[alias] == &group)
                    error("The item alias '" + std::string(alias->getText()) +
                          "' occurs more than once in the group '" + group.name.getText() + "'.");
                ambiguous.push_back(alias);
                continue;
            }
            warnOcclusion(alias);
            index_[alias] = {nullptr, item.get()};
            groupOfAlias[alias] = &group;
        }
    }
    // An alias that occurred three times is listed twice, so it may already be gone when its
    // second turn comes.
    for (const ZYQ_TableStringEntry* alias : ambiguous)
        if (const auto found = index_.find(alias); found != index_.end() && found->second.item)
            index_.erase(found);
}

// Takes over the table as the configuration and returns the number of groups that have items.
// Existing group and item objects are reused by position, not by name. Unusable names are reported
// in the result without stopping the rest.
std::int32_t NwPlcemu::setItems(Table& table, TransientObject& result) {
    // Items of a connected coupling carry addresses and bindings that a change here would leave
    // pointing to the wrong tags.
    if (instance_) {
        result.setError("Cannot change the configuration while a connection is established.");
        return static_cast<std::int32_t>(usedGroups_);
    }
    if (TableColumnSpec(&table, groupColumns).reportTypeMismatch(result))
        return static_cast<std::int32_t>(usedGroups_);
    const std::int32_t rows = table.lastUsedRow();
    // Surplus groups are destroyed; added places are null until a row fills them.
    groups_.resize(static_cast<std::size_t>(std::max(rows, 0)));
    std::size_t next = 0;
    for (std::int32_t row = 1; row <= rows; ++row) {
        Value cell;
        table.getCell(1, row, cell);
        List* nested = cell.getList();
        // Such a row is passed over without using up a place, so the groups after it move up.
        if (!nested || !nested->isKindOf(Table::Class()))
            continue;
        auto& slot = groups_[next++];
        if (!slot)
            slot = std::make_unique<PlcemuGroup>(*this);
        PlcemuGroup& group = *slot;
        Value signal;
        table.getCell(2, row, signal);
        if (signal.getKind() == Value::kindString) {
            // The direction is told by the length of the text alone: \"PLC In\" has 6 characters,
            // \"PLC Out\" 7 and \"PLC In/Out\" 10.
            const std::size_t length = std::strlen(signal.getString());
            group.direction = length <= 6   ? PlcemuGroup::plcIn
                              : length == 7 ? PlcemuGroup::plcOut
                                            : PlcemuGroup::plcInOut;
        } else {
            group.direction = PlcemuGroup::plcInOut;
        }
        Value interval;
        table.getCell(3, row, interval);
        // Zero, negative numbers and cells that hold no integer all become 0.
        group.interval = interval.getKind() == Value::kindInteger && interval.getInteger() > 0
                             ? static_cast<std::uint32_t>(interval.getInteger())
                             : 0;
        group.name.assign(nested->name() ? nested->name() : "");
        const std::int32_t itemRows = nested->lastUsedRow();
        group.items.resize(static_cast<std::size_t>(std::max(itemRows, 0)));
        std::size_t kept = 0;
        for (std::int32_t k = 1; k <= itemRows; ++k) {
            std::string identifier = ListCellTexts::stringText(*nested, 1, k);
            // For a text of nothing but blanks the search returns npos, and the whole text is
            // erased; the row then counts as empty.
            identifier.erase(0, identifier.find_first_not_of(' '));
            if (identifier.empty())
                continue;
            auto& record = group.items[kept++];
            // Remembered because a new item may have an empty alias without an error, whereas
            // clearing the alias of an existing item is refused.
            const bool fresh = !record;
            if (fresh)
                record = std::make_unique<PlcemuItem>();
            PlcemuItem& item = *record;
            item.direction = group.direction;
            // Safe after the test for emptiness: at least one character other than a blank exists.
            // \"  Motor \" ends up as \"Motor\".
            identifier.erase(identifier.find_last_not_of(' ') + 1);
            std::u16string wide = BaseDLL::toUnicodeString(identifier.c_str());
            if (wide != item.identifier) {
                // An overlong identifier is cut and reported, but the item is kept.
                if (wide.size() > PlcemuItem::maxIdentifier) {
                    wide.resize(PlcemuItem::maxIdentifier);
                    result.setError(
                        inGroup(group, "Illegal identifier \"" + identifier + "\".").c_str());
                }
                item.identifier = wide;
            }
            const std::string alias = ListCellTexts::stringText(*nested, 3, k);
            // A change of case alone is ignored, so the alias keeps its old spelling. An illegal
            // alias also leaves the old one in place.
            if (!equalsIgnoringCase(alias, item.alias.getText())) {
                if (isLegalAlias(alias))
                    item.alias.assign(alias.c_str());
                else if (!(fresh && alias.empty()))
                    result.setError(
                        inGroup(group, "Illegal identifier \"" + alias + "\".").c_str());
            }
            item.modelAttribute = ListCellTexts::stringText(*nested, 4, k);
            // The place among the kept items, counted from 1. It is needed because connecting
            // sorts the items by area, while the tables show them by row. Places beyond 65535 do
            // not fit and are stored as 0, meaning no fixed row.
            item.row = kept < 65536 ? static_cast<std::uint16_t>(kept) : 0;
        }
        // Removes reused items for which the table had no row left.
        group.items.resize(kept);
    }
    groups_.resize(next);
    // Must follow the resizing: index_ holds plain pointers to groups and items, some of which may
    // just have been destroyed. It also sets usedGroups_ for the return value.
    buildIndex(&result);
    return static_cast<std::int32_t>(usedGroups_);
}

// Turns a tag name into a legal-looking alias by replacing ASCII punctuation and blanks:
// \"DB1.Motor[3]\" becomes \"DB1_Motor_3_\". UTF-8 bytes from 0x80 on stay.
std::string NwPlcemu::aliasOfTag(const std::string& name) {
    std::string alias = name;
    for (char& c : alias) {
        const auto u = static_cast<unsigned char>(c);
        if (!std::isalnum(u) && c != '_' && u < 0x80)
            c = '_';
    }
    return alias;
}

// Appends the tags of the instance to the table, one group row per pass. It needs an established
// connection, as instance_ is used without a test. The configuration itself does not change until
// the table is given to setItems.
void NwPlcemu::importItems(Table& table, bool addresses) {
    struct Pass {
        const char* group;
        std::int32_t area; // 0: every tag
        // Null leaves the Signal Type cell of the new row unwritten.
        const char* signal;
    };
    struct AreaSet {
        std::uint32_t bits;
        std::vector<Pass> passes;
    };
    // The first set is fetched once and split by area into inputs and outputs; the other sets make
    // one group each. Together the bits are the 15 that connect requests.
    const AreaSet sets[] = {{1, {{"I", 1, "PLC In"}, {"O", 3, "PLC Out"}}},
                            {2, {{"M", 0, nullptr}}},
                            {4, {{"CT", 0, nullptr}}},
                            {8, {{"DB", 0, nullptr}}}};
    // Lets the message about a restricted list appear in a box once; further ones go to the
    // console.
    bool shown = false;
    std::vector<PlcemuTagInfo> tags(1200);
    Value cell;
    for (const AreaSet& set : sets) {
        const std::int32_t code = instance_->updateTagList(set.bits, false);
        if (code == PlcemuApi::codeNotEnoughMemory) {
            reportTagListRestricted(set.bits, !shown);
            shown = true;
        } else if (code < 0) {
            // An area that cannot be fetched is left out, and the remaining ones are still
            // imported.
            continue;
        }
        const std::uint32_t count = instance_->tagCount();
        // The buffer is shared by the sets and just grows, so entries beyond filled may stem from
        // an earlier set and must not be read.
        if (tags.size() < count)
            tags.resize(count);
        std::uint32_t filled = 0;
        if (count == 0 || instance_->tagInfos(count, tags.data(), &filled) < 0 || filled == 0)
            continue;
        filled = std::min(filled, count);
        for (const Pass& pass : set.passes) {
            // Existing rows are kept. A pass without a matching tag still adds its row, with an
            // empty nested table.
            const std::int32_t row = table.lastUsedRow() + 1;
            ListVar* holder = newItemTable(pass.group, addresses);
            auto& nested = static_cast<Table&>(*holder->list());
            std::int32_t taken = 0;
            for (std::uint32_t t = 0; t < filled; ++t) {
                PlcemuTagInfo& tag = tags[t];
                tag.name[std::size(tag.name) - 1] = 0;
                // The area is compared in passes that name one; an area of 0 accepts each tag of
                // the set.
                if (tag.hidden != 0 || (pass.area != 0 && tag.area != pass.area))
                    continue;
                const std::uint8_t type = PlcemuItem::typeOfTag(tag);
                if (type == PlcemuItem::typeUnsupported)
                    continue;
                // Counts accepted tags, so skipped ones leave no gaps in the nested table.
                ++taken;
                const std::string name = BaseDLL::toUtf8String(tag.name);
                cell.setString(name.c_str());
                nested.setCell(1, taken, cell, false);
                // For display: setItems does not read this column, and the type is determined anew
                // on connecting.
                cell.setString(PlcemuItem::typeName(type));
                nested.setCell(2, taken, cell, false);
                cell.setString(aliasOfTag(name).c_str());
                nested.setCell(3, taken, cell, false);
            }
            // Hands the holder to the cell; the nested table must be complete by now as far as
            // this function is concerned.
            cell.setOwnedObject(Value::kindListVar, holder, true);
            table.setCell(1, row, cell, false);
            if (pass.signal) {
                cell.setString(pass.signal);
                table.setCell(2, row, cell, false);
            }
        }
    }
    // One notification after the last cell covers the whole import.
    table.notifyChanged(-1, -1, List::cellWriteKinds);
}

// Writes the types found on connecting into the items table, if there is one, without touching
// names or aliases. Each group and item is first compared with its row, since the table may have
// been edited meanwhile.
void NwPlcemu::refreshItemTypes() {
    if (!itemsTable_)
        return;
    Table& table = *itemsTable_;
    Value cell;
    for (std::size_t g = usedGroups_; g-- > 0;) {
        const PlcemuGroup& group = *groups_[g];
        table.getCell(1, static_cast<std::int32_t>(g + 1), cell);
        List* nested = cell.getList();
        // The table no longer follows the configuration from here on.
        if (!nested || !nested->isKindOf(Table::Class()) ||
            !equalsIgnoringCase(nested->name() ? nested->name() : "", group.name.getText()))
            return;
        auto& items = static_cast<Table&>(*nested);
        std::int32_t last = items.lastUsedRow();
        for (const auto& item : group.items) {
            const std::int32_t row = item->row != 0 ? item->row : ++last;
            // The rows no longer match from this item on. The rest of the group is left alone, but
            // the cells written so far are still announced below.
            if (!equalsIgnoringCase(ListCellTexts::stringText(items, 3, row),
                                    item->alias.getText()))
                break;
            // An item that was not found keeps the type text that the table already shows.
            if (item->dataType == PlcemuItem::typeUnknown)
                continue;
            const char* name = PlcemuItem::typeName(item->dataType);
            // A type without a name has a null text, which is replaced here.
            cell.setString(name ? name : "(Unrecognized data type)");
            items.setCell(2, row, cell, false);
            colourItemCells(items, row, *item);
        }
        items.notifyChanged(-1, -1, List::cellWriteKinds);
        ListEditor::postRefresh(items);
    }
}

// Writes the configuration, empty groups included, into the table in the form that setItems reads.
// Showing it has a side effect: the marks for changed types are used up.
void NwPlcemu::getItems(Table& table, bool addresses) {
    // A table of another layout is reformatted, after asking when it holds data.
    TableColumnSpec layout(&table, groupColumns, true);
    if (layout.hasTypeMismatch()) {
        // If the layout is not applied, the table stays as it is and nothing is written.
        if (!layout.applyIfNeeded(1))
            return;
        formatColumns(table, groupColumns);
    }
    table.setColumnFormatString(2, signalChoices);
    // After this point the old rows are gone, so it must come after the decision about the layout.
    table.deleteContents();
    // Indexed by the area number of an item; numbers from 7 on are caught where the text is used
    // and give an empty cell.
    static constexpr const char* areaNames[] = {"",        "Input", "Marker",   "Output",
                                                "Counter", "Timer", "DataBlock"};
    Value cell;
    std::int32_t row = 0;
    for (const auto& group : groups_) {
        ++row;
        ListVar* holder = newItemTable(group->name.getText(), addresses);
        auto& nested = static_cast<Table&>(*holder->list());
        std::int32_t next = 0;
        for (const auto& item : group->items) {
            // Items may be stored by area, so each returns to its own row: rows 3 and 1 are
            // written in that order. An item without a row goes below the lowest row used so far.
            const std::int32_t at = item->row != 0 ? item->row : next + 1;
            next = std::max(next, at);
            cell.setString(BaseDLL::toUtf8String(item->identifier.c_str()).c_str());
            nested.setCell(1, at, cell, false);
            if (item->dataType != PlcemuItem::typeUnknown) {
                const char* name = PlcemuItem::typeName(item->dataType);
                cell.setString(name ? name : "(Unrecognized data type)");
                nested.setCell(2, at, cell, false);
            }
            colourItemCells(nested, at, *item);
            // The yellow colour appears in one listing and is then forgotten, while the mark of a
            // failed read remains.
            if (item->mark == PlcemuItem::markTypeChanged)
                item->mark = PlcemuItem::markNone;
            cell.setString(item->alias.getText());
            nested.setCell(3, at, cell, false);
            if (!item->modelAttribute.empty()) {
                cell.setString(item->modelAttribute.c_str());
                nested.setCell(4, at, cell, false);
            }
            if (addresses) {
                cell.setString(item->area < 7 ? areaNames[item->area] : "");
                nested.setCell(5, at, cell, false);
                // Areas 1 to 3 are the ones read by offset, so the others get no address. A
                // Boolean adds its bit: offset 12 and bit 3 give \"12:3\".
                if (item->area >= 1 && item->area <= 3) {
                    std::string address = std::to_string(item->offset);
                    if (item->dataType == PlcemuItem::typeBoolean)
                        address += ":" + std::to_string(item->bit);
                    cell.setString(address.c_str());
                    nested.setCell(6, at, cell, false);
                }
            }
        }
        // From here on the cell owns the nested table, and the reference nested is not used again.
        cell.setOwnedObject(Value::kindListVar, holder, true);
        table.setCell(1, row, cell, false);
        cell.setString(PlcemuGroup::directionName(group->direction));
        table.setCell(2, row, cell, false);
        cell.setInteger(static_cast<std::int32_t>(group->interval));
        table.setCell(3, row, cell, false);
    }
    table.notifyChanged(-1, -1, List::cellWriteKinds);
}
