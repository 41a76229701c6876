/*
 * Builds, copies, reads and writes the plain two-dimensional list. In a keyword text a plain table
 * opens and closes its own block around the base class's keywords, while a subclass passes
 * straight to the base. Code that changes cells first takes its own contents, since the store may
 * be shared with other lists.
 */
#include "KorvantCore/lists/Table.h"

#include "KorvantCore/lists/ColumnStore.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

#include <cstring>

XQHRuntimeClass Table::myXQHRuntimeClass = {&List2D::myXQHRuntimeClass, 0, 0, "Table",
                                            sizeof(Table)};
std::int32_t Table::classNumber = 0;

const ListFactory::Registration Table::factory{
    "list_2d", [](NwObj*) -> TolvaneObject* { return Table::createEmpty(); }};

Table::Table(const Table* prototype, int creationMode)
    : List2D(prototype, creationMode, ldtTable) {}

const XQHRuntimeClass* Table::getClass() const {
    return &myXQHRuntimeClass;
}

Table* Table::createEmpty() {
    return new Table(nullptr, shell);
}

Table* Table::createFromStream(ObjFileReader& reader) {
    if (std::strcmp(reader.peekKeyword(), "list_2d") != 0)
        return nullptr;
    reader.consumeKeyword();
    Table* table = createEmpty();
    table->readFrom(reader);
    return table;
}

// A header owned by the store is replaced by nothing, while a shared one is only unlinked, so
// other lists using it keep their names.
void Table::dropColumnIndex() {
    if (format())
        format()->removeRowEntry(0);
    if (!store() || !store()->header())
        return;
    if (store()->ownsHeader())
        store()->replaceColumn(-1, nullptr);
    else
        store()->shareHeader(nullptr);
}

bool Table::copyIfDifferent(std::unique_ptr<Table>& target) const {
    // Without a target, or with a store missing on either side, the copy is made without
    // comparing.
    if (target && store() && target->store() && ColumnStore::sameCells(*store(), *target->store()))
        return false;
    target.reset(new Table(this, copyMode));
    return true;
}

void Table::visitRange(std::int32_t column, std::int32_t row, std::int32_t width,
                       std::int32_t height) {
    // The callbacks run before the clearing, while the cells still have their contents.
    List::visitRange(column, row, width, height);
    if (!store())
        return;
    makeOwnContents();
    store()->clearRange(column, row, width, height);
    cellsChanged(column + width - 1, row + height - 1, cellWriteKinds);
}

int Table::readFrom(ObjFileReader& reader) {
    if (!isExactlyTable())
        return List2D::readFrom(reader);
    while (reader.nextBlockKeyword())
        List2D::readFrom(reader);
    // Text that ended inside the block gives 0.
    return reader.textEnded() ? 0 : 1;
}

bool Table::writeTo(ObjFileWriter& writer) {
    if (!isExactlyTable())
        return List2D::writeTo(writer);
    writer.beginBlock("list_2d");
    bool written = List2D::writeTo(writer);
    writer.endBlock();
    return written;
}
