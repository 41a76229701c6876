#include "KorvantCore/lists/DataTypeAttributes.h"

#include "KorvantCore/lists/CellFormat.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/registry/KeywordTable.h"
#include "KorvantCore/registry/ListFactory.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

#include <cstring>

namespace DataTypeAttributesKeyword {
// 1 to n in row order, which the table checks when the core starts.
enum Id : std::int32_t {
    withTree = 1,
    singleKey,
    xmlAttribute,
    rightSide,
    dataType,
    charCount,
    formatString,
};

constinit const KeywordRow rows[] = {
    {withTree, "with_tree"},         {singleKey, "single_key"},
    {xmlAttribute, "xmlAttribute"},  {rightSide, "right_side"},
    {dataType, "data_type"},         {charCount, "char_count"},
    {formatString, "format_string"}, {0, nullptr},
};
} // namespace DataTypeAttributesKeyword

XQHRuntimeClass DataTypeAttributes::myXQHRuntimeClass = {
    &FormatAttributes::myXQHRuntimeClass, 0, 0, "DataTypeAttributes", sizeof(DataTypeAttributes)};
constinit KeywordTable DataTypeAttributes::keywords("DataTypeAttributes",
                                                    DataTypeAttributesKeyword::rows);

DataTypeAttributes::DataTypeAttributes(const DataTypeAttributes& other)
    : FormatAttributes(other), withTree_(other.withTree_), singleKey_(other.singleKey_),
      xml_(other.xml_), dataType_(other.dataType_), formatString_(other.formatString_),
      prototype_(clonePrototype(other.prototype_.get())) {}

DataTypeAttributes::~DataTypeAttributes() = default;

const XQHRuntimeClass* DataTypeAttributes::getClass() const {
    return &myXQHRuntimeClass;
}

std::size_t DataTypeAttributes::memUsage() const {
    std::size_t bytes = sizeof(*this);
    if (!formatString_.empty())
        bytes += formatString_.size() + 1;
    if (prototype_)
        bytes += prototype_->memUsage();
    return bytes;
}

FormatAttributes* DataTypeAttributes::clone() const {
    return new DataTypeAttributes(*this);
}

bool DataTypeAttributes::isDefault() const {
    return FormatAttributes::isDefault() && dataType_ == 0 && !xml_;
}

void DataTypeAttributes::applyTo(CellFormat& format) const {
    FormatAttributes::applyTo(format);
    if (dataType_ != 0) {
        format.withTree = withTree_;
        format.singleKey = singleKey_;
        format.dataType = dataType_;
        format.formatString = formatString();
        format.prototype = prototype_.get();
        format.unsetMask &=
            ~(FormatAttribute::dataType | FormatAttribute::withTree | FormatAttribute::singleKey |
              FormatAttribute::formatString | FormatAttribute::prototype);
    }
    format.xmlAttribute = xml_;
    format.unsetMask &= ~FormatAttribute::xmlAttribute;
}

void DataTypeAttributes::fillLevels(FormatChange& change, int level) const {
    FormatAttributes::fillLevels(change, level);
    change.dataTypeCode = dataType_;
    change.withTreeFlag = withTree_;
    change.singleKeyFlag = singleKey_;
    change.xmlFlag = xml_;
    change.formatText = formatString();
    change.prototypeList = prototype_.get();
}

void DataTypeAttributes::takeExtraAttributes(const FormatChange& change, std::uint32_t set,
                                             std::uint32_t) {
    if (set & FormatAttribute::dataType) {
        dataType_ = change.dataTypeCode;
        set |= FormatAttribute::withTree | FormatAttribute::singleKey |
               FormatAttribute::formatString | FormatAttribute::prototype;
    }
    if (set & FormatAttribute::withTree)
        withTree_ = change.withTreeFlag;
    if (set & FormatAttribute::singleKey)
        singleKey_ = change.singleKeyFlag;
    if (set & FormatAttribute::formatString)
        formatString_ = change.formatText ? change.formatText : "";
    if ((set & FormatAttribute::prototype) && change.prototypeList != prototype_.get())
        prototype_ = clonePrototype(change.prototypeList);
    if (set & FormatAttribute::xmlAttribute)
        xml_ = change.xmlFlag;
}

void DataTypeAttributes::removeAttributes(std::uint32_t attributes) {
    FormatAttributes::removeAttributes(attributes);
    if (attributes & FormatAttribute::dataType) {
        dataType_ = 0;
        attributes |= FormatAttribute::withTree | FormatAttribute::singleKey |
                      FormatAttribute::formatString | FormatAttribute::prototype;
    }
    if (attributes & FormatAttribute::withTree)
        withTree_ = false;
    if (attributes & FormatAttribute::singleKey)
        singleKey_ = false;
    if (attributes & FormatAttribute::formatString)
        formatString_.clear();
    if (attributes & FormatAttribute::prototype)
        prototype_.reset();
    if (attributes & FormatAttribute::xmlAttribute)
        xml_ = false;
}

bool DataTypeAttributes::sameAs(const FormatAttributes& other) const {
    if (!FormatAttributes::sameAs(other))
        return false;
    const auto& typed = static_cast<const DataTypeAttributes&>(other);
    const Object* otherPrototype = typed.prototype_.get();
    bool samePrototype =
        prototype_ ? otherPrototype && prototype_->getClass() == otherPrototype->getClass()
                   : !otherPrototype;
    return withTree_ == typed.withTree_ && singleKey_ == typed.singleKey_ && xml_ == typed.xml_ &&
           dataType_ == typed.dataType_ && formatString_ == typed.formatString_ && samePrototype;
}

std::unique_ptr<Object> DataTypeAttributes::readPrototype(ObjFileReader& reader,
                                                          const char* keyword) {
    ListFactory::Creator create = ListFactory::find(keyword);
    if (!create)
        return nullptr;
    reader.consumeKeyword();
    TolvaneObject* made = create(nullptr);
    if (!made) {
        reader.skipBlock();
        return nullptr;
    }
    std::unique_ptr<Object> kept(made);
    // The object's reader takes its block up to and with the closing brace.
    made->readFrom(reader);
    if (!made->isKindOf(List::Class()))
        return nullptr;
    static_cast<List*>(made)->afterLoad(1);
    return kept;
}

void DataTypeAttributes::writePrototype(ObjFileWriter& writer, const Object& prototype) {
    // The class block once: a list's own writer opens it too.
    auto& list = const_cast<List&>(static_cast<const List&>(prototype));
    writer.beginBlock(list.classKeyword());
    list.writeListFileBody(writer);
    writer.endBlock();
}

std::unique_ptr<Object> DataTypeAttributes::clonePrototype(const Object* prototype) {
    return std::unique_ptr<Object>(prototype ? prototype->copy() : nullptr);
}

std::string DataTypeAttributes::modernFormatString(const char* text) {
    if (!text)
        return {};
    return std::strcmp(text, "%1ub") == 0 ? std::string("AAAAA") : std::string(text);
}

bool DataTypeAttributes::readKeyword(ObjFileReader& reader, const char* keyword) {
    std::int32_t id = keywords.find(keyword);
    if (id == 0) {
        if (FormatAttributes::readKeyword(reader, keyword))
            return true;
        if (prototype_)
            return false;
        prototype_ = readPrototype(reader, keyword);
        return prototype_ != nullptr;
    }
    reader.consumeKeyword();
    switch (id) {
    case DataTypeAttributesKeyword::withTree:
        withTree_ = true;
        reader.skipLine();
        break;
    case DataTypeAttributesKeyword::singleKey:
        singleKey_ = true;
        reader.skipLine();
        break;
    case DataTypeAttributesKeyword::xmlAttribute:
        xml_ = true;
        reader.skipLine();
        break;
    case DataTypeAttributesKeyword::rightSide:
        reader.readInt();
        setJustification(2);
        break;
    case DataTypeAttributesKeyword::dataType:
        dataType_ = static_cast<std::uint8_t>(reader.readInt());
        break;
    case DataTypeAttributesKeyword::charCount:
        reader.readInt();
        break;
    case DataTypeAttributesKeyword::formatString:
        formatString_ = modernFormatString(reader.readString());
        break;
    }
    return true;
}

void DataTypeAttributes::writeAttributes(ObjFileWriter& writer) const {
    FormatAttributes::writeAttributes(writer);
    if (withTree_)
        writer.writeKeyword("with_tree");
    if (singleKey_)
        writer.writeKeyword("single_key");
    if (xml_)
        writer.writeKeyword("xmlAttribute");
    if (dataType_ != 0) {
        writer.writeKeyword("data_type");
        writer.writeSpacedInt(dataType_);
    }
    if (!formatString_.empty()) {
        writer.writeKeyword("format_string");
        writer.writeString(formatString_.c_str());
    }
    if (prototype_)
        writePrototype(writer, *prototype_);
}
