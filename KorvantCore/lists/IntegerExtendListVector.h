// A column of 32-bit integers. Its few formula and error cells live in a compact side vector;
// the integer slot of such a position holds the object's slot number there.
#pragma once

#include "KorvantCore/lists/BitVector.h"
#include "KorvantCore/lists/ExtendListVector.h"
#include "KorvantCore/lists/IntegerVector.h"

class ObjectVector;

class KORVANT_CORE_API IntegerExtendListVector : public ExtendListVector {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    const XQHRuntimeClass* getClass() const override;

    IntegerExtendListVector(std::uint8_t firstRow, bool indexed);
    IntegerExtendListVector(const IntegerExtendListVector& other);
    ~IntegerExtendListVector() override;
    IntegerExtendListVector* copy() const override;
    std::size_t memUsage() const override;

    bool readFrom(ObjFileReader& reader, std::int32_t count) override;
    bool isEmpty() const override { return getUsedCount() == 0; }
    std::int32_t getUsedCount() const override;
    bool hasCellObjects() const override { return objectMarks_ != nullptr; }
    std::int32_t rowCapacity() const override { return values_.capacity(); }
    void clearAll() override;
    void setFrontInsertion(bool on) override;
    // Integers, numbers within the 32-bit range (truncated) and real indexes.
    std::int32_t find(const TransientObject& value, NwObj* context) const override;
    void getCell(std::int32_t row, TransientObject& value) const override;
    // Numbers outside the 32-bit range leave the cell unchanged.
    void setCell(std::int32_t row, TransientObject& value) override;
    void clearCell(std::int32_t row) override;
    void clearCells(std::int32_t row, std::int32_t n) override;
    void takeCell(std::int32_t row, TransientObject& value) override;
    void insertRow(std::int32_t row) override;
    void removeRow(std::int32_t row) override;
    void reserveRows(std::int32_t n) override;
    void buildIndex(bool on) override;

protected:
    Object* cellObjectAt(std::int32_t position) const override;
    const char* typeText(char (&buffer)[3]) const override;
    bool isWritten(std::int32_t position) const override;
    void writeElement(ObjFileWriter& writer, std::int32_t position) const override;

private:
    // The value leaves the cell and the index.
    void dropValue(std::int32_t position);
    // The cell object is deleted; its slot and mark go.
    void dropCellObject(std::int32_t position);
    void putCellObject(std::int32_t position, Object* object);
    void storeValue(std::int32_t position, std::int32_t value);
    void releaseCellObjectsIfEmpty();

    IntegerVector values_{1};
    BitVector used_;
    ObjectVector* cellObjects_ = nullptr;
};
