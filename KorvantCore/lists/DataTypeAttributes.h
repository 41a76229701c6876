// A format entry that also types its cells: the data type with its format string and, for
// list-typed columns, the prototype list (the format list) of the lists in its cells; the
// with-tree and single-key flags of an index; and whether the column is written as an XML
// attribute.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/lists/FormatAttributes.h"

#include <memory>
#include <string>

class KORVANT_CORE_API DataTypeAttributes : public FormatAttributes {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static KeywordTable keywords;

    DataTypeAttributes() = default;
    // Duplicates the text and clones the prototype.
    DataTypeAttributes(const DataTypeAttributes& other);
    ~DataTypeAttributes() override;

    const XQHRuntimeClass* getClass() const override;
    std::size_t memUsage() const override;
    FormatAttributes* clone() const override;
    bool isDefault() const override;
    std::uint8_t dataType() const override { return dataType_; }
    const char* formatString() const override {
        return formatString_.empty() ? nullptr : formatString_.c_str();
    }
    const Object* prototype() const override { return prototype_.get(); }
    void applyTo(CellFormat& format) const override;
    void fillLevels(FormatChange& change, int level) const override;
    void removeAttributes(std::uint32_t attributes) override;
    bool xmlAttribute() const override { return xml_; }
    void setXmlAttribute(bool flag) override { xml_ = flag; }
    bool sameAs(const FormatAttributes& other) const override;

    bool withTree() const { return withTree_; }
    bool singleKey() const { return singleKey_; }

    // Reads a prototype list when the pending keyword names a list class; null, the keyword
    // left pending, for any other keyword. A read object that is no list is dropped.
    static std::unique_ptr<Object> readPrototype(ObjFileReader& reader, const char* keyword);
    // The prototype in its stream form, announced by its class keyword.
    static void writePrototype(ObjFileWriter& writer, const Object& prototype);
    // A copy of a prototype list (copy mode 2), or null.
    static std::unique_ptr<Object> clonePrototype(const Object* prototype);
    // Formats of files before UTF-8 texts wrote the boolean mask so.
    static std::string modernFormatString(const char* text);

protected:
    bool readKeyword(ObjFileReader& reader, const char* keyword) override;
    void writeAttributes(ObjFileWriter& writer) const override;
    void takeExtraAttributes(const FormatChange& change, std::uint32_t set, std::uint32_t) override;

private:
    bool withTree_ = false;
    bool singleKey_ = false;
    bool xml_ = false;
    std::uint8_t dataType_ = 0;
    std::string formatString_; // empty: none
    std::unique_ptr<Object> prototype_;
};
