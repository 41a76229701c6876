// A column of 32-bit integers. Its few formula and error cells live in a compact side vector;
// the integer slot of such a position holds the object's slot number there.
#pragma once

#include "KorvantCore/lists/IntegerVector.h"
#include "KorvantCore/lists/ValueExtendListVector.h"

class ObjectVector;

class KORVANT_CORE_API IntegerExtendListVector
    : public ValueExtendListVector<IntegerExtendListVector, IntegerVector> {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    const XQHRuntimeClass* getClass() const override;

    IntegerExtendListVector(std::uint8_t firstRow, bool indexed);
    IntegerExtendListVector(const IntegerExtendListVector& other);
    ~IntegerExtendListVector() override;
    IntegerExtendListVector* copy() const override;
    std::size_t memUsage() const override;

    // Integers, numbers within the 32-bit range (truncated) and real indexes.
    std::int32_t find(const TransientObject& value, NwObj* context) const override;

    // A cell's integer without a value in between: false for a void, formula or error cell.
    bool integerAt(std::int32_t row, std::int32_t& value) const {
        std::int32_t p = positionOf(row);
        if (!used_.get(p))
            return false;
        value = values_.get(p);
        return true;
    }
    // The integer into the cell, as setCell stores an integer value.
    void store(std::int32_t row, std::int32_t value) {
        if (std::int32_t p = positionOf(row); p >= 0)
            storeValue(p, value);
    }
    // The integer in a new row behind the last used one, as insertCell stores it there.
    void appendInteger(std::int32_t value) {
        std::int32_t p = getUsedCount();
        ExtendListVector::insertRow(p + firstRow());
        storeValue(p, value);
    }

protected:
    Object* cellObjectAt(std::int32_t position) const override;
    const char* typeText(char (&buffer)[3]) const override;

private:
    using Base = ValueExtendListVector<IntegerExtendListVector, IntegerVector>;
    friend Base;

    static constexpr ColumnValueIndex::KeyKind keyKind = ColumnValueIndex::keyInteger;
    void loadValue(std::int32_t position, TransientObject& value, bool shared) const;
    // Numbers outside the 32-bit range leave the cell unchanged.
    bool storeFrom(std::int32_t position, TransientObject& value);
    static bool sameKey(std::int32_t stored, std::int32_t wanted) { return stored == wanted; }
    void attachCellObject(std::int32_t position, Object* object);
    void detachCellObject(std::int32_t position);
    // The side vector goes with the last mark, else loses its trailing free slots.
    void cellObjectsRemoved();
    static bool startsValue(unsigned char c) { return c == '-' || (c >= '0' && c <= '9'); }
    bool readValue(ObjFileReader& reader, std::int32_t position);
    void writeValue(ObjFileWriter& writer, std::int32_t value) const;

    ObjectVector* cellObjects_ = nullptr;
};
