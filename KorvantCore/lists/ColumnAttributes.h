// The format of one column, kept in the column table, indexed by column: a typed entry with the
// column's width in characters (0 = unset).
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/lists/DataTypeAttributes.h"

// Copies are plain member copies, which clone() relies on. A further attribute must be carried
// through isDefault, applyTo, fillLevels, takeExtraAttributes, removeAttributes, sameAs and the
// two stream methods, or it gets lost on one of these paths.
class KORVANT_CORE_API ColumnAttributes : public DataTypeAttributes {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }

    ColumnAttributes() = default;
    ColumnAttributes(const ColumnAttributes&) = default;

    const XQHRuntimeClass* getClass() const override;
    FormatAttributes* clone() const override;
    bool isDefault() const override;
    std::int16_t columnWidth() const override { return width_; }
    void applyTo(CellFormat& format) const override;
    void fillLevels(FormatChange& change, int level) const override;
    void removeAttributes(std::uint32_t attributes) override;
    bool sameAs(const FormatAttributes& other) const override;

protected:
    const char* blockKeyword() const override;
    // True when the keyword was handled here; other keywords go to the base class.
    bool readKeyword(ObjFileReader& reader, const char* keyword) override;
    void writeAttributes(ObjFileWriter& writer) const override;
    void takeExtraAttributes(const FormatChange& change, std::uint32_t set,
                             std::uint32_t level) override;

private:
    // Signed 16 bits; 0 means unset, so a width of 0 cannot be stored as a setting.
    std::int16_t width_ = 0;
};
