// The body of the columns whose cells are plain values in one typed vector: integers, doubles
// and texts. A used bit per position says which slots hold a value; formula and error cells are
// marked in objectMarks_ and live where the column class keeps them. The column class (Column)
// derives from its own instantiation and supplies, as members this body calls:
//
//   static constexpr ColumnValueIndex::KeyKind keyKind;  the index's kind of key
//   void loadValue(std::int32_t position, TransientObject& value, bool shared) const;
//   bool storeFrom(std::int32_t position, TransientObject& value);  a value of any other kind
//                                                                   than void, formula or error;
//                                                                   false when not stored
//   static bool sameKey(Slot stored, Key wanted);   for find without an index
//   void attachCellObject(std::int32_t position, Object* object);  into a cleared slot
//   void detachCellObject(std::int32_t position);   the slot lets go without deleting
//   void cellObjectsRemoved();                       after marks went (optional)
//   static bool startsValue(unsigned char c);        a value's first byte in the stream
//   bool readValue(ObjFileReader& reader, std::int32_t position);  false: invalid content
//   void writeValue(ObjFileWriter& writer, Slot value) const;
#pragma once

#include "KorvantCore/lists/BitVector.h"
#include "KorvantCore/lists/ColumnValueIndex.h"
#include "KorvantCore/lists/ExtendListVector.h"

#include <cstdint>
#include <type_traits>
#include <utility>

template <class Column, class Values>
class KORVANT_CORE_API ValueExtendListVector : public ExtendListVector {
public:
    // What a slot holds: an integer, a double or an owned text.
    using Slot = decltype(std::declval<const Values&>().get(0));

    bool readFrom(ObjFileReader& reader, std::int32_t count) override;
    bool isEmpty() const override { return getUsedCount() == 0; }
    // Final, as the cell operations below: the body calls them within itself directly; inline,
    // as the store asks it around every integer written.
    std::int32_t getUsedCount() const final {
        std::int32_t marked = objectMarks_ ? objectMarks_->count() : 0;
        return used_.count() > marked ? used_.count() : marked;
    }
    bool hasCellObjects() const override { return objectMarks_ != nullptr; }
    std::int32_t rowCapacity() const override { return values_.capacity(); }
    void clearAll() override;
    void setFrontInsertion(bool on) override;
    void getCell(std::int32_t row, TransientObject& value) const override;
    bool setCell(std::int32_t row, TransientObject& value) final;
    void clearCell(std::int32_t row) final { clearCells(row, 1); }
    void clearCells(std::int32_t row, std::int32_t n) final;
    void takeCell(std::int32_t row, TransientObject& value) override;
    void insertRow(std::int32_t row) final;
    // Here both steps are called directly: an appended entry takes this way.
    bool insertCell(std::int32_t row, TransientObject& value) final {
        ValueExtendListVector::insertRow(row);
        return ValueExtendListVector::setCell(row, value);
    }
    void removeRow(std::int32_t row) final;
    void reserveRows(std::int32_t n) override;
    void buildIndex(bool on) override;

protected:
    ValueExtendListVector(std::uint8_t firstRow, std::uint8_t dataType, bool indexed);
    // The values are copied with the extra arguments the vector's copy takes.
    template <class... CopyArguments>
    ValueExtendListVector(const ValueExtendListVector& other, CopyArguments... arguments)
        : ExtendListVector(other), values_(other.values_, arguments...), used_(other.used_) {}

    bool isWritten(std::int32_t position) const override;
    void writeElement(ObjFileWriter& writer, std::int32_t position) const override;

    // The position of the first value equal to the key, through the index when there is one.
    template <class Key> std::int32_t findKey(Key key) const {
        if (index_)
            return index_->find(key);
        for (std::int32_t p = 0; p < used_.count(); ++p)
            if (used_.get(p) && Column::sameKey(values_.get(p), key))
                return p;
        return -1;
    }
    // The value replaces what the position held and enters the index (a NaN never does: it
    // could be neither found nor removed by its value). A number, or a text into an empty slot,
    // in a column without cell objects or an index, as most are, only goes into its slot:
    // inline, as every cell written takes this way.
    void storeValue(std::int32_t position, Slot value) {
        if (!objectMarks_ && !index_ && (std::is_arithmetic_v<Slot> || !used_.get(position))) {
            values_.setAt(position, value);
            used_.setAt(position, true);
            return;
        }
        storeAmongCellObjectsAndIndex(position, value);
    }
    // Every cell object is deleted and every mark goes; the column classes' destructors call it.
    void deleteCellObjects();
    void cellObjectsRemoved() {}

    Values values_;
    BitVector used_;

private:
    Column& self() { return static_cast<Column&>(*this); }
    const Column& self() const { return static_cast<const Column&>(*this); }
    void storeAmongCellObjectsAndIndex(std::int32_t position, Slot value);
    // The value leaves the index and its slot.
    void dropValue(std::int32_t position);
    // The cell object is deleted; its slot and mark go.
    void dropCellObject(std::int32_t position);
    void putCellObject(std::int32_t position, Object* object);
};
