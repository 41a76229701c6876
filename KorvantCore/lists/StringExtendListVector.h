// A column of texts. A formula or error cell keeps its object pointer in the text slot. The
// index, if any, points at the column's own texts and loses an entry before its text is freed.
#pragma once

#include "KorvantCore/lists/StringVector.h"
#include "KorvantCore/lists/ValueExtendListVector.h"
#include "KorvantCore/script/ValueTexts.h"

class KORVANT_CORE_API StringExtendListVector
    : public ValueExtendListVector<StringExtendListVector, StringVector> {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    const XQHRuntimeClass* getClass() const override;

    StringExtendListVector(std::uint8_t firstRow, bool indexed);
    StringExtendListVector(const StringExtendListVector& other);
    ~StringExtendListVector() override;
    StringExtendListVector* copy() const override;
    std::size_t memUsage() const override;

    // Strings only, compared without letter case.
    std::int32_t find(const TransientObject& value, NwObj* context) const override;
    // A cell's text, the column's own, without a value in between: false for a void, formula or
    // error cell.
    bool textAt(std::int32_t row, const char*& text) const {
        std::int32_t p = positionOf(row);
        if (!used_.get(p))
            return false;
        text = values_.get(p);
        return true;
    }
    // A copy of the text of that length (its terminating zero at text[length]) into the cell,
    // as setCell stores a text.
    void store(std::int32_t row, const char* text, std::size_t length) {
        if (std::int32_t p = positionOf(row); p >= 0)
            storeValue(p, ValueTexts::copy(text, length));
    }

protected:
    Object* cellObjectAt(std::int32_t position) const override;
    const char* typeText(char (&buffer)[3]) const override;

private:
    using Base = ValueExtendListVector<StringExtendListVector, StringVector>;
    friend Base;

    static constexpr ColumnValueIndex::KeyKind keyKind = ColumnValueIndex::keyText;
    // Shared: the value refers to the column's text.
    void loadValue(std::int32_t position, TransientObject& value, bool shared) const;
    // Strings only; an owned temporary gives its text up.
    bool storeFrom(std::int32_t position, TransientObject& value);
    static bool sameKey(const char* stored, const char* wanted);
    void attachCellObject(std::int32_t position, Object* object);
    void detachCellObject(std::int32_t position);
    static bool startsValue(unsigned char c) { return c == '"'; }
    bool readValue(ObjFileReader& reader, std::int32_t position);
    void writeValue(ObjFileWriter& writer, const char* value) const;
};
