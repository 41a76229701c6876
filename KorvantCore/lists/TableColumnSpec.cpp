/*
 * Applies a column layout, given as rows of type, width and names, to a list and checks an
 * existing list against it. A check compares the type a column has now with the required type and
 * the accepted extras. Formatting asks the user first if wanted, then deletes contents if the mode
 * says so, and only then sets types, widths and names. The rows are held as a span, so their
 * storage must outlive this object.
 */
#include "KorvantCore/lists/TableColumnSpec.h"

#include "KorvantCore/lists/CellFormat.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/registry/MemberRow.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/MsgArg.h"

#include <string>

namespace {

struct TypeWidth {
    std::uint8_t dataType;
    std::int16_t width;
};

// clang-format off
constexpr TypeWidth defaultWidths[] = {
    {ldtNone, 8}, {ldtBoolean, 6}, {ldtInteger, 6}, {ldtReal, 8}, {ldtString, 8},
    {ldtObject, 8}, {ldtTable, 6}, {ldtList, 6}, {ldtStack, 6}, {ldtQueue, 6}, {ldtTime, 12},
    {ldtDate, 8}, {ldtMoney, 8}, {ldtLength, 8}, {ldtWeight, 8}, {ldtTrigger, 8},
    {ldtDateTime, 16}, {ldtSpeed, 8}, {ldtAcceleration, 8}, {ldtSequence, 8},
};
// clang-format on

constexpr std::int16_t otherWidth = 8;

} // namespace

TableColumnSpec::TableColumnSpec(List* list, std::span<const Row> rows, bool askBeforeReformat)
    : list_(list), rows_(rows), askBeforeReformat_(askBeforeReformat) {}

std::int16_t TableColumnSpec::defaultWidth(std::uint8_t dataType) {
    for (const TypeWidth& entry : defaultWidths)
        if (entry.dataType == dataType)
            return entry.width;
    return otherWidth;
}

// A negative column stands for the list's single entry type; otherwise the type is read at row 1,
// the first data row.
std::uint8_t TableColumnSpec::currentType(const Row& row) const {
    if (row.column < 0)
        return list_->dataType();
    return list_->cellFormatType(row.column, 1);
}

bool TableColumnSpec::columnTypeAccepted(std::size_t index) const {
    const Row& row = rows_[index];
    std::uint8_t type = currentType(row);
    if (type == row.dataType)
        return true;
    // Zero entries are unused places of the array and are skipped, so they cannot match a column
    // whose type code is 0.
    for (std::uint8_t accepted : row.accepted)
        if (accepted != 0 && accepted == type)
            return true;
    return false;
}

bool TableColumnSpec::hasTypeMismatch() const {
    for (std::size_t index = 0; index < rows_.size(); ++index)
        if (!columnTypeAccepted(index))
            return true;
    return false;
}

bool TableColumnSpec::reportTypeMismatch(TransientObject& result) const {
    for (std::size_t index = 0; index < rows_.size(); ++index) {
        if (columnTypeAccepted(index))
            continue;
        const Row& row = rows_[index];
        std::string expected = List::dataTypeName(row.dataType);
        // Accepted types follow the required one, as in "A/B/C" for a row with two extras.
        for (std::uint8_t accepted : row.accepted)
            if (accepted != 0)
                expected += std::string("/") + List::dataTypeName(accepted);
        result.setErrorIdArgs3(wrongColumnTypeMessage, MsgArg::fromInt(row.column),
                               MsgArg::fromString(List::dataTypeName(currentType(row))),
                               MsgArg::fromString(expected.c_str()));
        return true;
    }
    return false;
}

bool TableColumnSpec::applyIfNeeded(int mode) {
    // Mode 2 formats even when the types fit; other modes stop here unless a column mismatches.
    if (!list_ || (mode != 2 && !hasTypeMismatch()))
        return false;
    // The question comes before any deletion, so a refusal leaves the list as it was.
    if (askBeforeReformat_ && !list_->confirmReformat())
        return false;
    if (mode == 1 || mode == 2)
        list_->deleteContents();
    apply();
    return true;
}

void TableColumnSpec::apply() {
    const bool german = modelLanguage == memberGerman;
    for (const Row& row : rows_) {
        // Such a row describes the whole list, so rows after it are not looked at.
        if (row.column < 0) {
            list_->setDataType(row.dataType);
            return;
        }
        list_->setColumnDataType(row.column, row.dataType);
        // Another negative width -w stands for w characters; this list keeps no justification.
        std::int16_t width = row.width == -1 ? defaultWidth(row.dataType)
                             : row.width < 0 ? static_cast<std::int16_t>(-row.width)
                                             : row.width;
        // For a time column -1 gives 12; -20 gives 20, and 15 stays 15.
        list_->setColumnWidth(row.column, width);
        // A column without a name in the model language keeps the caption it has in row 0.
        if (const char* name = german ? row.german : row.english) {
            TransientObject caption;
            caption.setString(name);
            list_->setCell(row.column, 0, caption, false);
        }
    }
}
