/*
 * Implements a variable that holds one list and gives back its holder count when it lets that list
 * go. The factories, setList and create put a list in place, and releaseList is the common way out
 * for the old one. While a file is being read the variable may hold just an object number: list()
 * then answers null until relocate has looked the number up. leaveColumn, position and
 * pendingPosition share two file-level variables that remember the last cell left, so a variable
 * being taken out of a column can still tell where it was.
 */
#include "KorvantCore/lists/ListVar.h"

#include "KorvantCore/lists/ListBounds.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/lists/ListVarType.h"
#include "KorvantCore/lists/List_1D.h"
#include "KorvantCore/lists/ObjectExtendListVector.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/registry/KeywordTable.h"
#include "KorvantCore/registry/ListKindFactory.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/startup/ReaderRegistries.h"
#include "KorvantCore/util/BlockPool.h"
#include "KorvantCore/util/CommonMessages.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/ResMessage.h"

#include <cmath>
#include <cstring>
#include <string>

XQHRuntimeClass ListVar::myXQHRuntimeClass = {&TolvaneObject::myXQHRuntimeClass, 0, 0, "ListVar",
                                              sizeof(ListVar)};
std::int32_t ListVar::classNumber = 0;

namespace ListVarKeyword {
// Ids start at 1 because readFrom takes 0 as the sign of a keyword that isn't in the table. Both
// typ and type set the declared type, from two different encodings.
enum Id : std::int32_t { self = 1, name = 2, ptr = 3, typ = 4, type = 5 };
constinit const KeywordRow rows[] = {
    {self, "this"}, {name, "name"}, {ptr, "ptr"}, {typ, "typ"}, {type, "type"}, {0, nullptr},
};
} // namespace ListVarKeyword

constinit KeywordTable ListVar::keywords("ListVar", ListVarKeyword::rows);

namespace {

// The variable a column is letting go of, and the cell it leaves.
const ListVar* leavingVariable = nullptr;
std::pair<std::int32_t, std::int32_t> leftCell{-1, -1};

// The pool is never destroyed, so variables that go during static destruction can still return
// their records. Its blocks have the size of a ListVar and operator new ignores the size asked
// for, so a derived class with fields of its own can't use it.
BlockPool& recordPool() {
    static BlockPool* const pool = new BlockPool(sizeof(ListVar));
    return *pool;
}

// A new own empty list of the data type: a table, a list of a class registered for the kind, else
// a one-column list of that kind.
List* newList(std::uint8_t dataType) {
    if (ListKindFactory::Creator create = ListKindFactory::find(dataType))
        return create();
    if (dataType == ldtTable)
        return new Table(nullptr, List::copyMode);
    return new List_1D(nullptr, List::copyMode, dataType);
}

} // namespace

void* ListVar::operator new(std::size_t) {
    return recordPool().allocate();
}

void ListVar::operator delete(void* record) {
    recordPool().release(record);
}

const BlockPool& ListVar::pool() {
    return recordPool();
}

ListVar::ListVar(std::uint64_t declaredType, const char* name) : declaredType_(declaredType) {
    if (name)
        name_ = name;
}

// With noReference the variable takes over a count the caller already has, since releaseList gives
// one back in either case.
ListVar* ListVar::constructForList(List* list, bool noReference) {
    auto* variable = new ListVar();
    variable->list_ = list;
    if (list && !noReference)
        list->addHolder();
    return variable;
}

ListVar* ListVar::withNewList(std::uint8_t dataType, const char* name) {
    auto* variable = new ListVar(0, name);
    variable->list_ = newList(dataType);
    return variable;
}

ListVar* ListVar::withCopiedList(const ListVar& other, int mode, const char* name) {
    auto* variable = new ListVar(0, name);
    if (List* list = other.list())
        variable->list_ = list->clone(mode);
    return variable;
}

ListVar::~ListVar() {
    // The record goes back to the pool, where the next variable may take it.
    if (leavingVariable == this)
        leavingVariable = nullptr;
    releaseList();
}

// The fields are cleared before the list is told, so anything releaseFrom calls back sees a
// variable that no longer holds it. A pending object number is simply dropped, as no holder count
// was taken for it.
void ListVar::releaseList() {
    List* held = list();
    list_ = nullptr;
    heldByNumber_ = false;
    if (held)
        held->releaseFrom(this);
}

const XQHRuntimeClass* ListVar::getClass() const {
    return &myXQHRuntimeClass;
}

std::uint8_t ListVar::cellKind() const {
    return TransientObject::kindListVar;
}

ListCellElement* ListVar::makeEmpty() {
    return new ListVar();
}

Object* ListVar::copy() const {
    ListVar* variable = constructForList(list(), false);
    variable->name_ = name_;
    variable->owner_ = owner_;
    return variable;
}

ListVar* ListVar::clone() const {
    return cloneWithName(name());
}

ListVar* ListVar::cloneWithName(const char* name) const {
    ListVar* variable = constructForList(list(), false);
    variable->declaredType_ = declaredType_;
    if (name)
        variable->name_ = name;
    return variable;
}

void ListVar::unshare() {
    List* held = list();
    if (!held || held->refCount() <= 1)
        return;
    // Copied before releaseList, while this variable's count still keeps the source alive.
    List* own = held->clone(List::copyMode);
    releaseList();
    list_ = own;
}

void ListVar::setList(List* list) {
    if (list == this->list())
        return;
    List* held = this->list();
    List* taken = list;
    // Only an owned variable that already has a list copies the incoming one, and only when that
    // list lacks its own format or its own contents. Without an owner or an old list, the incoming
    // list is shared as it is.
    if (list && owner_ && held && !(list->ownsFormat() && list->ownsContents())) {
        taken = list->clone(List::copyMode);
        owner_->propagateShared(held, held->format(), taken->format(), List::formatPart);
        owner_->propagateShared(held, held, taken, List::contentsPart);
    } else if (list) {
        // Counted before the old list is released, because that release could otherwise take the
        // new list with it, for example when the new one sits in a cell of the old one.
        list->addHolder();
    }
    releaseList();
    list_ = taken;
}

void ListVar::linkList() {
    if (List* held = list()) {
        held->setVariable(this);
        held->setOwner(owner_);
    }
}

std::string ListVar::getTypeName() const {
    if (declaredType_)
        return ListVarType::name(declaredType_);
    const char* name = list() ? ListVarType::listTypeName(list()->dataType()) : nullptr;
    return name ? name : "Unknown";
}

// With a declared type of two columns, a candidate whose format has three is refused before any
// column type is compared. A declared type without columns accepts any column layout of the right
// data type. An untyped variable without a list matches nothing.
bool ListVar::typeMatches(const List* candidate) const {
    if (!candidate)
        return false;
    if (!declaredType_)
        return list() && list()->dataType() == candidate->dataType();
    if (candidate->dataType() != ListVarType::dataType(declaredType_))
        return false;
    int count = ListVarType::columnCount(declaredType_);
    if (count == 0)
        return true;
    ListFormat* format = candidate->format();
    if (!format || format->maxColumn() != count)
        return false;
    // Declared columns count from 0 and format columns from 1, so declared column 0 is compared
    // with format column 1.
    for (int i = 0; i < count; ++i)
        if (format->getColumnDataType(i + 1) != ListVarType::columnType(declaredType_, i))
            return false;
    return true;
}

bool ListVar::acceptsValue(const ListVar* other) const {
    if (!other)
        return false;
    // An empty value can go into a variable of any type; a list known just by its number can't be
    // checked yet and is let through.
    if (other->heldByNumber_ || !other->list())
        return true;
    return typeMatches(other->list());
}

std::optional<std::pair<std::int32_t, std::int32_t>> ListVar::position() const {
    // Without its column but still with its list, the variable is being deleted from a cell.
    std::pair<std::int32_t, std::int32_t> cell = containingColumn()
                                                     ? containingColumn()->cellOf(this)
                                                 : containingList() ? pendingPosition()
                                                                    : std::pair{-1, -1};
    if (cell.first < 0)
        return std::nullopt;
    return cell;
}

std::pair<std::int32_t, std::int32_t> ListVar::pendingPosition() const {
    return leavingVariable == this ? leftCell : std::pair{-1, -1};
}

// The cell and the owner are read through the column before setContainer drops it. The containing
// list stays set, which sends position on to the remembered cell and lets getPath still build a
// path with that cell.
void ListVar::leaveColumn(std::int32_t position) {
    ObjectExtendListVector* column = containingColumn();
    if (!column)
        return;
    leavingVariable = this;
    leftCell = column->cellAt(position);
    owner_ = column->owner() ? column->owner()->owner() : nullptr;
    // A list whose owner is still an object number waits for its relocation; a list another
    // object holds keeps its owner.
    if (list_ && !heldByNumber_ && !(list_->stateFlags() & List::ownerRelocationFlag) &&
        (!list_->owner() || list_->owner() == owner_))
        linkList();
    setContainer(nullptr, containingList());
}

// The arguments are checked before the old list is touched, so a call that fails leaves the
// variable as it was.
bool ListVar::create(TransientObject* const* arguments, std::int32_t count, TransientObject& result,
                     NwObj* methodOwner) {
    using T = TransientObject;
    if (count > 1) {
        result.setErrorIdArgs2(wrongCountMessage, MsgArg::fromInt(count), MsgArg::fromInt(1));
        return false;
    }
    std::int32_t rowLimit = -1;
    if (count == 1) {
        const T& argument = *arguments[0];
        if (argument.getKind() == T::kindInteger) {
            rowLimit = argument.getInteger();
        } else if (argument.getKind() >= T::kindReal && argument.getKind() <= T::kindMagnitude &&
                   T::fitsInteger(argument.getNumber())) {
            // Fractions are cut toward zero, so 12.9 gives 12. The fitsInteger test has to come
            // first, because converting a floating-point value outside the integer range is
            // undefined.
            rowLimit = static_cast<std::int32_t>(std::trunc(argument.getNumber()));
        } else {
            result.setErrorIdArgs3(incompatibleArgumentMessage, MsgArg::fromInt(1),
                                   MsgArg::fromString("integer"),
                                   MsgArg::fromString(argument.typeName()));
            return false;
        }
        if (!ListBounds::admitsLimit(rowLimit, ListBounds::maxRow)) {
            result.setErrorId(CommonMessages::outOfRange);
            return false;
        }
    }
    // An untyped variable makes a list of its current list's kind, else a random-access list.
    std::uint8_t dataType = declaredType_ ? ListVarType::dataType(declaredType_)
                            : list()      ? list()->dataType()
                                          : std::uint8_t{ldtList};
    // The data type is worked out above because list() answers null from here on.
    releaseList();
    List* made = newList(dataType);
    list_ = made;
    int columns = ListVarType::columnCount(declaredType_);
    List_1D* oneColumn = made->isKindOf(List_1D::Class()) ? static_cast<List_1D*>(made) : nullptr;
    // A declared table with 3 columns gets the dimensions (3, rowLimit), one without declared
    // columns (-1, rowLimit).
    if (dataType == ldtTable)
        static_cast<Table*>(made)->setDimensions(columns > 0 ? columns : -1, rowLimit);
    else if (oneColumn)
        oneColumn->setDimensions(1, rowLimit);
    for (int i = 0; i < columns; ++i)
        made->setColumnDataType(i + 1, ListVarType::columnType(declaredType_, i));
    if (oneColumn)
        oneColumn->takeColumnTypeAsListWide();
    // Without a methodOwner, owner_ stays as it is and the new list isn't linked.
    if (methodOwner) {
        owner_ = methodOwner;
        linkList();
    }
    return true;
}

void ListVar::setText(const char* text, int) {
    name_ = text ? text : "";
}

void ListVar::printOn2(char* buffer, std::size_t size) const {
    if (size == 0)
        return;
    std::string text = getTypeName();
    std::string suffix =
        std::string(" : ") +
        ResMessage::loadUtf8(list() ? instantiatedMessage : notInstantiatedMessage).formatUtf8();
    // The suffix is added whole or not at all, with one byte kept for the terminator: a 5-byte
    // type name and a 15-byte suffix need a size of 21. With 20, just the type name is written.
    if (text.size() + suffix.size() < size)
        text += suffix;
    std::size_t length = std::min(text.size(), size - 1);
    std::memcpy(buffer, text.data(), length);
    buffer[length] = 0;
}

std::size_t ListVar::memUsage() const {
    std::size_t usage = TolvaneObject::memUsage() + (name_.empty() ? 0 : name_.size() + 1);
    if (List* held = list())
        usage += held->memUsage();
    return usage;
}

void ListVar::prepareDelete(TolvaneObject* root) {
    setContainer(nullptr, containingList());
    // Only the last holder passes the deletion on; with a higher count the list lives on for the
    // others. linkList comes first so that the list can reach this variable and its owner during
    // its own preparation.
    if (List* held = list(); held && held->refCount() == 1) {
        linkList();
        held->prepareDelete(root);
    }
    TolvaneObject::prepareDelete(root);
}

// The result is an empty string, not an empty optional, when there is no base path. Under an owner
// with the path A.B, a variable named T gives A.B.T. In a table cell at column 2, row 5 the list's
// path gets [2,5], in other lists [5], and the variable's own name isn't used.
std::optional<std::string> ListVar::getPath() const {
    std::string base;
    if (containingList())
        base = containingList()->getPath().value_or("");
    else if (owner_)
        base = owner_->getPath().value_or("");
    else
        base = name_;
    if (base.empty())
        return base;
    if (containingList()) {
        if (auto at = position()) {
            if (containingList()->dataType() == ldtTable)
                return base + "[" + std::to_string(at->first) + "," + std::to_string(at->second) +
                       "]";
            return base + "[" + std::to_string(at->second) + "]";
        }
        return base;
    }
    if (owner_ && !name_.empty())
        base += "." + name_;
    return base;
}

bool ListVar::writeTo(ObjFileWriter& writer) {
    writer.beginBlock("list");
    writer.writeKeyword("this");
    writer.writeSpacedHex(static_cast<std::uint32_t>(writer.objectNumber(this)));
    writer.writeKeyword("name");
    writer.writeString(name());
    if (declaredType_) {
        writer.writeKeyword("typ");
        // Each type code is one character counted from '0', so data type 6 with column types 1 and
        // 2 comes out as 6, then 12. readFrom drops the blanks and subtracts '0' to get the codes
        // back.
        writer.writeSpacedChar(static_cast<char>('0' + ListVarType::dataType(declaredType_)));
        int count = ListVarType::columnCount(declaredType_);
        std::string columns;
        for (int i = 0; i < count; ++i)
            columns += static_cast<char>('0' + ListVarType::columnType(declaredType_, i));
        if (!columns.empty()) {
            writer.writeSpacedChar(columns[0]);
            writer.writeRaw(columns.data() + 1, columns.size() - 1);
        }
    }
    if (List* held = list())
        held->writeOnceOrRef(writer);
    writer.endBlock();
    return true;
}

namespace {

// The characters of the rest of the line without blanks.
std::string restOfLine(ObjFileReader& reader) {
    std::string text;
    while (!reader.atLineEnd()) {
        char c = reader.readChar();
        if (c != ' ')
            text += c;
    }
    return text;
}

} // namespace

int ListVar::readFrom(ObjFileReader& reader) {
    if (std::strcmp(reader.peekKeyword(), "list") != 0) {
        reader.skipKeyword();
        return 0;
    }
    reader.consumeKeyword();
    while (const char* keyword = reader.nextBlockKeyword()) {
        std::int32_t id = keywords.find(keyword);
        if (id == 0) {
            // An unknown keyword may open the block of the held list. The list read becomes this
            // variable's without addHolder; an object that isn't a list is deleted, as nothing
            // here takes it over.
            if (TolvaneObject* read = ReaderRegistries::readListObject(reader)) {
                if (read->isKindOf(List::Class())) {
                    releaseList();
                    list_ = static_cast<List*>(read);
                } else {
                    delete read;
                }
            } else {
                reader.skipKeyword();
            }
            continue;
        }
        reader.consumeKeyword();
        switch (id) {
        case ListVarKeyword::self:
            ObjFileReader::registerSavedObject(this, static_cast<int>(reader.readHex()));
            break;
        case ListVarKeyword::name: {
            const char* text = reader.readString();
            name_ = text ? text : "";
            break;
        }
        case ListVarKeyword::ptr:
            // releaseList also clears heldByNumber_, so it has to run before the flag is set.
            releaseList();
            listNumber_ = static_cast<std::int32_t>(reader.readHex());
            heldByNumber_ = true;
            break;
        case ListVarKeyword::typ: {
            std::string codes = restOfLine(reader);
            std::uint8_t columns[255];
            int count = 0;
            for (std::size_t i = 1; i < codes.size() && count < 255; ++i)
                columns[count++] = static_cast<std::uint8_t>(codes[i] - '0');
            declaredType_ =
                codes.empty()
                    ? 0
                    : ListVarType::make(static_cast<std::uint8_t>(codes[0] - '0'), columns, count);
            break;
        }
        case ListVarKeyword::type: {
            // The data type is stored 105 lower, so -99 gives 6. Column codes use that offset only
            // when they are negative; the others are translated by listTypeOfOldCode.
            std::int32_t dataType = reader.readInt() + 105;
            std::uint8_t columns[255];
            int count = 0;
            while (!reader.atLineEnd() && count < 255) {
                std::int32_t code = reader.readInt();
                columns[count++] = code < 0 ? static_cast<std::uint8_t>(code + 105)
                                            : ListVarType::listTypeOfOldCode(code);
            }
            declaredType_ = ListVarType::make(static_cast<std::uint8_t>(dataType), columns, count);
            break;
        }
        default:
            break;
        }
    }
    return 1;
}

ListVar* ListVar::createFromStream(ObjFileReader& reader) {
    if (std::strcmp(reader.peekKeyword(), "list") != 0)
        return nullptr;
    auto* variable = new ListVar();
    variable->readFrom(reader);
    return variable;
}

// A number that leads to no list leaves the variable empty. A list found by number gets a holder
// count but no relocate call from here; a list held directly, the case further down, gets the call
// and no new count.
void ListVar::relocate() {
    if (heldByNumber_) {
        heldByNumber_ = false;
        Object* found = ObjFileReader::lookupSavedObject(listNumber_);
        list_ = nullptr;
        if (found && found->isKindOf(List::Class())) {
            list_ = static_cast<List*>(found);
            list_->addHolder();
        }
        return;
    }
    if (List* held = list())
        held->relocate();
}

void ListVar::afterLoad() {
    if (List* held = list())
        held->afterLoad(1);
}
