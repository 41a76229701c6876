// The base of every VRML 1.0 node: its node-type number, its name given with "DEF", a count of
// the references that groups hold on it, and the reading of its body.
#pragma once

#include "Meshvert/parsers/vrml1/QvAtom.h"
#include "Meshvert/parsers/vrml1/QvNodeType.h"

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace meshvert {

class QvField;
class QvFieldTable;
class QvReader;
class QvSFEnum;

class QvNode {
public:
    virtual ~QvNode();
    QvNode(const QvNode&) = delete;
    QvNode& operator=(const QvNode&) = delete;

    // The class's table; an unknown node's own.
    virtual QvFieldTable& fieldTable() = 0;
    // The body between the braces: "fields" declarations, then fields (no other word allowed).
    virtual bool readInstance(QvReader& reader);

    // The nodes of the subtree with every node reached twice through "USE" counted twice.
    virtual std::int64_t expandedSize() const { return 1; }
    // The levels of the subtree, the node's own included, along the longest path through "USE".
    virtual int height() const { return 1; }

    QvNodeType type() const { return type_; }
    bool isBuiltIn() const { return isBuiltIn_; }

    void addReference() { ++refCount_; }
    // Destroys the node with its last reference.
    void releaseReference();
    int referenceCount() const { return refCount_; }

    QvAtom nodeName() const { return name_; }
    // A name that could not be written back into a file is repaired ("1a b" becomes "_1a_b").
    void setNodeName(QvAtom name);
    // Takes the node out of the registry's list of that name.
    static void removeName(QvNode* node, QvAtom name);

protected:
    struct FieldBinding {
        std::string_view name;
        QvField& field;
    };
    struct EnumValue {
        std::string_view typeName;
        std::string_view name;
        std::int32_t value;
    };
    struct EnumBinding {
        QvSFEnum& field;
        std::string_view typeName;
    };

    QvNode(QvNodeType type, bool isBuiltIn);

    // Links each field to this node; the class's first instance also enters the fields and
    // the named values into the table. Enumeration fields then take their named values.
    void setUpFields(QvFieldTable& table, std::initializer_list<FieldBinding> fields,
                     std::initializer_list<EnumValue> enumValues = {},
                     std::initializer_list<EnumBinding> enumFields = {});
    // A "fields" declaration list at the start of the body; any other word is given back.
    bool readDeclarations(QvReader& reader);

private:
    bool isBuiltIn_;
    QvAtom name_;
    int refCount_ = 0;
    QvNodeType type_;
};

} // namespace meshvert
