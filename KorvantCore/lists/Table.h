// The two-dimensional list that users place and hold: table objects, table-typed attributes,
// variables and cells. A table of exactly this class stands alone in a keyword text as the block
// "list_2d"; subclasses write only the keywords of their bases inside their own block.
#pragma once

#include "KorvantCore/lists/List2D.h"
#include "KorvantCore/registry/ListFactory.h"

class ObjFileReader;

class KORVANT_CORE_API Table : public List2D {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    // "list_2d" in the list and carrier factories.
    static const ListFactory::Registration factory;

    Table(const Table* prototype, int creationMode);

    const XQHRuntimeClass* getClass() const override;
    List* clone(int mode) const override { return new Table(this, mode); }
    const char* classKeyword() const override { return "list_2d"; }
    // The cell callback for each cell of the rectangle, then the rectangle is cleared.
    void visitRange(std::int32_t column, std::int32_t row, std::int32_t width,
                    std::int32_t height) override;

    int readFrom(ObjFileReader& reader) override;
    bool writeTo(ObjFileWriter& writer) override;
    // A list file holds the table's keywords inside the class block the file opens.
    bool writeListFileBody(ObjFileWriter& writer) override { return List2D::writeTo(writer); }

    // An empty shell without store, which its reader fills.
    static Table* createEmpty();
    // The table whose "list_2d" block is pending, read; null (nothing consumed) for any other
    // keyword.
    static Table* createFromStream(ObjFileReader& reader);

private:
    bool isExactlyTable() const { return getClass() == &myXQHRuntimeClass; }
};
