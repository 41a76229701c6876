// The table editor's list format dialog: what it shows for the marked scope, and the change it
// makes of the controls.
#include "KorvantCore/lists/CellFormat.h"
#include "KorvantCore/lists/DataTypeAttributes.h"
#include "KorvantCore/lists/FormatChange.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/List2D.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/lists/List_1D.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/tableedit/FormatScope.h"
#include "KorvantCore/tableedit/FormatStringCheck.h"
#include "KorvantCore/tableedit/List1DEditor.h"
#include "KorvantCore/tableedit/ListEditor.h"
#include "KorvantCore/tableedit/ListEditorDialogs.h"
#include "KorvantCore/tableedit/ListLooseDataVisitor.h"
#include "KorvantCore/util/ResMessage.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace {

constexpr std::uint8_t readOnly = CellFormat::readOnlyPermission;
constexpr std::uint8_t writable = 1;
constexpr std::uint8_t lastTypeCode = 28;
// Where the information flow's permission sits within the format's flags: bits 4 and 5. With
// writable as 1, the stored pattern is 0x10.
constexpr std::uint8_t permissionBits = 0x30;
constexpr int permissionShift = 4;

struct TypeTitle {
    std::uint8_t code;
    const char* title;
};

constexpr TypeTitle typeTitles[] = {
    {ldtBoolean, "Boolean"}, {ldtInteger, "Integer"},   {ldtReal, "Real"},
    {ldtString, "String"},   {ldtObject, "Object"},     {ldtTable, "Table"},
    {ldtList, "List"},       {ldtStack, "Stack"},       {ldtQueue, "Queue"},
    {ldtTime, "Time"},       {ldtMoney, "Money"},       {ldtLength, "Length"},
    {ldtWeight, "Weight"},   {ldtSpeed, "Speed"},       {ldtAcceleration, "Acceleration"},
    {ldtDate, "Date"},       {ldtDateTime, "DateTime"}, {ldtSequence, "Sequence"},
};

// The mask bits of one group of a change record: the list and its columns, the rows, the cells.
struct GroupBits {
    // Which entry of the change record's levels the values go into; the masks below must name the
    // same level, or a changed value would not be the one the mask announces.
    FormatChange::Level level;
    std::uint32_t justification;
    std::uint32_t font;
    std::uint32_t fontColour;
    std::uint32_t fieldColour;
    std::uint32_t permission;
};

constexpr GroupBits columnGroup = {FormatChange::column,
                                   FormatChange::columnJustification,
                                   FormatChange::columnFont,
                                   FormatChange::columnFontColour,
                                   FormatChange::columnFieldColour,
                                   FormatChange::columnPermission};
constexpr GroupBits rowGroup = {
    FormatChange::row,           FormatChange::rowJustification, FormatChange::rowFont,
    FormatChange::rowFontColour, FormatChange::rowFieldColour,   FormatChange::rowPermission};
constexpr GroupBits cellGroup = {
    FormatChange::cell,           FormatChange::cellJustification, FormatChange::cellFont,
    FormatChange::cellFontColour, FormatChange::cellFieldColour,   FormatChange::cellPermission};

// The column index is row 0, so it changes through the row group. The row index is column 0 and
// falls to the column group, together with whole columns and the whole list.
const GroupBits& groupOf(FormatScope::Kind scope) {
    switch (scope) {
    case FormatScope::rows:
    case FormatScope::columnIndex:
        return rowGroup;
    case FormatScope::cells:
        return cellGroup;
    default:
        return columnGroup;
    }
}

// What a scope shows now.
struct ScopeAttributes {
    // Counted from 1, while the dialog's alignment control counts from 0; fillFormat and
    // applyFormat convert between the two.
    std::uint8_t justification = 1;
    std::int8_t font = 0;
    std::uint32_t fontColour = 0;
    std::uint32_t fieldColour = 0;
    std::uint8_t permission = writable;
    std::uint8_t dataType = ldtString;
    std::string formatString;
    // Borrowed from the list's format, so it must not be used once that format has been changed or
    // replaced.
    const Object* prototype = nullptr;
    std::int16_t width = 0;
    bool withTree = false;
    bool singleKey = false;
};

// Where a scope's attributes are read: its first marked column and row.
struct ScopeCell {
    std::int32_t column;
    std::int32_t row;
};

// Row 0 and column 0 are the index lines. An index scope is read at its first real entry, so the
// column index gives column 1, row 0 and the row index gives column 0, row 1. A marked block of
// rows 4 to 9 is read at column 1, row 4, and the other rows are not looked at.
ScopeCell cellOf(FormatScope::Kind scope, const CellBlock& block) {
    switch (scope) {
    case FormatScope::columns:
        return {block.column, 1};
    case FormatScope::rows:
        return {1, block.row};
    case FormatScope::columnIndex:
        return {1, 0};
    case FormatScope::rowIndex:
        return {0, 1};
    default:
        return {block.column, block.row};
    }
}

// Copies only the display settings; data type, format string, prototype, width and index flags
// keep what the caller has in out.
void takeDisplay(ScopeAttributes& out, const CellFormat& format) {
    out.justification = format.justification;
    out.font = format.font;
    out.fontColour = format.fontColour;
    out.fieldColour = format.fieldColour;
    out.permission = format.permission;
}

// Reads the present state that the dialog shows and that applyFormat compares against. The whole
// list takes the format's defaults. Rows and cells return early with display settings only, so
// their data type stays at the initial ldtString; columns and index lines go on to read type,
// format string, prototype and index flags. The list must have a format, which the callers check
// first.
ScopeAttributes attributesOf(List& list, FormatScope::Kind scope, const CellBlock& block) {
    ListFormat& format = *list.format();
    ScopeAttributes out;
    if (scope == FormatScope::wholeList) {
        out.justification = format.defaultJustification();
        out.font = format.defaultFont();
        out.fontColour = format.defaultFontColour();
        out.fieldColour = format.defaultFieldColour();
        out.permission = format.defaultPermission();
        out.dataType = format.defaultType();
        out.formatString = format.defaultFormatString() ? format.defaultFormatString() : "";
        out.prototype = format.prototype();
        out.width = format.defaultWidth();
        return out;
    }
    const ScopeCell at = cellOf(scope, block);
    CellFormat cell;
    switch (scope) {
    case FormatScope::columns:
    case FormatScope::rowIndex:
        format.getColumnFormat(cell, at.column, false);
        takeDisplay(out, cell);
        out.width = format.getColumnWidth(at.column);
        break;
    case FormatScope::rows:
        // Row 0 is the index line, so its display settings come from the cell format at column 1
        // instead of the line attributes that ordinary rows use.
        if (at.row == 0) {
            format.getCellFormatAt(cell, at.column, 0);
            takeDisplay(out, cell);
        } else {
            out.justification = static_cast<std::uint8_t>(
                list.lineAttribute(at.row, FormatChange::rowJustification, true));
            out.font =
                static_cast<std::int8_t>(list.lineAttribute(at.row, FormatChange::rowFont, true));
            out.fontColour = static_cast<std::uint32_t>(
                list.lineAttribute(at.row, FormatChange::rowFontColour, true));
            out.fieldColour = static_cast<std::uint32_t>(
                list.lineAttribute(at.row, FormatChange::rowFieldColour, true));
            out.permission = static_cast<std::uint8_t>(
                list.lineAttribute(at.row, FormatChange::rowPermission, true));
        }
        return out;
    case FormatScope::columnIndex:
        format.getCellFormatAt(cell, at.column, 0);
        takeDisplay(out, cell);
        break;
    default:
        format.getCellFormat(cell, at.column, at.row, false);
        takeDisplay(out, cell);
        return out;
    }
    // getLevels takes its position from the record's column and row numbers, so both must be set
    // before the call; the answers come back in the same record.
    FormatChange levels;
    levels.columnNumber = at.column;
    levels.rowNumber = at.row;
    format.getLevels(levels);
    out.dataType = levels.dataTypeCode;
    out.formatString = levels.formatText ? levels.formatText : "";
    out.prototype = levels.prototypeList;
    const std::uint8_t indexFlags = format.getIndexFlags();
    // The index flags hold two bits for each index line: bits 0 and 1 for the row index, bits 2
    // and 3 for the column index, tree first and single key second. Flags of 0x0C therefore mean
    // tree and single key for the column index and neither for the row index.
    const int shift = scope == FormatScope::columnIndex ? 2 : 0;
    out.withTree = indexFlags & (1 << shift);
    out.singleKey = indexFlags & (2 << shift);
    return out;
}

// False for a missing prototype and for one that is no list, so callers need no check of their own
// before the cast.
bool sharesFormats(const Object* prototype) {
    return prototype && prototype->isKindOf(List::Class()) &&
           (static_cast<const List*>(prototype)->ownershipFlags() & List::jointFormatFlag);
}

// The controls that go with a data type: the common-format box for a table-like type, else the
// format string for a type that has one; the index options for the index lines.
void showDataTypeControls(ListFormatFields& fields, FormatScope::Kind scope, std::uint8_t type,
                          const std::string& formatString, const Object* prototype) {
    fields.commonFormatShown = isListTyped(type);
    // A new format list shares its format.
    fields.commonFormat = fields.commonFormatShown && (!prototype || sharesFormats(prototype));
    // Emptied for a list type, which is described by its nested format instead; the text would
    // otherwise come back through applyFormat as that type's format string.
    fields.formatString = fields.commonFormatShown ? std::string() : formatString;
    fields.formatStringShown =
        !fields.commonFormatShown && !FormatStringCheck::formatCharacters(type).empty();
    fields.indexOptionsShown = scope == FormatScope::columnIndex || scope == FormatScope::rowIndex;
    fields.nestedListPage = fields.commonFormatShown;
    fields.nestedListTitle =
        fields.nestedListPage ? ListEditor::dataTypeTitle(type) : std::string();
}

// The format of a nested-lists prototype; null for none.
const ListFormat* prototypeFormat(const Object* prototype) {
    return prototype && prototype->isKindOf(List::Class())
               ? static_cast<const List*>(prototype)->format()
               : nullptr;
}

// An edit's number; 0 for an empty text or one that is no number.
std::int32_t numberOf(std::string_view text) {
    // Only blanks at the two ends are dropped; a tab or an inner blank still makes the text no
    // number.
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    std::int32_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text must be used up, so "12" gives 12 while "12a" gives 0. A number too large for
    // 32 bits and one with a leading plus sign also give 0; "-3" gives -3 and is left to the
    // callers to turn away.
    return error == std::errc() && end == text.data() + text.size() ? number : 0;
}

// An unlimited dimension shows as an empty edit, which numberOf reads as 0 and limitOf turns back
// into -1, so an untouched field counts as no change.
std::string countText(std::int32_t count) {
    return count > 0 ? std::to_string(count) : std::string();
}

// 0 or less: unlimited.
std::int32_t limitOf(std::int32_t count) {
    // Brings every unlimited value to -1, so that a stored 0 and a stored -1 compare as equal.
    return count > 0 ? count : -1;
}

// A list that is neither of the two classes is left as it is.
void setFixedDimensions(List& list, std::int32_t columns, std::int32_t rows) {
    if (auto* table = dynamic_cast<List2D*>(&list))
        table->setDimensions(columns, rows);
    else if (auto* entries = dynamic_cast<List_1D*>(&list))
        entries->setDimensions(columns, rows);
}

} // namespace

// Codes that the title table does not list fall back to the list's own type name. The titles are
// for display only: the dialog reports a type by its position, not by this text.
std::string ListEditor::dataTypeTitle(std::uint8_t code) {
    for (const TypeTitle& row : typeTitles)
        if (row.code == code)
            return row.title;
    return List::dataTypeName(code);
}

// At most one format dialog is open for an editor; a second request raises it without refilling
// its fields.
void ListEditor::openFormat() {
    if (formatDialog_) {
        formatDialog_->raise();
        return;
    }
    ListEditorDialogs* dialogs = ListEditorDialogs::installed();
    if (!dialogs || !list_)
        return;
    // fillFormat runs before the dialog exists and already builds the working copy for the
    // nested-list page. The page itself needs the dialog as its parent, hence the separate call
    // afterwards, which does nothing if no dialog came back.
    formatDialog_ = dialogs->openFormat(getObjLink(), fillFormat());
    showFormatSubList();
}

// The nested page's editor and the working copy go before the dialog pointer is cleared.
// Afterwards openFormat can make a new dialog.
void ListEditor::formatClosed() {
    closeFormatSubList();
    formatDialog_ = nullptr;
}

// Builds the list that the nested-list page edits. It is a copy of the prototype, or a new format
// list of the type when there is none, so edits on the page reach the real list only through
// applyFormat. An earlier working copy is closed first, and for a type that is no list type
// nothing takes its place.
void ListEditor::prepareFormatSubList(std::uint8_t type, const Object* prototype) {
    closeFormatSubList();
    if (!isListTyped(type))
        return;
    std::unique_ptr<Object> copy = prototype && prototype->isKindOf(List::Class())
                                       ? DataTypeAttributes::clonePrototype(prototype)
                                       : nullptr;
    // The clone is typed as a plain Object, so its class is tested again before the cast. release
    // hands it to formatSubList_, which is then its only owner; a clone of another class is freed
    // on return.
    if (copy && copy->isKindOf(List::Class()))
        formatSubList_.reset(static_cast<List*>(copy.release()));
    else
        formatSubList_ = List::newFormatList(type);
    // 0 marks that there is no working copy; applyFormat compares this type to decide whether the
    // copy belongs to the chosen type.
    formatSubListType_ = formatSubList_ ? type : 0;
}

void ListEditor::closeFormatSubList() {
    if (!formatSubList_)
        return;
    // An editor may still show the working copy, so its open edit is finished and the editor
    // discarded before the list beneath it is destroyed.
    if (ListEditor* editor = findForList(formatSubList_.get())) {
        editor->commitEdit();
        discard(editor);
    }
    formatSubList_.reset();
    formatSubListType_ = 0;
}

// Opens the page only when there is a dialog, a working copy and no editor on that copy yet, so a
// repeated call adds no second page.
void ListEditor::showFormatSubList() {
    if (formatDialog_ && formatSubList_ && !findForList(formatSubList_.get()))
        openAsPage(*formatSubList_, *formatDialog_, dataTypeTitle(formatSubListType_));
}

// The window function holds the dialog and the title by reference, so openWith has to call it
// before returning; the caller's title may be a temporary.
ListEditor* ListEditor::openAsPage(List& list, ListFormatView& dialog, const std::string& title) {
    return openWith(list, [&dialog, &title](ListEditor& editor) {
        return dialog.openNestedListPage(editor.getObjLink(), title);
    });
}

// Besides collecting the fields, this stores the scope in formatScope_, which applyFormat and
// onFormatDataTypeChanged rely on, and replaces the working copy of the nested list. Without a
// list or a format it returns the default fields and touches neither.
ListFormatFields ListEditor::fillFormat() {
    ListFormatFields fields;
    if (!list_ || !list_->format())
        return fields;
    const CellBlock block = commandBlock();
    const auto scope =
        FormatScope::of(selectionKind_, block, dynamic_cast<const List1DEditor*>(this) != nullptr);
    formatScope_ = scope;
    fields.scope = scope;
    fields.range = FormatScope::rangeText(scope, block);
    const ScopeAttributes current = attributesOf(*list_, scope, block);
    const ListFormat& format = *list_->format();

    // From the stored count starting at 1 to the control's starting at 0: 3 becomes 2, and a
    // stored 0 is shown as 0 instead of -1.
    fields.alignment = std::max(current.justification - 1, 0);
    fields.fontSize = std::clamp<int>(current.font, 0, 3);
    fields.fontColour = current.fontColour;
    fields.backgroundColour = current.fieldColour;
    // The classes are compared exactly, not with isKindOf, so a list of a class derived from these
    // does not get the box.
    const XQHRuntimeClass* listClass = list_->getClass();
    fields.indexInContentsShown = scope == FormatScope::wholeList &&
                                  (listClass == List2D::Class() || listClass == Table::Class());
    fields.indexInContents = format.columnIndexInContents();

    // The information flow belongs to the whole format, so its state is shown in every scope but
    // can be changed only for the whole list.
    fields.flowReadOnly = format.interfacePermission() == readOnly;
    fields.flowEnabled = scope == FormatScope::wholeList;
    fields.editorReadOnly = current.permission == readOnly;

    fields.dimensionPage = FormatScope::hasDimension(scope);
    if (fields.dimensionPage) {
        fields.width = std::to_string(current.width);
        if (scope == FormatScope::wholeList) {
            fields.columns = countText(format.maxColumn());
            fields.columnsEnabled = list_->isTwoDimensional();
            fields.rows = countText(format.maxRow());
            fields.rowsEnabled = true;
        }
    }

    fields.dataTypePage = FormatScope::hasDataType(scope);
    if (fields.dataTypePage) {
        for (std::uint8_t code : dataTypeTable())
            fields.typeNames.push_back(dataTypeTitle(code));
        // The position counts within dataTypeTable, in the same order as the names added above;
        // dataTypeCode turns it back into a code.
        fields.typePosition = dataTypeIndex(current.dataType);
        fields.typeEnabled = canChangeDataType();
        showDataTypeControls(fields, scope, current.dataType, current.formatString,
                             current.prototype);
        fields.fastIndex = current.withTree;
        fields.uniqueKey = current.singleKey;
        prepareFormatSubList(current.dataType, current.prototype);
    } else
        closeFormatSubList();
    return fields;
}

// Returns early when nothing changes, so the list is not given its own format needlessly. The list
// and its format must exist.
void ListEditor::applyInformationFlow(bool readOnlyFlow) {
    const std::uint8_t flow = readOnlyFlow ? readOnly : writable;
    if (flow == list_->format()->interfacePermission())
        return;
    // An open cell edit is finished while the flow is still writable.
    if (flow == readOnly)
        commitEdit();
    list_->makeOwn(List::formatPart);
    // Fetched after makeOwn, since that call may have put another format in place of the one read
    // above.
    ListFormat& own = *list_->format();
    own.setFlags(
        static_cast<std::uint8_t>((own.flags() & ~permissionBits) | (flow << permissionShift)));
}

// Sets new limits only if they differ from the stored ones and the list owns its contents. A list
// that is not two-dimensional always has one column, whatever the field holds.
void ListEditor::applyFixedDimensions(const ListFormatFields& fields) {
    const ListFormat& format = *list_->format();
    const std::int32_t columns = list_->isTwoDimensional() ? limitOf(numberOf(fields.columns)) : 1;
    const std::int32_t rows = limitOf(numberOf(fields.rows));
    if ((columns != limitOf(format.maxColumn()) || rows != limitOf(format.maxRow())) &&
        list_->ownsContents()) {
        // Walks the contents to find data that lies outside the new limits. The question appears
        // only if some would be lost, and a refusal leaves the dimensions alone while the format
        // changes made before this call stay.
        ListLooseDataVisitor loose(columns, rows);
        loose.visit(*list_);
        if (!loose.lossFound() || ResMessage::load(loose.question()).askYesNo())
            setFixedDimensions(*list_, columns, rows);
    }
}

// Works out the controls for a newly picked type without changing the list. It starts from the
// fields as shown, so whatever the user has already set on other controls survives. The working
// copy is rebuilt for the type, while its page is opened separately by showFormatSubList.
ListFormatFields ListEditor::onFormatDataTypeChanged(const ListFormatFields& shown, int position) {
    ListFormatFields fields = shown;
    if (!list_ || !list_->format())
        return fields;
    const auto scope = static_cast<FormatScope::Kind>(formatScope_);
    const ScopeAttributes current = attributesOf(*list_, scope, commandBlock());
    const std::uint8_t type = dataTypeCode(position);
    std::string formatString = current.formatString;
    const Object* prototype = current.prototype;
    // Another type starts with its default format string and no prototype. Going back to the type
    // the list has now brings its own string and prototype back, since both were read from the
    // list just above.
    if (type != current.dataType && type <= lastTypeCode) {
        formatString = FormatStringCheck::defaultFormat(type);
        prototype = nullptr;
    }
    fields.typePosition = position;
    showDataTypeControls(fields, scope, type, formatString, prototype);
    prepareFormatSubList(type, prototype);
    return fields;
}

// Compares the fields with the present attributes and collects the differences in one change
// record, whose mask names what is to change. The record is then applied once for the whole list
// or an index line, or once for each marked column, row or cell. Returns false without a list or
// format, for a bad format string, or when the list refuses a record; columns, rows or cells
// already changed before a refusal are not undone here.
bool ListEditor::applyFormat(const ListFormatFields& fields) {
    if (!list_ || !list_->format())
        return false;
    const auto scope = static_cast<FormatScope::Kind>(formatScope_);
    const CellBlock block = commandBlock();
    const ScopeAttributes current = attributesOf(*list_, scope, block);
    const GroupBits& group = groupOf(scope);
    FormatChange change;
    FormatChange::Attributes& values = change.levels[group.level];
    // The type and both index flags are filled with the present values, so the record is complete
    // even if only a colour changes.
    change.dataTypeCode = current.dataType;
    change.withTreeFlag = current.withTree;
    change.singleKeyFlag = current.singleKey;

    // Data type. The record borrows the format string and the nested lists' format.
    std::string formatString;
    // Declared outside the block because the record keeps plain pointers to both until the last
    // applyFormatRecord call.
    std::unique_ptr<Object> nestedFormat;
    if (fields.dataTypePage && FormatScope::hasDataType(scope)) {
        // A negative position means no type is selected, and the present type is kept.
        const std::uint8_t type =
            fields.typePosition >= 0 ? dataTypeCode(fields.typePosition) : current.dataType;
        FormatStringCheck::Result checked = FormatStringCheck::check(type, fields.formatString);
        // The list has not been touched at this point, so the user can correct the text and try
        // again.
        if (checked.message) {
            ResMessage::load(checked.message).showError();
            return false;
        }
        formatString = std::move(checked.formatString);
        change.dataTypeCode = type;
        // Taken after the move into the local string; a pointer into checked would end with the
        // block.
        change.formatText = formatString.empty() ? nullptr : formatString.c_str();
        if (type != current.dataType || formatString != current.formatString)
            change.mask |= FormatChange::dataType | FormatChange::formatString;
        if (isListTyped(type)) {
            // Also false when the type is unchanged but there is no prototype to copy.
            const bool sameType = type == current.dataType && current.prototype;
            // The working copy the nested-list page shows, with what was typed there.
            const bool edited = formatSubList_ && formatSubListType_ == type;
            // Text still being typed on the nested page is not yet in the working copy, so it is
            // committed before the copy is cloned.
            if (edited)
                if (ListEditor* page = findForList(formatSubList_.get()))
                    page->commitEdit();
            // The edited working copy comes first, then the present prototype, then a new format
            // list. The working copy is cloned, not handed over, because the page may stay open on
            // it after the change.
            nestedFormat = edited     ? DataTypeAttributes::clonePrototype(formatSubList_.get())
                           : sameType ? DataTypeAttributes::clonePrototype(current.prototype)
                                      : List::newFormatList(type);
            auto* nested = dynamic_cast<List*>(nestedFormat.get());
            if (nested)
                nested->setOwnershipFlag(List::jointFormatFlag, fields.commonFormat);
            change.prototypeList = nestedFormat.get();
            // Set for every list type, so such a scope sends a record even if nothing else
            // differs. The data type bit below is added only for a new type, a missing prototype,
            // a switched common-format box or a nested format that compares as different.
            change.mask |= FormatChange::prototype;
            if (!current.prototype || !sameType ||
                sharesFormats(current.prototype) != fields.commonFormat ||
                !ListFormat::equals(nested ? nested->format() : nullptr,
                                    prototypeFormat(current.prototype)))
                change.mask |= FormatChange::dataType;
        }
        if (scope == FormatScope::columnIndex || scope == FormatScope::rowIndex) {
            change.withTreeFlag = fields.fastIndex;
            change.singleKeyFlag = fields.uniqueKey;
            // A changed index option also sets the data type bit, so it travels as part of a type
            // change even when the type stays the same.
            if (fields.fastIndex != current.withTree)
                change.mask |= FormatChange::dataType | FormatChange::withTree;
            if (fields.uniqueKey != current.singleKey)
                change.mask |= FormatChange::dataType | FormatChange::singleKey;
        }
    }

    // Settings.
    const auto justification = static_cast<std::uint8_t>(fields.alignment + 1);
    // From here on a value is written only together with its mask bit; unset entries in values
    // hold no present setting and count for nothing.
    if (justification != current.justification) {
        values.justification = justification;
        change.mask |= group.justification;
    }
    if (fields.fontSize != current.font) {
        values.font = static_cast<std::int8_t>(fields.fontSize);
        change.mask |= group.font;
    }
    if (fields.fontColour != current.fontColour) {
        values.fontColour = fields.fontColour;
        change.mask |= group.fontColour;
    }
    if (fields.backgroundColour != current.fieldColour) {
        values.fieldColour = fields.backgroundColour;
        change.mask |= group.fieldColour;
    }

    // Permissions; the information flow's goes to the list once the records are taken.
    const std::uint8_t permission = fields.editorReadOnly ? readOnly : writable;
    if (permission != current.permission) {
        values.permission = permission;
        change.mask |= group.permission;
    }

    // Dimension.
    if (fields.dimensionPage && FormatScope::hasDimension(scope)) {
        // Empty text, text that is no number, 0 and negative numbers all leave the width
        // unchanged.
        const std::int32_t width = numberOf(fields.width);
        if (width > 0 && width != current.width) {
            // The limit is applied before the narrowing to 16 bits, so a large entry cannot wrap
            // around: both 250 and 70000 are stored as 180.
            values.width = static_cast<std::int16_t>(std::min<std::int32_t>(width, 180));
            change.mask |= FormatChange::columnWidth;
        }
    }

    // Reached only after the format string has passed its check. Both parts are made the list's
    // own before any record is written, so that the changes go to this list's own data. The record
    // does not depend on the format being replaced, as its text and nested format are local
    // copies.
    commitEdit();
    list_->makeOwn(List::formatPart);
    list_->makeOwn(List::contentsPart);

    // With an empty mask no records are sent, but the whole-list case still applies information
    // flow, dimensions and the index setting, which are not part of the record.
    const bool changed = change.mask != 0;
    switch (scope) {
    case FormatScope::wholeList:
        change.wholeList = true;
        if (changed && !list_->applyFormatRecord(change))
            return false;
        applyInformationFlow(fields.flowReadOnly);
        if (fields.dimensionPage)
            applyFixedDimensions(fields);
        // Shown only for plain two-dimensional lists and tables.
        if (fields.indexInContentsShown)
            static_cast<List2D*>(list_)->setColumnIndexInContents(fields.indexInContents);
        break;
    case FormatScope::columns:
        for (std::int32_t column = block.column;
             changed && column <= block.lastColumn() && column < block.column + CellBlock::toEnd;
             ++column) {
            // The row is fixed at 1, matching the place where cellOf reads a column's attributes.
            change.columnNumber = column;
            change.rowNumber = 1;
            if (!list_->applyFormatRecord(change))
                return false;
        }
        break;
    case FormatScope::rows:
        for (std::int32_t row = block.row;
             changed && row <= block.lastRow() && row < block.row + CellBlock::toEnd; ++row) {
            change.columnNumber = 1;
            change.rowNumber = row;
            if (!list_->applyFormatRecord(change))
                return false;
        }
        break;
    case FormatScope::cells:
        // One record for each cell, column by column: a block of 3 columns and 4 rows makes 12
        // calls.
        for (std::int32_t column = block.column; changed && column <= block.lastColumn(); ++column)
            for (std::int32_t row = block.row; row <= block.lastRow(); ++row) {
                change.columnNumber = column;
                change.rowNumber = row;
                if (!list_->applyFormatRecord(change))
                    return false;
            }
        break;
    case FormatScope::columnIndex:
    case FormatScope::rowIndex:
        // The same places cellOf reads from: column 1, row 0 for the column index and column 0,
        // row 1 for the row index.
        change.columnNumber = scope == FormatScope::columnIndex ? 1 : 0;
        change.rowNumber = scope == FormatScope::columnIndex ? 0 : 1;
        if (changed && !list_->applyFormatRecord(change))
            return false;
        break;
    }

    // New dimensions may have left fewer rows than before, so the current row is corrected before
    // the editors are drawn again.
    keepCurrentRowInRange();
    // Defaults and dimensions can alter the whole layout, so all editors of this list are laid out
    // anew instead of repainting a block.
    if (scope == FormatScope::wholeList) {
        relayoutEditorsOf(*list_);
        return true;
    }
    // Widths, types and colours of whole columns or of an index line move what follows.
    CellBlock repainted = block;
    const bool wholeLines = scope == FormatScope::columns || scope == FormatScope::rowIndex ||
                            scope == FormatScope::columnIndex;
    // The repaint begins at row 0 to take in the index line. For marked columns 3 and 4, a new
    // colour repaints just those two, while a new width or type repaints from column 3 to the end.
    if (wholeLines) {
        repainted.row = 0;
        repainted.rows = CellBlock::toEnd;
        if (change.mask & (FormatChange::columnWidth | FormatChange::dataType))
            repainted.columns = CellBlock::toEnd;
    }
    repaintInEditorsOf(*list_, repainted);
    return true;
}

// Takes over the dialog's present fields. With refill the dialog is then filled again from the
// list, so it shows what was really stored, such as 180 for a typed width of 250. Returns false
// when no dialog is open or the change was not made; the dialog then keeps the user's entries.
bool ListEditor::applyFormatChanges(bool refill) {
    if (!formatDialog_ || !applyFormat(formatDialog_->fields()))
        return false;
    // Tested again because applyFormat can ask a question on the way, and the dialog may be gone
    // when it returns.
    if (refill && formatDialog_) {
        formatDialog_->showFields(fillFormat());
        // fillFormat has closed the nested page along with the old working copy, so a page for the
        // new copy is opened here.
        showFormatSubList();
    }
    return true;
}
