// The body of the columns whose cells sit in one vector of pointers, objects or paths: what they
// answer straight from the vector. A formula or error cell is marked in objectMarks_.
#pragma once

#include "KorvantCore/lists/ExtendListVector.h"

#include <cstdint>

template <class Vector> class VectorColumn : public ExtendListVector {
public:
    bool isEmpty() const override { return values_.isEmpty(); }
    std::int32_t getUsedCount() const override { return values_.count(); }
    bool hasCellObjects() const override { return objectMarks_ != nullptr; }
    std::int32_t rowCapacity() const override { return values_.capacity(); }
    void setFrontInsertion(bool on) override { values_.setFrontInsertion(on); }
    void reserveRows(std::int32_t n) override { values_.reserve(n); }

protected:
    // The vector is made with the extra arguments its constructor takes.
    template <class... VectorArguments>
    VectorColumn(std::uint8_t firstRow, std::uint8_t dataType, VectorArguments... arguments)
        : ExtendListVector(firstRow, dataType), values_(arguments...) {}
    // The values are copied with the extra arguments the vector's copy takes.
    template <class... CopyArguments>
    VectorColumn(const VectorColumn& other, CopyArguments... arguments)
        : ExtendListVector(other), values_(other.values_, arguments...) {}

    Vector values_;
};
