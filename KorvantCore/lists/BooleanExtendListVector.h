// A column of booleans: one value bit and one used bit a row. Formula and error cells sit in a
// side vector indexed by position; their positions keep a used mark and a clear value bit.
#pragma once

#include "KorvantCore/lists/BitVector.h"
#include "KorvantCore/lists/ExtendListVector.h"

class ObjectVector;

class KORVANT_CORE_API BooleanExtendListVector : public ExtendListVector {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    const XQHRuntimeClass* getClass() const override;

    explicit BooleanExtendListVector(std::uint8_t firstRow);
    BooleanExtendListVector(const BooleanExtendListVector& other);
    ~BooleanExtendListVector() override;
    BooleanExtendListVector* copy() const override;
    std::size_t memUsage() const override;

    bool readFrom(ObjFileReader& reader, std::int32_t count) override;
    bool isEmpty() const override { return used_.isEmpty(); }
    std::int32_t getUsedCount() const override { return used_.count(); }
    bool hasCellObjects() const override { return cellObjects_ != nullptr; }
    std::int32_t rowCapacity() const override { return used_.capacity(); }
    void clearAll() override;
    void setFrontInsertion(bool on) override;
    void renumberFormulas(std::int32_t position) override;
    // Booleans only; formula and error cells never match.
    std::int32_t find(const TransientObject& value, NwObj* context) const override;
    void getCell(std::int32_t row, TransientObject& value) const override;
    bool setCell(std::int32_t row, TransientObject& value) override;
    void clearCell(std::int32_t row) override;
    void clearCells(std::int32_t row, std::int32_t n) override;
    void takeCell(std::int32_t row, TransientObject& value) override;
    void insertRow(std::int32_t row) override;
    void removeRow(std::int32_t row) override;
    void reserveRows(std::int32_t n) override;
    // Boolean columns have no index.
    void buildIndex(bool) override {}

protected:
    const char* typeText(char (&buffer)[3]) const override;
    bool isWritten(std::int32_t position) const override;
    void writeElement(ObjFileWriter& writer, std::int32_t position) const override;
    void writeGap(ObjFileWriter& writer, std::int32_t n) const override;

private:
    Object* cellObject(std::int32_t position) const;
    void putCellObject(std::int32_t position, Object* object);
    // After cells were cleared: trailing void rows and empty storage go.
    void trimAll();

    BitVector values_;
    BitVector used_;
    ObjectVector* cellObjects_ = nullptr;
};
