/*
 * Carries what all node classes share: lifetime by reference count, the registered name, the link
 * between fields and the class's table, and the reading of a body. A derived constructor calls
 * setUpFields; readInstance later uses that table through fieldTable().
 */
#include "Meshvert/parsers/vrml1/QvNode.h"

#include "Meshvert/AsciiChars.h"
#include "Meshvert/parsers/vrml1/QvField.h"
#include "Meshvert/parsers/vrml1/QvFieldTable.h"
#include "Meshvert/parsers/vrml1/QvNameRegistry.h"
#include "Meshvert/parsers/vrml1/QvReader.h"
#include "Meshvert/parsers/vrml1/QvSFEnum.h"

#include <string>
#include <string_view>

namespace meshvert {

namespace {

bool isLetterOrDigit(char c) {
    return isAsciiLetter(c) || isAsciiDigit(c);
}

// Characters that a name written back into a file could not hold.
bool isBadNameChar(char c) {
    return !isLetterOrDigit(c) && (std::string_view("+'\"\\{}").find(c) != std::string_view::npos ||
                                   isAsciiSpace(c) || isAsciiControl(c));
}

bool isNameStart(char c) {
    return isAsciiLetter(c) || c == '_';
}

} // namespace

QvNode::QvNode(QvNodeType type, bool isBuiltIn) : isBuiltIn_(isBuiltIn), type_(type) {}

QvNode::~QvNode() {
    // Without this the registry would keep a pointer to a destroyed node.
    if (!name_.isEmpty())
        removeName(this, name_);
}

void QvNode::releaseReference() {
    // A new node has 0 references, so one that was never referenced goes to -1 here and is
    // destroyed as well.
    if (--refCount_ <= 0)
        delete this;
}

void QvNode::setNodeName(QvAtom name) {
    // The old name must leave the registry while name_ still holds it, since the lists are found
    // by name.
    if (!name_.isEmpty())
        removeName(this, name_);
    const std::string_view text = name.view();
    bool needsRepair = !text.empty() && !isNameStart(text[0]);
    for (std::size_t i = 1; i < text.size() && !needsRepair; ++i)
        needsRepair = isBadNameChar(text[i]);
    if (needsRepair) {
        // The prefix goes before the first character and does not replace it: "+x" becomes "__x",
        // one underscore added and one in place of the plus sign.
        std::string repaired = isNameStart(text[0]) ? "" : "_";
        for (char c : text)
            repaired += isBadNameChar(c) ? '_' : c;
        name = QvAtom::intern(repaired);
    }
    name_ = name;
    if (!name_.isEmpty())
        QvNameRegistry::add(name_, this);
}

void QvNode::removeName(QvNode* node, QvAtom name) {
    if (!QvNameRegistry::remove(name, node))
        QvReader::reportError(
            "QvNode::removeName", "Name \"%s\" (node %llx) is not in dictionary", name.text(),
            static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(node)));
}

void QvNode::setUpFields(QvFieldTable& table, std::initializer_list<FieldBinding> fields,
                         std::initializer_list<EnumValue> enumValues,
                         std::initializer_list<EnumBinding> enumFields) {
    // Taken once before the loop, because the table counts as filled only after both the fields
    // and the named values are in.
    const bool first = !table.isFilled();
    for (const FieldBinding& binding : fields) {
        if (first)
            table.addField(this, QvAtom::intern(binding.name), binding.field);
        binding.field.setContainer(this);
    }
    if (first) {
        for (const EnumValue& value : enumValues)
            table.addEnumValue(value.typeName, value.name, value.value);
        table.markFilled();
    }
    // Runs for every instance, as each has its own field objects, and only after the values are
    // entered, so that getEnum can find them.
    for (const EnumBinding& binding : enumFields)
        binding.field.setEnumeration(table.getEnum(QvAtom::intern(binding.typeName)));
}

bool QvNode::readDeclarations(QvReader& reader) {
    QvAtom word;
    if (reader.readIdentifier(word) && word.view() == "fields") {
        if (!fieldTable().readFieldDeclarations(reader, this)) {
            reader.reportReadError("Bad field specifications for node");
            return false;
        }
        return true;
    }
    // The word belongs to the first field, so readFields must meet it again.
    reader.putBack(word.view());
    return true;
}

bool QvNode::readInstance(QvReader& reader) {
    // Declarations come first, so that the fields they name are in the table when the values are
    // read.
    return readDeclarations(reader) && fieldTable().readFields(reader, this, true);
}

} // namespace meshvert
