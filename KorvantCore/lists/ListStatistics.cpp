// Statistics tables: the layouts of the statistics kinds, the cell setters of their rows, and
// the list's side of its grid dialog closing (which ends a shared statistics table).
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/elements/SharedStatisticsTables.h"
#include "KorvantCore/lists/FormatChange.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/lists/StatisticsColumns.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/registry/MemberRow.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/StringTable.h"

namespace {

// Kinds 2 and 4 show columns whose own numbers lie far to the right; statisticsColumn moves them
// down. The other kinds use the column numbers as they are.
constexpr int productKind = 2;
constexpr int drivingKind = 4;
constexpr int lastKind = 8;

struct KindLayout {
    std::uint32_t title;
    const StatisticsColumn* groups[3];
};

// Kinds 1 to 8; kind 0 is taken as 1 before.
const KindLayout& layoutOf(int kind) {
    using namespace StatisticsColumns;
    // The row order is the kind order, so a row put in between would shift each later kind. A null
    // group is an unused slot. Kinds 7 and 8 share one title and one group.
    static const KindLayout layouts[] = {
        {8182, {resource, product, driving}}, {8825, {product, nullptr, nullptr}},
        {8862, {resource, nullptr, nullptr}}, {8251, {driving, nullptr, nullptr}},
        {8361, {exporter, nullptr, nullptr}}, {8122, {broker, nullptr, nullptr}},
        {9210, {type, nullptr, nullptr}},     {9210, {type, nullptr, nullptr}},
    };
    // There is no range check here: kind must already be 1 to 8. Kind 4 takes index 3, the driving
    // layout.
    return layouts[kind - 1];
}

} // namespace

// Gives back the list to fill: the shared table of the kind when no list is passed, otherwise the
// list itself, laid out if needed. A kind outside 0 to 8 gives null, so callers must check the
// result.
List* List::prepareStatisticsTable(List* list, int kind) {
    if (kind == 0)
        kind = 1;
    if (kind < 1 || kind > lastKind)
        return nullptr;
    if (!list)
        return &SharedStatisticsTables::tableFor(kind);
    // A list that already has this kind keeps its columns and title; just the parts it is about to
    // change are made its own.
    if (list->statisticsKind() == kind) {
        list->makeOwn(formatPart);
        if (list->owner_ && !list->heldInACell())
            list->makeOwn(contentsPart);
        return list;
    }
    list->formatStatisticsTable(kind);
    return list;
}

void List::formatStatisticsTable(int kind) {
    if (kind == 0)
        kind = 1;
    if (kind < 1 || kind > lastKind)
        return;
    makeOwn(formatPart);
    if (!format_)
        takeOwnDefaultFormat();
    // The kind sits in the upper four bits and the lower four stay: kind 2 turns 0x13 into 0x23.
    // It must be set before the columns are applied, because statisticsColumn places them by the
    // list's kind.
    editByte_ = static_cast<std::uint8_t>((editByte_ & 0x0F) | (kind << 4));
    if (owner_ && !heldInACell())
        makeOwn(contentsPart);
    format_->setFlags(format_->flags() | ListFormat::columnIndexFlag);
    applyStatisticsColumns(StatisticsColumns::common);
    const KindLayout& layout = layoutOf(kind);
    for (const StatisticsColumn* group : layout.groups)
        if (group)
            applyStatisticsColumns(group);
    const std::u16string* title = StringTable::find(layout.title);
    setName(title ? BaseDLL::ConvertToUtf8(title->c_str()) : nullptr);
}

// Turns a column number of the tables into the column shown. For kind 2, column 85 becomes 5 while
// columns 1 and 2 stay; column 50 would become -30 and comes back as -1, which callers take as not
// shown.
std::int32_t List::statisticsColumn(std::int32_t column) const {
    const int kind = statisticsKind();
    if (kind < 1 || kind > lastKind)
        return 0;
    std::int32_t shown = column;
    if (kind == productKind && column > 2)
        shown -= 80;
    else if (kind == drivingKind && column > 2)
        shown -= 102;
    return shown < 0 ? -1 : shown;
}

// Works through rows until one has column 0, which ends the table. The list's kind and format must
// be set before.
void List::applyStatisticsColumns(const StatisticsColumn* rows) {
    std::int32_t largest = format_->maxColumn();
    for (const StatisticsColumn* row = rows; row->column != 0; ++row) {
        const std::int32_t shown = statisticsColumn(row->column);
        if (shown < 0)
            continue;
        // The limit is raised before the header cell is written and is not lowered, so a wider
        // list keeps its width.
        if (shown > largest) {
            largest = shown;
            format_->setMaxColumn(shown);
        }
        TransientObject header;
        header.setStringShared(modelLanguage == memberGerman ? row->german : row->english);
        setCell(shown, 0, header, false);
        FormatChange change;
        change.columnNumber = shown;
        change.rowNumber = 1;
        format_->getLevels(change);
        change.mask =
            FormatChange::columnWidth | FormatChange::dataType | FormatChange::formatString;
        change.dataTypeCode = row->dataType;
        change.formatText = StatisticsColumns::formatText(row->dataType);
        change.prototypeList = nullptr;
        change.levels[FormatChange::column].width = row->width;
        applyFormatRecord(change);
    }
}

void List::setCellString(std::int32_t row, const char* text) {
    TransientObject value;
    // A null text is stored as an empty string. Column 1 lies below the shift, so no check for -1
    // is needed.
    value.setStringShared(text ? text : "");
    setCell(statisticsColumn(1), row, value, false);
}

void List::setCellInteger(std::int32_t row, std::int32_t column, std::int32_t value) {
    const std::int32_t shown = statisticsColumn(column);
    if (shown < 0)
        return;
    TransientObject cell;
    cell.setInteger(value);
    setCell(shown, row, cell, false);
}

void List::setCellReal(std::int32_t row, std::int32_t column, double value) {
    const std::int32_t shown = statisticsColumn(column);
    if (shown < 0)
        return;
    TransientObject cell;
    cell.setNumber(TransientObject::kindReal, value);
    setCell(shown, row, cell, false);
}

void List::setCellTime(std::int32_t row, double time) {
    // Column 2 is not shifted either, so this time stands in the same place in each kind.
    setCellTime(row, 2, time);
}

void List::setCellTime(std::int32_t row, std::int32_t column, double time) {
    const std::int32_t shown = statisticsColumn(column);
    if (shown < 0)
        return;
    TransientObject cell;
    cell.setTime(time);
    setCell(shown, row, cell, false);
}

// Clears the dialog flag first, so the callback already finds the dialog closed. A list marked for
// release on close goes to releaseFrom, whose result is returned and after which no member is
// touched; other lists run their close control and return false.
bool List::closeGridDialog() {
    stateFlags_ &= static_cast<std::uint8_t>(~gridDialogFlag);
    if (changeCallback_ && !(ownershipFlags_ & deferredCallbackFlag))
        changeCallback_(*this, changeCallbackData_);
    if (ownershipFlags_ & releaseOnCloseFlag)
        return releaseFrom(nullptr);
    runControl(closeControl);
    return false;
}
