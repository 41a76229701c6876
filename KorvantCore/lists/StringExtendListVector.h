// A column of texts. A formula or error cell keeps its object pointer in the text slot. The
// index, if any, points at the column's own texts and loses an entry before its text is freed.
#pragma once

#include "KorvantCore/lists/BitVector.h"
#include "KorvantCore/lists/ExtendListVector.h"
#include "KorvantCore/lists/StringVector.h"

class KORVANT_CORE_API StringExtendListVector : public ExtendListVector {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    const XQHRuntimeClass* getClass() const override;

    StringExtendListVector(std::uint8_t firstRow, bool indexed);
    StringExtendListVector(const StringExtendListVector& other);
    ~StringExtendListVector() override;
    StringExtendListVector* copy() const override;
    std::size_t memUsage() const override;

    bool readFrom(ObjFileReader& reader, std::int32_t count) override;
    bool isEmpty() const override { return getUsedCount() == 0; }
    std::int32_t getUsedCount() const override;
    bool hasCellObjects() const override { return objectMarks_ != nullptr; }
    std::int32_t rowCapacity() const override { return values_.capacity(); }
    void clearAll() override;
    void setFrontInsertion(bool on) override;
    // Strings only, compared without letter case.
    std::int32_t find(const TransientObject& value, NwObj* context) const override;
    // A text as a string that refers to the column's text.
    void getCell(std::int32_t row, TransientObject& value) const override;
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
    // The text leaves the index and is freed.
    void dropValue(std::int32_t position);
    void dropCellObject(std::int32_t position);
    void putCellObject(std::int32_t position, Object* object);
    // Takes over the text.
    void storeValue(std::int32_t position, char* text);
    void deleteCellObjects();

    StringVector values_;
    BitVector used_;
};
