/*
 * Stores list cells in an ordered map keyed by column, then row, and offers them through the List
 * interface. The copying constructor, assignFrom and readFrom all fill the map through setCell
 * with notify off, so its copying rules hold for them too and a bulk fill raises no notifications.
 * Extents, fullness and name lookup are worked out by walking or probing the map, with no cached
 * counts to keep in step. The factory entry must be known to the core before a list can be made by
 * keyword, which startCoreWithTestList sees to.
 */
#include "tests/KorvantCore/lists/TestList.h"

#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/startup/CoreRegistration.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/util/NameCompare.h"

#include <algorithm>
#include <cstring>

namespace {

// The factory's object argument is ignored. Without a prototype the constructor makes the list own
// its contents, even in shell mode.
TolvaneObject* createTestList(NwObj*) {
    return new TestList(nullptr, List::shell);
}

const ListFactory::Registration factoryEntry{"test_list", createTestList};

} // namespace

// Holds the address of the factory entry, so that entry has to be a static object and not a local
// one.
const ClassRegistration TestList::registration{.listFactory = &factoryEntry};

TestList::TestList(const TestList* prototype, int mode, std::uint8_t dataType)
    : List(prototype, mode, dataType) {
    // A list with a prototype owns cells just for copyMode and replica. In other modes the map
    // starts empty and the prototype's cells are not copied.
    setOwnsContents(!prototype || mode == copyMode || mode == replica);
    if (prototype && ownsContents())
        for (const auto& [key, value] : prototype->cells_)
            setCell(key.first, key.second, *value, false);
}

TestList::~TestList() = default;

// The counter goes up for a missing cell as well, which comes back as void.
void TestList::getCell(std::int32_t column, std::int32_t row, TransientObject& out) const {
    ++reads;
    auto found = cells_.find({column, row});
    if (found == cells_.end())
        out.setVoid();
    else
        out.assign(*found->second);
}

bool TestList::setCell(std::int32_t column, std::int32_t row, const TransientObject& value,
                       bool notify) {
    // Creates the entry if it is missing, so storing a void value still leaves a cell that
    // cellCount and isFull count. clearCell is what takes an entry out.
    auto& cell = cells_[{column, row}];
    if (!cell)
        cell = std::make_unique<TransientObject>();
    std::uint8_t kind = value.getKind();
    // These two kinds point to an Object, so the object itself is copied. Otherwise two cells
    // would share one.
    if (kind == TransientObject::kindErrorCell || kind == TransientObject::kindFormula) {
        // The cell keeps its own copy, as the column stores do.
        auto* object = static_cast<const Object*>(value.getPointer());
        cell->setOwnedObject(static_cast<TransientObject::Kind>(kind), object->copy(), true);
    } else {
        cell->assign(value);
        // Must follow assign, since it works on the value the cell has just taken.
        cell->makeOwned();
    }
    if (notify)
        ++notifications;
    return true;
}

// Clearing a cell that does not exist is harmless but still counts as a notification.
void TestList::clearCell(std::int32_t column, std::int32_t row, bool notify) {
    cells_.erase({column, row});
    if (notify)
        ++notifications;
}

// Counts row 0 and column 0 too, unlike lastUsedColumn: a single cell at column 3, row 0 gives 3
// here and 0 there.
std::int32_t TestList::columnExtent() const {
    std::int32_t extent = 0;
    for (const auto& entry : cells_)
        extent = std::max(extent, entry.first.first);
    return extent;
}

std::int32_t TestList::rowExtent() const {
    std::int32_t extent = 0;
    for (const auto& entry : cells_)
        extent = std::max(extent, entry.first.second);
    return extent;
}

bool TestList::isFull() const {
    std::int32_t columns = format() ? format()->maxColumn() : 0;
    std::int32_t rows = format() ? format()->maxRow() : 0;
    // Without a format, or with an unbounded dimension of 0, there is no fixed size to fill, so
    // the list is never full.
    if (columns <= 0 || rows <= 0)
        return false;
    for (std::int32_t column = 1; column <= columns; ++column)
        for (std::int32_t row = 1; row <= rows; ++row)
            if (!cells_.contains({column, row}))
                return false;
    return true;
}

// Looks at data cells alone. Names in row 0 or column 0 do not count, and 0 means no data, which
// isDataEmpty relies on.
std::int32_t TestList::lastUsedColumn() const {
    std::int32_t last = 0;
    for (const auto& entry : cells_)
        if (entry.first.first > 0 && entry.first.second > 0)
            last = std::max(last, entry.first.first);
    return last;
}

std::int32_t TestList::lastUsedRow() const {
    std::int32_t last = 0;
    for (const auto& entry : cells_)
        if (entry.first.first > 0 && entry.first.second > 0)
            last = std::max(last, entry.first.second);
    return last;
}

void TestList::assignFrom(const List& other, bool keepComment) {
    List::assignFrom(other, keepComment);
    cells_.clear();
    // The same class is copied entry by entry, with no bound on the extents.
    if (const auto* same = dynamic_cast<const TestList*>(&other)) {
        for (const auto& [key, value] : same->cells_)
            setCell(key.first, key.second, *value, false);
        return;
    }
    // A list of another class, as a list file may hold: the cells within its extents, as far
    // as the copied corner reaches. A file within every bound may hold a column of sixteen
    // million cells beside a hundred thousand columns, more than the map would take in time.
    // An extent may cost a pass over every column, so each is asked once.
    constexpr std::int32_t copiedCorner = 1024;
    const std::int32_t columns = std::min(other.columnExtent(), copiedCorner);
    const std::int32_t rows = std::min(other.rowExtent(), copiedCorner);
    TransientObject value;
    // Starts at 0 so that the row and column names come along.
    for (std::int32_t column = 0; column <= columns; ++column) {
        for (std::int32_t row = 0; row <= rows; ++row) {
            other.getCell(column, row, value);
            if (value.getKind() != TransientObject::kindVoid)
                setCell(column, row, value, false);
        }
    }
}

std::int32_t TestList::findIndexByName(std::int32_t column, std::int32_t row, const char* name) {
    for (const auto& [key, value] : cells_) {
        // Row 0 searches the column names and answers a column; column 0 with another row searches
        // the row names and answers a row. A position outside both lines matches nothing and gives
        // -1.
        bool sameLine = row == 0 ? key.second == 0 : column == 0 && key.first == 0;
        const char* text = value->getString();
        if (sameLine && text && compareNamesNoCase(text, name) == 0)
            return row == 0 ? key.first : key.second;
    }
    return -1;
}

// Cells as "cell column row text" lines, behind the base keywords.
int TestList::readFrom(ObjFileReader& reader) {
    List::readFrom(reader);
    for (;;) {
        const char* keyword = reader.peekKeyword();
        // Stops at the first other keyword without consuming it, so whatever follows the cells is
        // left for the next reader.
        if (std::strcmp(keyword, "cell") != 0)
            break;
        reader.consumeKeyword();
        int column = reader.readInt();
        int row = reader.readInt();
        TransientObject value;
        value.setString(reader.readString());
        setCell(column, row, value, false);
    }
    if (std::strcmp(reader.peekKeyword(), "}") == 0)
        reader.consumeKeyword();
    return 0;
}

bool TestList::writeTo(ObjFileWriter& writer) {
    List::writeTo(writer);
    for (const auto& [key, value] : cells_) {
        writer.writeKeyword("cell");
        writer.writeSpacedInt(key.first);
        writer.writeSpacedInt(key.second);
        // A cell without text is written as an empty string, so the line still has the four parts
        // readFrom expects.
        writer.writeString(value->getString() ? value->getString() : "");
    }
    return true;
}

void startCoreWithTestList() {
    // Can be called repeatedly: once the core runs, the entry is added just when the factory does
    // not yet know its keyword.
    if (!CoreRegistration::started())
        CoreRegistration::start({&TestList::registration, 1});
    else if (!ListFactory::find(factoryEntry.keyword))
        ListFactory::add(factoryEntry); // the program's other tests started the core first
}
