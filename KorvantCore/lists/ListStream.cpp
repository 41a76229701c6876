// The list base's part of the keyword text, and list files.
#include "KorvantBase/Date.h"
#include "KorvantBase/DateTime.h"
#include "KorvantBase/PhysDate.h"
#include "KorvantCore/lists/ExtendListVector.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/ListBounds.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/methods/ListFormula.h"
#include "KorvantCore/objects/IntActList.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/registry/KeywordTable.h"
#include "KorvantCore/registry/ListFactory.h"
#include "KorvantCore/reports/BaseMenu.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/CompressedStream.h"
#include "KorvantCore/startup/FileDataSource.h"
#include "KorvantCore/startup/ModelState.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/startup/SavedObjectTable.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ResMessage.h"
#include "platform/paths/FileReplacement.h"

#include <cstring>
#include <fstream>
#include <memory>

namespace ListKeyword {
// 1 to n in row order, which the table checks when the core starts. 1 to 10 belong to the
// format.
enum Id : std::int32_t {
    // The order carries meaning: readFrom skips each id below listFormat as an inline format
    // keyword, so a new list keyword must come after it. Numbering starts at 1 because a lookup
    // result of 0 means an unknown keyword.
    columnIndex = 1,
    rowIndex,
    columnCount,
    rowCount,
    access,
    showDataType,
    defaultAttributes,
    indColAttributes,
    columnAttributes,
    listFormat,
    name,
    ptr,
    position,
    parent,
    comment,
    showComment,
    showRowNumber,
    showToolBar,
    winInfo,
    wasChanged,
    interactions,
    menuFile,
    showVoid,
    fieldSeparator,
    decimalSeparator,
    timeFormat,
    contextMenu,
    jointFormat,
    formatList,
    editorWrite,
    currCursor,
    withRowNumber,
    withColNumber,
    withDataType,
    withComment,
    computeColWidth,
    rowIndexRepeat,
    colIndexRepeat,
    internalLists,
    isXMLList,
    contentChanged,
    sensitiveMask,
    refCounter,
    showFormulaBar,
    showViewBox,
    menuEdit,
    menuFormat,
    menuView,
    showMenuAction,
    showMenuExtra,
    lineSeparator,
};

// Each row must stand at the place its id gives, so an id and its row are added together. The row
// with a null keyword ends the table. The spellings are what stands in saved files; changing one
// makes older texts unreadable for that setting.
constinit const KeywordRow rows[] = {
    {columnIndex, "column_index"},
    {rowIndex, "row_index"},
    {columnCount, "column_count"},
    {rowCount, "row_count"},
    {access, "access"},
    {showDataType, "show_data_type"},
    {defaultAttributes, "default_attributes"},
    {indColAttributes, "ind_col_attributes"},
    {columnAttributes, "column_attributes"},
    {listFormat, "listFormat"},
    {name, "name"},
    {ptr, "ptr"},
    {position, "position"},
    {parent, "parent"},
    {comment, "comment"},
    {showComment, "showComment"},
    {showRowNumber, "showRowNumber"},
    {showToolBar, "showToolBar"},
    {winInfo, "winInfo"},
    {wasChanged, "wasChanged"},
    {interactions, "interactions"},
    {menuFile, "menuFile"},
    {showVoid, "showVoid"},
    {fieldSeparator, "field_separator"},
    {decimalSeparator, "decimal_separator"},
    {timeFormat, "timeFormat"},
    {contextMenu, "ContextMenu"},
    {jointFormat, "joint_format"},
    {formatList, "format_list"},
    {editorWrite, "editor_write"},
    {currCursor, "curr_cursor"},
    {withRowNumber, "with_row_number"},
    {withColNumber, "with_col_number"},
    {withDataType, "with_data_type"},
    {withComment, "with_comment"},
    {computeColWidth, "compute_col_width"},
    {rowIndexRepeat, "row_index_repeat"},
    {colIndexRepeat, "col_index_repeat"},
    {internalLists, "internal_lists"},
    {isXMLList, "isXMLList"},
    {contentChanged, "contentChanged"},
    {sensitiveMask, "sensitive_mask"},
    {refCounter, "ref_counter"},
    {showFormulaBar, "showFormulaBar"},
    {showViewBox, "showViewBox"},
    {menuEdit, "menuEdit"},
    {menuFormat, "menuFormat"},
    {menuView, "menuView"},
    {showMenuAction, "showMenuAction"},
    {showMenuExtra, "showMenuExtra"},
    {lineSeparator, "line_separator"},
    {0, nullptr},
};
} // namespace ListKeyword

constinit KeywordTable List::keywords("List", ListKeyword::rows);

namespace {

constexpr std::uint32_t cannotReadMessage = 8291;
constexpr std::uint32_t cannotWriteMessage = 8292;
constexpr std::uint32_t cannotOpenMessage = 8369;
constexpr std::uint32_t cannotCreateMessage = 8427;
constexpr std::uint32_t newerVersionMessage = 8593;
constexpr std::uint32_t tooOldMessage = 8594;
constexpr std::uint32_t noObjectMessage = 8736;
constexpr int lastTooOldMajor = 6;
// Versions are compared as major times 256 plus minor: 18.1 is 18 * 256 + 1 = 4609, and 14.0 is 14
// * 256 = 3584.
constexpr int firstNewerPackedVersion = 4609;    // 18.1
constexpr int lastEpoch1970PackedVersion = 3584; // 14.0
constexpr int epoch1970 = 1970;

// Format and comment are written even when shared while a list file is written.
bool forcingSharedParts = false;

void setBit(std::uint8_t& flags, std::uint8_t bit, bool on) {
    flags = static_cast<std::uint8_t>(on ? flags | bit : flags & ~bit);
}

// Compares the first eight bytes with the signature. A file that cannot be opened, or is shorter
// than eight bytes, fails the read and counts as not compound.
bool isCompoundFile(const std::filesystem::path& path) {
    static constexpr unsigned char magic[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    std::ifstream file(path, std::ios::binary);
    unsigned char head[8] = {};
    return file.read(reinterpret_cast<char*>(head), sizeof(head)) &&
           std::memcmp(head, magic, sizeof(magic)) == 0;
}

// The entries of the older cell-entry block; "column" and "RC" carry no cell.
enum CellEntry : int {
    // The values are indexes into cellEntryKeywords, so both lists must keep the same order and
    // length: "D1" stands at index 16, which is dateNumberEntry.
    columnEntry,
    stringEntry,
    integerEntry,
    realEntry,
    booleanEntry,
    moneyEntry,
    speedEntry,
    accelerationEntry,
    lengthEntry,
    weightEntry,
    formulaEntry,
    pathEntry,
    listVariableEntry,
    timeEntry,
    dateTextEntry,
    dateTimeTextEntry,
    dateNumberEntry,
    dateTimeNumberEntry,
    triggerEntry,
    rowCounterEntry,
};

constexpr const char* cellEntryKeywords[] = {"column", "MT", "MI", "MR", "MB", "MM", "MS",
                                             "MA",     "ML", "MW", "FO", "PA", "LV", "TI",
                                             "DA",     "DT", "D1", "D2", "TR", "RC"};

// Compares the whole keyword, case included, and returns its index as the CellEntry value, or -1
// when the keyword is not in the list.
int cellEntryOf(const char* keyword) {
    for (int i = 0; i < static_cast<int>(std::size(cellEntryKeywords)); ++i)
        if (std::strcmp(keyword, cellEntryKeywords[i]) == 0)
            return i;
    return -1;
}

} // namespace

// Starts a new pass. The count is narrowed to 16 bits just as writtenInThisPass narrows it, so the
// returned number can be compared with a list's stamp.
std::int16_t List::nextSavePass() {
    ModelState::countSave();
    return static_cast<std::int16_t>(ModelState::saveCounter());
}

// Reads keyword by keyword until the text ends or a closing brace comes up. The brace is peeked at
// and left unread for the caller. Object numbers met on the way are just noted; relocate turns
// them into pointers afterwards.
int List::readFrom(ObjFileReader& reader) {
    bool first = true;
    for (;;) {
        const char* keyword = reader.peekKeyword();
        if (!*keyword || std::strcmp(keyword, "}") == 0)
            return 0;
        std::int32_t id = keywords.find(keyword);
        // An unknown keyword is passed over when it is the first one met. A later one ends the
        // list base's part and stays unread, so that the caller can go on with it.
        if (id == 0) {
            if (!first)
                return 0;
            reader.skipKeyword();
            first = false;
            continue;
        }
        first = false;
        // The keyword is not consumed here, because the format's own readFrom is given the reader
        // while it still stands on it. If that returns false, skipping the keyword keeps the loop
        // from meeting it again without end. An own format is taken first, so that a shared one is
        // not changed by what is read.
        if (id == ListKeyword::listFormat) {
            if (!ownsFormat() || !format_)
                takeOwnDefaultFormat();
            if (!format_->readFrom(reader))
                reader.skipKeyword();
            continue;
        }
        if (id < ListKeyword::listFormat) {
            // The inline format keywords of the oldest files are not taken.
            reader.skipKeyword();
            continue;
        }
        // From here each case must read exactly the values that follow its keyword; a value left
        // over would be taken for the next keyword.
        reader.consumeKeyword();
        switch (id) {
        case ListKeyword::name: {
            const char* text = reader.readString();
            setName(text);
            break;
        }
        case ListKeyword::ptr:
            // Enters this list under the number it has in the file, so that references to that
            // number can be looked up later.
            ObjFileReader::registerSavedObject(this, static_cast<int>(reader.readHex()));
            break;
        case ListKeyword::position:
            // This is a number from the file, not a pointer, and the object it names may not have
            // been read yet. The flag tells relocate that there is something to look up; the
            // parent below is handled the same way.
            readOwner_ = static_cast<std::int32_t>(reader.readHex());
            stateFlags_ |= ownerRelocationFlag;
            break;
        case ListKeyword::parent:
            readVariable_ = static_cast<std::int32_t>(reader.readHex());
            stateFlags_ |= variableRelocationFlag;
            break;
        case ListKeyword::comment:
            setOwnComment(reader.readString());
            break;
        case ListKeyword::showComment:
            displayFlags_ |= showCommentFlag;
            break;
        case ListKeyword::showRowNumber:
            // The low bit of the digit decides, so 0 clears the setting. writeTo puts this keyword
            // out just for the cleared state.
            setBit(displayFlags_, 0x20, reader.readDigit() & 1);
            break;
        case ListKeyword::showToolBar:
        case ListKeyword::menuFile:
            // The digit is read to move past it; its value is not kept.
            reader.readDigit();
            break;
        case ListKeyword::winInfo: {
            // The four values come in the order writeTo puts out dialogRect_, and each is cut to
            // 16 bits.
            int values[4] = {};
            for (int& value : values)
                value = reader.readInt();
            setDialogRect(
                static_cast<std::int16_t>(values[0]), static_cast<std::int16_t>(values[1]),
                static_cast<std::int16_t>(values[2]), static_cast<std::int16_t>(values[3]));
            break;
        }
        case ListKeyword::wasChanged:
            changeMarks_ = static_cast<std::uint8_t>(reader.readHex());
            break;
        case ListKeyword::interactions:
            // A second interactions block replaces the controls read before instead of adding to
            // them. Deleting is harmless when there are none yet.
            delete controls_;
            controls_ = new IntActList(this, IntActList::allOwn);
            controls_->readFrom(reader, static_cast<int>(reader.fileVersion()));
            break;
        case ListKeyword::showVoid:
            displayFlags_ |= showVoidFlag;
            break;
        case ListKeyword::fieldSeparator:
            // Only the two lowest bits hold the separator; the other display flags in the byte
            // must survive. A value of 6 is stored as 2.
            displayFlags_ =
                static_cast<std::uint8_t>((displayFlags_ & ~3) | (reader.readInt() & 3));
            break;
        case ListKeyword::decimalSeparator:
            // Even values mean a decimal comma and odd ones do not: the 2 that writeTo puts out
            // reads back as a comma.
            setDecimalComma(reader.readInt() % 2 == 0);
            break;
        case ListKeyword::timeFormat:
            setTimeFormat(reader.readInt());
            break;
        case ListKeyword::contextMenu:
            setOwnContextMenu(BaseMenu::readMenuBlock(reader));
            break;
        case ListKeyword::jointFormat:
            ownershipFlags_ |= jointFormatFlag;
            break;
        case ListKeyword::formatList:
            ownershipFlags_ |= formatListFlag;
            break;
        case ListKeyword::editorWrite:
            setEditMode(static_cast<std::uint8_t>(reader.readInt()));
            break;
        case ListKeyword::currCursor: {
            // The column is read in a statement of its own because C++ leaves the order of
            // evaluating arguments open; with both reads inside the call, column and row could be
            // swapped.
            int column = reader.readInt();
            setCursor(column, reader.readInt());
            break;
        }
        case ListKeyword::withRowNumber:
            setBit(printFlags_, 0x01, reader.readDigit() & 1);
            break;
        case ListKeyword::withColNumber:
            setBit(printFlags_, 0x02, reader.readDigit() & 1);
            break;
        case ListKeyword::withDataType:
            // For this bit the bare keyword is the whole message: being there sets it and no digit
            // follows. Trying to read one would eat into the next entry. The two index repeat
            // keywords work the same way.
            printFlags_ |= 0x04;
            break;
        case ListKeyword::withComment:
            setBit(printFlags_, 0x08, reader.readDigit() & 1);
            break;
        case ListKeyword::computeColWidth:
            setBit(printFlags_, 0x10, reader.readDigit() & 1);
            break;
        case ListKeyword::rowIndexRepeat:
            printFlags_ |= 0x20;
            break;
        case ListKeyword::colIndexRepeat:
            printFlags_ |= 0x40;
            break;
        case ListKeyword::internalLists:
            setBit(printFlags_, 0x80, reader.readDigit() & 1);
            break;
        case ListKeyword::isXMLList:
            stateFlags_ |= xmlListFlag;
            break;
        case ListKeyword::contentChanged:
            // This keyword has no value, so the five lowest marks are all set (31 is 0x1F). The
            // wasChanged keyword carries the exact marks instead.
            changeMarks_ = 31;
            break;
        case ListKeyword::sensitiveMask:
            reader.readString();
            break;
        default:
            // Keywords that are in the table but have no case, such as ref_counter, are dropped
            // with the rest of their line, so reading goes on behind them.
            reader.skipLine();
            break;
        }
    }
}

// Writes the list's settings in the form readFrom takes back. Many are left out in their usual
// state, so the condition here and the meaning of a missing keyword when reading must be changed
// together. The result is true in each case; write errors show up when the writer is closed.
bool List::writeTo(ObjFileWriter& writer) {
    // Written in full, also by the object that carries it: a list variable written later in the
    // same save refers to it by number instead of writing a second list.
    writtenInThisPass();
    writer.writeKeyword("ptr");
    writer.writeSpacedHex(static_cast<std::uint32_t>(writer.objectNumber(this)));
    // One set value of the two tested is enough, and then all four go out, because readFrom reads
    // four.
    if (dialogRect_[0] != unsetRect || dialogRect_[2] != unsetRect) {
        writer.writeKeyword("winInfo");
        for (std::int16_t value : dialogRect_)
            writer.writeSpacedInt(value);
    }
    if (!name_.empty()) {
        writer.writeKeyword("name");
        writer.writeString(name_.c_str());
    }
    // A shared comment is left out of an ordinary save. A list file has to stand alone, so there
    // it is written whoever owns it.
    if (ownsComment() || forcingSharedParts) {
        if (comment_) {
            writer.writeKeyword("comment");
            writer.writeString(comment_);
        }
    }
    if (changeMarks_) {
        writer.writeKeyword("wasChanged");
        writer.writeSpacedHex(changeMarks_);
    }
    if (displayFlags_ & showCommentFlag)
        writer.writeKeyword("showComment");
    // Written just when the bit is clear, always with 0. A missing keyword therefore stands for
    // row numbers being shown.
    if (!(displayFlags_ & 0x20)) {
        writer.writeKeyword("showRowNumber");
        writer.writeSpacedInt(0);
    }
    if (displayFlags_ & 0x80)
        writer.writeKeyword("showVoid");
    // Mode 1 goes without a keyword; any other mode is written with its number.
    if (editMode() != 1) {
        writer.writeKeyword("editor_write");
        writer.writeSpacedInt(editMode());
    }
    if (ownershipFlags_ & formatListFlag)
        writer.writeKeyword("format_list");
    if (ownershipFlags_ & jointFormatFlag)
        writer.writeKeyword("joint_format");
    if ((displayFlags_ & 3) != 1) {
        writer.writeKeyword("field_separator");
        writer.writeSpacedInt(displayFlags_ & 3);
    }
    if (decimalComma()) {
        writer.writeKeyword("decimal_separator");
        writer.writeSpacedInt(2);
    }
    if (timeFormat() != 0) {
        writer.writeKeyword("timeFormat");
        writer.writeSpacedInt(timeFormat());
    }
    // The cursor is written whatever its values are, column before row, which is the order
    // readFrom expects.
    writer.writeKeyword("curr_cursor");
    writer.writeSpacedInt(cursorColumn_);
    writer.writeSpacedInt(cursorRow_);
    // Two kinds of bits are told apart: those written when clear, as a 0, and those written when
    // set, as a bare keyword. With printFlags_ at 0x9B nothing is written at all. With 0x04 the
    // text has with_data_type bare and a 0 for with_row_number, with_col_number, with_comment,
    // compute_col_width and internal_lists.
    const struct {
        std::uint8_t bit;
        const char* keyword;
        bool digit; // written as " 0" when clear, else bare when set
    } printKeywords[] = {
        {0x01, "with_row_number", true},   {0x02, "with_col_number", true},
        {0x04, "with_data_type", false},   {0x08, "with_comment", true},
        {0x10, "compute_col_width", true}, {0x20, "row_index_repeat", false},
        {0x40, "col_index_repeat", false}, {0x80, "internal_lists", true},
    };
    for (const auto& entry : printKeywords) {
        bool set = printFlags_ & entry.bit;
        if (entry.digit && !set) {
            writer.writeKeyword(entry.keyword);
            writer.writeSpacedInt(0);
        } else if (!entry.digit && set) {
            writer.writeKeyword(entry.keyword);
        }
    }
    if (stateFlags_ & xmlListFlag)
        writer.writeKeyword("isXMLList");
    // As with the comment, a shared format goes out only while a list file is written; otherwise
    // an own format is needed.
    if (format_ && (ownsFormat() || forcingSharedParts))
        format_->writeTo(writer);
    if (controls_)
        controls_->writeTo(writer);
    // An own menu that is null still gets its block, left empty, so the text shows that the list
    // has a menu setting of its own.
    if (ownsContextMenu()) {
        writer.beginBlock("ContextMenu");
        if (contextMenu_)
            contextMenu_->writeTo(writer, nullptr);
        writer.endBlock();
    }
    return true;
}

// Stores the cells of a block in which each entry gives a keyword, a row and a value. The column
// is the last one named and starts at 1. After an RC entry the rows are counted instead of read:
// column 3, RC 5, MI 10, MI 20 puts 10 into row 5 and 20 into row 6 of column 3.
void List::readCellEntries(ObjFileReader& reader) {
    std::int32_t column = 1;
    std::int32_t counter = 0;
    bool counting = false;
    while (const char* keyword = reader.nextBlockKeyword()) {
        int entry = cellEntryOf(keyword);
        // An unknown keyword is skipped and the block goes on, with column and counter unchanged.
        if (entry < 0) {
            reader.skipKeyword();
            continue;
        }
        reader.consumeKeyword();
        if (entry == columnEntry) {
            column = reader.readInt();
            continue;
        }
        if (entry == rowCounterEntry) {
            // Counting stays on for the rest of the block, across column changes too; another RC
            // just sets a new row to count from.
            counter = reader.readInt();
            counting = true;
            continue;
        }
        // The row is settled before the value because it stands first in the text. The counter
        // moves on for each entry, even one that ends up storing nothing, so the rows after it
        // keep their places.
        std::int32_t row = counting ? counter++ : reader.readInt();
        TransientObject value;
        switch (entry) {
        case stringEntry:
            value.setString(reader.readString());
            break;
        case integerEntry:
            value.setInteger(reader.readInt());
            break;
        // Money has no kind of its own here and is stored as a plain real number.
        case realEntry:
        case moneyEntry:
            value.setNumber(TransientObject::kindReal, reader.readDouble());
            break;
        case booleanEntry:
            value.setBoolean(reader.readInt() != 0);
            break;
        case speedEntry:
            value.setSpeed(reader.readDouble());
            break;
        case accelerationEntry:
            value.setAcceleration(reader.readDouble());
            break;
        case lengthEntry:
            value.setLength(reader.readDouble());
            break;
        case weightEntry:
            value.setWeight(reader.readDouble());
            break;
        case timeEntry:
            value.setTime(reader.readDouble());
            break;
        case dateNumberEntry:
            // The number is in the file's day count, so it passes through readFromDisk before it
            // is stored. Dates given as text are parsed instead and need no such step.
            value.setDate(PhysDate::readFromDisk(reader.readDouble()));
            break;
        case dateTimeNumberEntry:
            value.setDateTime(PhysDate::readFromDisk(reader.readDouble()));
            break;
        // A date entry without its text leaves the cell empty.
        case dateTextEntry: {
            const char* text = reader.readString();
            Date date;
            // Text that cannot be parsed as a date leaves the value void, and the cell is then
            // passed over below.
            if (text && date.setToString(text))
                value.setDate(date.inqValue());
            break;
        }
        case dateTimeTextEntry: {
            const char* text = reader.readString();
            DateTime dateTime;
            if (text && dateTime.setToString(text))
                value.setDateTime(dateTime.inqValue());
            break;
        }
        case formulaEntry: {
            const char* text = reader.readString();
            // The formula is built with the format type of its cell, which is why column and row
            // must be known by now. An entry without text leaves the value void.
            if (text)
                value.setOwnedObject(TransientObject::kindFormula,
                                     new ListFormula(text, cellFormatType(column, row)), true);
            break;
        }
        case pathEntry:
            value.setPathVar(PathVar::readNew(reader), true);
            break;
        default:
            // List variables and triggers of older files are nested blocks; they come with the
            // list variables and triggers.
            reader.skipBlock();
            break;
        }
        // Void means that no usable value was read: a missing or unparsable text, or a skipped
        // nested block. Nothing is stored then, so a cell that already has contents keeps them.
        if (value.getKind() == TransientObject::kindVoid)
            continue;
        // A place outside the bounds is noted as invalid content and just that cell is dropped;
        // reading goes on with the next entry.
        if (column < 0 || row < 0 || !ListBounds::admitsColumn(column) ||
            !ListBounds::admitsRow(row))
            ExtendListVector::noteInvalidContent();
        else
            storeReadCell(column, row, value);
    }
}

// The first time in a pass the list is written in full inside a block named by the keyword; after
// that the same keyword is followed by the list's object number. The number can be resolved
// because the full text carries it under ptr.
void List::writeListRef(ObjFileWriter& writer, const char* keyword) {
    if (!writtenInThisPass()) {
        writer.beginBlock(keyword);
        writeTo(writer);
        writer.endBlock();
        return;
    }
    writer.writeKeyword(keyword);
    writer.writeSpacedHex(static_cast<std::uint32_t>(writer.objectNumber(this)));
}

// Does the same without a keyword or block of its own, so the caller must already have opened the
// place this goes into. A later mention consists of the ptr line alone.
void List::writeOnceOrRef(ObjFileWriter& writer) {
    if (!writtenInThisPass()) {
        writeTo(writer);
        return;
    }
    writer.writeKeyword("ptr");
    writer.writeSpacedHex(static_cast<std::uint32_t>(writer.objectNumber(this)));
}

// Asks and marks in one step, so calling it has an effect. With the counter at 7 and a stamp of 3
// it returns false and sets the stamp to 7; a second call returns true. The mark is set before the
// contents are written, so during a pass a list that refers back to itself gets a number there
// instead of being written again without end.
bool List::writtenInThisPass() {
    // Each save of a model, an object or a list file counts the saves up: a pass of its own.
    // Before the first save there is no pass: a list is then always written in full.
    auto pass = static_cast<std::int16_t>(ModelState::saveCounter());
    if (pass != 0 && saveStamp_ == pass)
        return true;
    saveStamp_ = pass;
    return false;
}

// Tells other code that a list file is being written, when shared parts have to go out as well.
bool List::writingAlone() {
    return forcingSharedParts;
}

// Turns the numbers noted by readFrom into pointers. It has to wait until the objects are read,
// since a number may name one that comes later in the text.
void List::relocate() {
    if (stateFlags_ & ownerRelocationFlag) {
        Object* found = ObjFileReader::lookupSavedObject(readOwner_);
        // The kind is checked before the cast; a number that is not found, or names another kind
        // of object, gives a null owner. Clearing the flag afterwards makes a repeated call leave
        // the pointer alone.
        owner_ = found && found->isKindOf(NwObj::Class()) ? static_cast<NwObj*>(found) : nullptr;
        stateFlags_ &= static_cast<std::uint8_t>(~ownerRelocationFlag);
    }
    if (stateFlags_ & variableRelocationFlag) {
        Object* found = ObjFileReader::lookupSavedObject(readVariable_);
        variable_ = found && found->isKindOf(TolvaneObject::Class())
                        ? static_cast<TolvaneObject*>(found)
                        : nullptr;
        stateFlags_ &= static_cast<std::uint8_t>(~variableRelocationFlag);
    }
}

// Works in phase 1 and ignores other phases. A text without a format block leaves format_ null, so
// a default is made here. For an owner's carrier, mode 1 replaces whatever edit mode was read.
void List::afterLoad(int phase) {
    if (phase != 1)
        return;
    if (!format_)
        takeOwnDefaultFormat();
    if (isOwnersCarrier())
        setEditMode(1);
}

// Reports a failure in one of three ways. With a result object, quiet stores false and otherwise
// an error with number and text is stored. Without one the message is shown, even when quiet is
// set. The return value is false so that callers can return this call directly.
bool List::failFileOperation(TransientObject* result, bool quiet, std::uint32_t number,
                             ResMessage message) {
    if (result) {
        if (quiet)
            result->setBoolean(false);
        else
            result->setError(number, message.formatUtf8());
    } else {
        message.showError();
    }
    return false;
}

// Writes to a temporary file, which takes the place of the target at the commit. Each failure
// returns without a successful commit. The text is an outer list block with the base year and an
// inner block named by the class keyword, the shape readListFile checks for.
bool List::writeObjectFile(const std::filesystem::path& path, TransientObject* result, bool quiet) {
    FileReplacement file(path);
    ObjFileWriter writer("Tolvane");
    if (!writer.open(file.temporary(), ""))
        return failFileOperation(result, quiet, cannotCreateMessage,
                                 ResMessage::loadUtf8(cannotCreateMessage));
    // The new pass must start before anything is written: stamps from an earlier save would
    // otherwise make lists inside this one come out as numbers that this file does not explain.
    nextSavePass();
    writer.beginBlock("list");
    writer.writeKeyword("baseYear");
    writer.writeSpacedInt(PhysDate::getBaseYear());
    writer.beginBlock(classKeyword());
    // Kept on for the body alone. If it stayed on, later saves would write shared formats and
    // comments into each list that uses them.
    forcingSharedParts = true;
    bool written = writeListFileBody(writer);
    forcingSharedParts = false;
    writer.endBlock();
    writer.endBlock();
    writer.writeKeyword("");
    // The writer is closed even when the body failed. The test below commits only if both the body
    // and the closing succeeded, so an incomplete text does not replace the target.
    bool closed = writer.close();
    if (!written || !closed || !file.commit())
        return failFileOperation(result, quiet, cannotWriteMessage,
                                 ResMessage::loadUtf8(cannotWriteMessage));
    if (result)
        result->setBoolean(true);
    return true;
}

// Reads the file into a new object and takes over its contents at the very end. Each failure
// before that returns with this list's contents as they were, so a failed read does not leave it
// half filled.
bool List::readListFile(const std::filesystem::path& path, TransientObject* result, bool quiet) {
    std::string fileName = path.string();
    ObjFileReader reader("Tolvane");
    // A compound file keeps the text in its stream "CoreData"; any other file is opened as a plain
    // data source. Both feed the same reader, so the rest does not tell them apart.
    int status = isCompoundFile(path) ? reader.stream().openForReading(path, "CoreData", nullptr)
                                      : FileDataSource::open(reader.stream(), path);
    // The start is tried only after a successful opening, because the second test is skipped when
    // the first one already holds.
    if (status != CompressedStream::opened || reader.start() != 0) {
        reader.close();
        return failFileOperation(result, quiet, cannotOpenMessage,
                                 ResMessage::loadUtf8With2(cannotOpenMessage,
                                                           MsgArg::fromString(fileName.c_str()),
                                                           MsgArg::fromString("no keyword text")));
    }
    if (std::strcmp(reader.peekKeyword(), "list") != 0) {
        reader.close();
        return failFileOperation(
            result, quiet, noObjectMessage,
            ResMessage::loadUtf8With1(noObjectMessage, MsgArg::fromString(fileName.c_str())));
    }
    reader.consumeKeyword();
    // Major versions up to 6 are refused. The message is built before the reader is closed because
    // it takes the version numbers from the reader; the newer version check below copies its text
    // first for the same reason.
    if (reader.majorVersion() <= lastTooOldMajor) {
        ResMessage message =
            ResMessage::loadUtf8With2(tooOldMessage, MsgArg::fromInt(reader.majorVersion()),
                                      MsgArg::fromInt(reader.minorVersion()));
        reader.close();
        return failFileOperation(result, quiet, tooOldMessage, std::move(message));
    }
    // Version 18.0 packs to 4608 and is still read; 18.1 packs to 4609 and is refused.
    if (reader.majorVersion() * 256 + reader.minorVersion() >= firstNewerPackedVersion) {
        std::string version = reader.versionText();
        reader.close();
        return failFileOperation(
            result, quiet, newerVersionMessage,
            ResMessage::loadUtf8With1(newerVersionMessage, MsgArg::fromString(version.c_str())));
    }
    // This is the assumption for files that do not name their base year: 1970 up to version 14.0,
    // after that the year in use now. A baseYear keyword in the file overrides it.
    int baseYear = reader.majorVersion() * 256 + reader.minorVersion() <= lastEpoch1970PackedVersion
                       ? epoch1970
                       : PhysDate::getBaseYear();
    if (std::strcmp(reader.peekKeyword(), "baseYear") == 0) {
        reader.consumeKeyword();
        baseYear = reader.readInt();
    }
    // Numbers left from an earlier read could match numbers in this file and lead to the wrong
    // objects, so the table is emptied first.
    ObjFileReader::savedObjects().release();
    // The object is checked to be a list of the receiving kind before it is made.
    const char* keyword = reader.peekKeyword();
    ListFactory::Creator create = ListFactory::find(keyword);
    // A keyword without a creator gives null, which is then handled as not accepted.
    TolvaneObject* made = create ? create(nullptr) : nullptr;
    // The made object must be a list, and it must be a TimeSequence exactly when the receiver is
    // one. A plain list therefore refuses the file of a time sequence, and the other way round.
    bool accepted = made && made->isKindOf(List::Class()) &&
                    made->isKindOf("TimeSequence") == isKindOf("TimeSequence");
    // Owns the new object from here on, so it is deleted on each way out, after success as well.
    std::unique_ptr<TolvaneObject> read(made);
    if (accepted) {
        // The correction applies to dates read while this scope lives, so it must cover the whole
        // readFrom call. It ends with the block and does not reach dates read elsewhere.
        PhysDate::DiskCorrectionScope fileDates(baseYear, nullptr);
        reader.consumeKeyword();
        made->readFrom(reader);
        // readFrom itself returns 0 whatever it met in the list base's part, so the reader's error
        // state decides whether the text was well formed.
        accepted = reader.formatError() == ObjFileReader::FormatError::none;
    }
    reader.close();
    // The table may hold pointers to the object just read, which is deleted on return; left in
    // place they would dangle.
    ObjFileReader::savedObjects().release();
    if (!accepted)
        return failFileOperation(result, quiet, cannotReadMessage,
                                 ResMessage::loadUtf8(cannotReadMessage));
    auto* list = static_cast<List*>(made);
    // The order matters: the noted numbers are settled and a missing format is supplied before the
    // contents are taken over, so the receiver gets a finished list. The source is deleted when
    // this method returns.
    list->relocate();
    list->afterLoad(1);
    assignFrom(*list, false);
    if (result)
        result->setBoolean(true);
    return true;
}
