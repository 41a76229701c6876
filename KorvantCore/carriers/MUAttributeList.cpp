#include "KorvantCore/carriers/MUAttributeList.h"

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
