// A column of doubles for every number type: real, time, date, money, length, weight, date and
// time, speed, acceleration. A formula or error cell keeps its object pointer in the value slot.
#pragma once

#include "KorvantCore/lists/DoubleVector.h"
#include "KorvantCore/lists/ValueExtendListVector.h"

class KORVANT_CORE_API RealExtendListVector
    : public ValueExtendListVector<RealExtendListVector, DoubleVector> {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    const XQHRuntimeClass* getClass() const override;

    RealExtendListVector(std::uint8_t firstRow, bool indexed, std::uint8_t dataType);
    RealExtendListVector(const RealExtendListVector& other);
    ~RealExtendListVector() override;
    RealExtendListVector* copy() const override;
    std::size_t memUsage() const override;

    // The value kind a list data type maps to: real (1) for real, money, attribute and path, the
    // unit kinds, date (8), date and time (9); void (18) for every other type.
    static std::uint8_t valueKindOf(std::uint8_t dataType);
    std::uint8_t valueKind() const { return valueKind_; }

    // Numbers of the kinds 1 to 9 and real indexes; integers never match. NaN matches nothing.
    std::int32_t find(const TransientObject& value, NwObj* context) const override;

protected:
    Object* cellObjectAt(std::int32_t position) const override;
    const char* typeText(char (&buffer)[3]) const override;

private:
    using Base = ValueExtendListVector<RealExtendListVector, DoubleVector>;
    friend Base;

    static constexpr ColumnValueIndex::KeyKind keyKind = ColumnValueIndex::keyDouble;
    void loadValue(std::int32_t position, TransientObject& value, bool shared) const;
    // An integer is converted, a number of the kinds 1 to 9 taken, any other value stored as 0.
    // A date column keeps only the date part of what is not a date.
    bool storeFrom(std::int32_t position, TransientObject& value);
    static bool sameKey(double stored, double wanted) { return stored == wanted; }
    void attachCellObject(std::int32_t position, Object* object);
    void detachCellObject(std::int32_t position);
    static bool startsValue(unsigned char c) { return c > ')'; }
    // Dates are stored in the file's day count.
    bool readValue(ObjFileReader& reader, std::int32_t position);
    void writeValue(ObjFileWriter& writer, double value) const;

    std::uint8_t valueKind_;
};
