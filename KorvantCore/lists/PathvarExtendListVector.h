// A column of objects, held as path values so that they survive saving and loading. A null slot
// is void; a formula or error cell keeps its object pointer in the slot, marked, and is never
// treated as a path value.
#pragma once

#include "KorvantCore/lists/PathvarVector.h"
#include "KorvantCore/lists/VectorColumn.h"

class PathVar;

class KORVANT_CORE_API PathvarExtendListVector : public VectorColumn<PathvarVector> {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    const XQHRuntimeClass* getClass() const override;

    explicit PathvarExtendListVector(std::uint8_t firstRow);
    PathvarExtendListVector(const PathvarExtendListVector& other);
    ~PathvarExtendListVector() override;
    PathvarExtendListVector* copy() const override;
    std::size_t memUsage() const override;

    bool readFrom(ObjFileReader& reader, std::int32_t count) override;
    // Links to objects that were copied together with the list lead to the copies.
    void retargetCopiedLinks() override;
    void clearAll() override;
    // An object, a path (its object found without context) or void (no object): the first
    // path that leads to that object from the context.
    std::int32_t find(const TransientObject& value, NwObj* context) const override;
    // A path value that refers to the column's own.
    void getCell(std::int32_t row, TransientObject& value) const override;
    // Paths and cell objects; any other kind leaves the cell unchanged.
    bool setCell(std::int32_t row, TransientObject& value) override;
    // A string is parsed as a path, an object linked, a path copied; void clears the cell and
    // any other kind stores a void path.
    bool assignCell(std::int32_t row, TransientObject& value) override;
    void clearCell(std::int32_t row) override;
    void clearCells(std::int32_t row, std::int32_t n) override;
    void takeCell(std::int32_t row, TransientObject& value) override;
    void insertRow(std::int32_t row) override;
    void removeRow(std::int32_t row) override;
    // Path columns have no index.
    void buildIndex(bool) override {}

protected:
    Object* cellObjectAt(std::int32_t position) const override;
    const char* typeText(char (&buffer)[3]) const override;
    bool isWritten(std::int32_t position) const override;
    void writeElement(ObjFileWriter& writer, std::int32_t position) const override;

private:
    // Whatever the cell holds is released and its mark cleared.
    void release(std::int32_t position);
    void storePath(std::int32_t position, PathVar* path);
    void deleteCellObjects();
};
