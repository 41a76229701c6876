// A column of doubles for every number type: real, time, date, money, length, weight, date and
// time, speed, acceleration. A formula or error cell keeps its object pointer in the value slot.
#pragma once

#include "KorvantCore/lists/BitVector.h"
#include "KorvantCore/lists/DoubleVector.h"
#include "KorvantCore/lists/ExtendListVector.h"

class KORVANT_CORE_API RealExtendListVector : public ExtendListVector {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    const XQHRuntimeClass* getClass() const override;

    RealExtendListVector(std::uint8_t firstRow, bool indexed, std::uint8_t dataType);
    RealExtendListVector(const RealExtendListVector& other);
    ~RealExtendListVector() override;
    RealExtendListVector* copy() const override;
    std::size_t memUsage() const override;

    // The value kind a list data type maps to: real (1) for real and money, the unit kinds, date
    // (8), date and time (9); void (18) for every other type.
    static std::uint8_t valueKindOf(std::uint8_t dataType);
    std::uint8_t valueKind() const { return valueKind_; }

    bool readFrom(ObjFileReader& reader, std::int32_t count) override;
    bool isEmpty() const override { return getUsedCount() == 0; }
    std::int32_t getUsedCount() const override;
    bool hasCellObjects() const override { return objectMarks_ != nullptr; }
    std::int32_t rowCapacity() const override { return values_.capacity(); }
    void clearAll() override;
    void setFrontInsertion(bool on) override;
    // Numbers of the kinds 1 to 9 and real indexes; integers never match. NaN matches nothing.
    std::int32_t find(const TransientObject& value, NwObj* context) const override;
    void getCell(std::int32_t row, TransientObject& value) const override;
    // An integer is converted, a number of the kinds 1 to 9 taken, any other value stored as 0.
    // A date column keeps only the date part of what is not a date.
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
    void dropValue(std::int32_t position);
    void dropCellObject(std::int32_t position);
    void putCellObject(std::int32_t position, Object* object);
    void storeValue(std::int32_t position, double value);
    void deleteCellObjects();

    DoubleVector values_;
    BitVector used_;
    std::uint8_t valueKind_;
};
