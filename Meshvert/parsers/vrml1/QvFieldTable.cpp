/*
 * Maps field names to fields and drives the reading of a node's fields. A built-in class stores
 * each member's byte offset, so one table serves all its nodes; a field declared in a file is
 * owned by the table instead. Both kinds are reached through fieldOf, which readFields uses after
 * findField has matched a word. For an unknown node, readFieldDeclarations has to fill the table
 * before readFields can recognise its fields.
 */
#include "Meshvert/parsers/vrml1/QvFieldTable.h"

#include "Meshvert/parsers/vrml1/QvField.h"
#include "Meshvert/parsers/vrml1/QvNode.h"
#include "Meshvert/parsers/vrml1/QvReader.h"

#include <algorithm>

namespace meshvert {

// Defined here, where QvField is complete, because destroying the entries deletes the owned
// fields.
QvFieldTable::QvFieldTable() = default;
QvFieldTable::~QvFieldTable() = default;

void QvFieldTable::addField(const QvNode* node, QvAtom name, const QvField& field) {
    // The distance runs from the QvNode part to the QvField part, so fieldOf can turn it back
    // without knowing either concrete type. It holds only for nodes of the same class as this one.
    const auto place = reinterpret_cast<const char*>(&field) - reinterpret_cast<const char*>(node);
    entries_.push_back({name, place, nullptr});
}

void QvFieldTable::addOwnedField(QvAtom name, std::unique_ptr<QvField> field) {
    // The place 0 is a filler: fieldOf checks for an owned field first.
    entries_.push_back({name, 0, std::move(field)});
}

// The index must lie in 0 to fieldCount() - 1; the -1 of findField has to be caught before.
QvField* QvFieldTable::fieldOf(QvNode* node, int index) const {
    const Entry& entry = entries_[static_cast<std::size_t>(index)];
    if (entry.owned)
        return entry.owned.get();
    return reinterpret_cast<QvField*>(reinterpret_cast<char*>(node) + entry.place);
}

// With a name registered twice, the first entry wins.
int QvFieldTable::findField(QvAtom name) const {
    const auto found = std::find_if(entries_.begin(), entries_.end(),
                                    [&](const Entry& entry) { return entry.name == name; });
    return found == entries_.end() ? -1 : static_cast<int>(found - entries_.begin());
}

void QvFieldTable::addEnumValue(std::string_view typeName, std::string_view valueName,
                                std::int32_t value) {
    const QvAtom type = QvAtom::internTrimmed(typeName);
    auto found =
        std::find_if(enumerations_.begin(), enumerations_.end(),
                     [&](const auto& enumeration) { return enumeration->typeName == type; });
    if (found == enumerations_.end()) {
        // Each enumeration has its own allocation, so a pointer from getEnum stays valid when the
        // vector grows.
        enumerations_.push_back(std::make_unique<QvEnumType>(QvEnumType{type, {}, {}}));
        found = enumerations_.end() - 1;
    }
    (*found)->values.push_back(value);
    (*found)->names.push_back(QvAtom::internTrimmed(valueName));
}

const QvEnumType* QvFieldTable::getEnum(QvAtom typeName) const {
    for (const auto& enumeration : enumerations_) {
        if (enumeration->typeName == typeName)
            return enumeration.get();
    }
    return nullptr;
}

// For a group body "height 3 Cube {", height is matched and read, then Cube matches nothing and is
// put back as the start of a child. A field given twice is read twice into the same place.
bool QvFieldTable::readFields(QvReader& reader, QvNode* node, bool strict) const {
    // Without fields no word is taken from the input, not even when strict.
    if (entries_.empty())
        return true;
    for (;;) {
        QvAtom word;
        // No further word means the fields have ended, which is success.
        if (!reader.readIdentifier(word) || word.isEmpty())
            return true;
        const int index = findField(word);
        if (index >= 0) {
            // The field has already reported its error; the rest of the body is given up.
            if (!fieldOf(node, index)->read(reader, word))
                return false;
            continue;
        }
        if (strict)
            return false;
        reader.putBack(word.view());
        return true;
    }
}

// "[SFFloat width, MFLong ids]" makes entries 0 and 1. A list that goes bad halfway fails, but the
// fields created before that point stay in the table.
bool QvFieldTable::readFieldDeclarations(QvReader& reader, QvNode* node) {
    char c;
    if (!reader.readNonSpace(c) || c != '[')
        return false;
    if (reader.readNonSpace(c) && c == ']')
        return true;
    reader.unreadChar(c);
    // Decided once before the loop, since the first added field makes the table non-empty. When
    // false, the list is still parsed to move past it, but its type names are not looked up.
    const bool creates = !node->isBuiltIn() && entries_.empty();
    for (;;) {
        QvAtom typeName;
        QvAtom fieldName;
        if (!reader.readIdentifier(typeName) || !reader.readIdentifier(fieldName))
            return false;
        if (creates) {
            auto field = QvField::createFieldByTypeName(typeName);
            // A type no field class has makes the declaration list bad.
            if (!field)
                return false;
            field->setContainer(node);
            addOwnedField(fieldName, std::move(field));
        }
        if (!reader.readNonSpace(c))
            return false;
        if (c == ',') {
            // A comma directly before the closing bracket is accepted.
            if (reader.readNonSpace(c) && c == ']')
                return true;
            reader.unreadChar(c);
            continue;
        }
        return c == ']';
    }
}

} // namespace meshvert
