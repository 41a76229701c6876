// The fields of a node class in declaration order, each found by name within any node of the
// class, and the named values of the class's enumeration types. One table per class, filled by
// its first instance; an unknown node has one of its own that owns the fields it declares.
#pragma once

#include "Meshvert/parsers/vrml1/QvAtom.h"
#include "Meshvert/parsers/vrml1/QvEnumType.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace meshvert {

class QvField;
class QvNode;
class QvReader;

class QvFieldTable {
public:
    QvFieldTable();
    ~QvFieldTable();
    QvFieldTable(const QvFieldTable&) = delete;
    QvFieldTable& operator=(const QvFieldTable&) = delete;

    // A member field of the node, found again at the same place within every node of the class.
    void addField(const QvNode* node, QvAtom name, const QvField& field);
    // A field declared in a file, which the table owns.
    void addOwnedField(QvAtom name, std::unique_ptr<QvField> field);
    int fieldCount() const { return static_cast<int>(entries_.size()); }
    QvAtom fieldName(int index) const { return entries_[static_cast<std::size_t>(index)].name; }
    QvField* fieldOf(QvNode* node, int index) const;
    // The index of the field of that name, or -1.
    int findField(QvAtom name) const;

    // Names are trimmed; a pair given twice is registered twice.
    void addEnumValue(std::string_view typeName, std::string_view valueName, std::int32_t value);
    // The named values of the type, or null.
    const QvEnumType* getEnum(QvAtom typeName) const;

    // Fields in any order and number, up to a word that names none: strict fails there, else
    // the word is given back for the children.
    bool readFields(QvReader& reader, QvNode* node, bool strict) const;
    // The bracketed list after "fields"; it creates fields only in an empty unknown node's table.
    bool readFieldDeclarations(QvReader& reader, QvNode* node);

    // Set once the first instance of the class has registered its fields and values.
    bool isFilled() const { return filled_; }
    void markFilled() { filled_ = true; }

private:
    struct Entry {
        QvAtom name;
        std::ptrdiff_t place = 0;
        std::unique_ptr<QvField> owned;
    };

    std::vector<Entry> entries_;
    std::vector<std::unique_ptr<QvEnumType>> enumerations_;
    bool filled_ = false;
};

} // namespace meshvert
