#include "KorvantCore/carriers/MUAttributeList.h"

#include "KorvantCore/lists/List.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/units/MatToken.h"

#include <cstring>
#include <string>

MUAttributeList::MUAttributeList(const MUAttributeList& other) {
    entries_.reserve(other.entries_.size());
    for (const Entry& entry : other.entries_)
        append(entry.name.getText(), *entry.value, entry.successor);
}

void MUAttributeList::append(const char* name, const TransientObject& value,
                             std::int32_t successor) {
    Entry& entry = entries_.emplace_back();
    entry.name.assign(name);
    entry.value = std::make_unique<TransientObject>();
    entry.value->assign(value);
    entry.successor = successor;
}

void MUAttributeList::assignFromTable(List& table, std::int32_t columns) {
    entries_.clear();
    TransientObject name;
    TransientObject value;
    TransientObject successor;
    std::string previousName;
    for (std::int32_t row = 1; row <= table.lastUsedRow(); ++row) {
        table.getCell(1, row, name);
        if (name.getKind() == TransientObject::kindString && *name.getString())
            previousName = name.getString();
        table.getCell(columns > 2 ? 2 : 1, row, value);
        table.getCell(columns, row, successor);
        append(previousName.c_str(), value,
               successor.getKind() == TransientObject::kindInteger
                   ? static_cast<std::int32_t>(successor.getInteger())
                   : missingSuccessor);
    }
}

void MUAttributeList::keepTextValuesOnly() {
    for (Entry& entry : entries_)
        if (entry.value->getKind() != TransientObject::kindString)
            entry.value->setString("");
}

bool MUAttributeList::rowMatches(std::int32_t index, MatToken& unit) const {
    const Entry& entry = entries_[index];
    return unit.attributeEquals(entry.name.getEntry(), *entry.value);
}

void MUAttributeList::writeTo(ObjFileWriter& writer, const char* key) const {
    writer.beginNumberedBlock(key, count());
    for (const Entry& entry : entries_) {
        writer.writeKeyword("-");
        writer.writeString(entry.name.getText());
        entry.value->writeTo(writer);
        writer.writeSpacedInt(entry.successor);
    }
    writer.endBlock();
}

void MUAttributeList::readFrom(ObjFileReader& reader) {
    const int count = reader.readIntOpenBlock();
    for (int i = 0; i < count && std::strcmp(reader.peekKeyword(), "-") == 0; ++i) {
        reader.consumeKeyword();
        const char* read = reader.readString();
        const std::string name = read ? read : "";
        auto value = std::make_unique<TransientObject>();
        if (!TransientObject::readFrom(*value, reader))
            continue;
        Entry& entry = entries_.emplace_back();
        entry.name.assign(name.c_str());
        entry.value = std::move(value);
        entry.successor = reader.readInt();
    }
    reader.skipBlockKeywords();
}

void MUAttributeList::relocate() {
    for (Entry& entry : entries_)
        entry.value->relocate();
}
