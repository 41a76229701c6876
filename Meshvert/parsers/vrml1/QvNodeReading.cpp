/*
 * Reads nodes recursively: readChild looks at one word and hands over to readUse or readNode, and
 * readNode creates the node and has it read its own body, where groups read further children. The
 * reader's list of nodes being read is the path from the outermost open node to the current one;
 * it serves the depth limit and the check for cycles. Faults are reported to the reader, and a
 * node whose body is faulty is still kept.
 */
#include "Meshvert/parsers/vrml1/QvNodeReading.h"

#include "Meshvert/parsers/vrml1/QvGroup.h"
#include "Meshvert/parsers/vrml1/QvNodeCatalogue.h"
#include "Meshvert/parsers/vrml1/QvReader.h"
#include "Meshvert/parsers/vrml1/QvUnknownNode.h"

#include <algorithm>

namespace meshvert {

namespace {

// Reading nests a few calls per level, and every walk of the tree one per level; deeper trees
// would run out of stack. A "USE" counts with the levels of the subtree it hangs in.
constexpr std::size_t deepestNesting = 200;

// Reads the body after the opening brace and the brace that closes it.
void readBody(QvReader& reader, QvNode* node) {
    auto& open = reader.nodesBeingRead();
    // The node stays on this list exactly while its body is read, so that a "USE" inside can see
    // which nodes enclose it. It is taken off before the result is looked at, so a failed body
    // leaves the list balanced.
    open.push_back(node);
    const bool read = node->readInstance(reader);
    open.pop_back();
    if (!read) {
        reader.skipToClosingBrace();
        return;
    }
    char c;
    if (!reader.readNonSpace(c))
        reader.reportReadError("Expected '%c'; got EOF", '}');
    else if (c != '}')
        reader.reportReadError("Expected '%c'; got '%c'", '}', c);
}

} // namespace

QvGroup* readScene(QvReader& reader) {
    reader.setTildeNoticePending(true);
    auto* root = new QvGroup;
    root->readChildren(reader);
    return root;
}

bool readChild(QvReader& reader, QvNode*& node) {
    node = nullptr;
    QvAtom word;
    // Finding no identifier is the normal end of the children, not a fault, unless the header was
    // bad.
    if (!reader.readIdentifier(word))
        return reader.headerOk();
    if (word.isEmpty() || word.view() == "NULL")
        return true;
    if (word.view() == "USE")
        return readUse(reader, node);
    return readNode(reader, word, node);
}

bool readUse(QvReader& reader, QvNode*& node) {
    node = nullptr;
    QvAtom name;
    if (!reader.readNameString(name)) {
        reader.reportReadError("Premature end of file after USE");
        return false;
    }
    // Looked up under the name as written in the file, not the repaired one that the node may
    // bear.
    QvNode* found = reader.findDefinition(name);
    if (!found) {
        reader.reportReadError("Unknown reference \"%s\"", name.text());
        return false;
    }
    // A node among its own descendants would make every walk of the tree endless.
    const auto& open = reader.nodesBeingRead();
    if (std::find(open.begin(), open.end(), found) != open.end()) {
        reader.reportReadError("Reference \"%s\" to a node that encloses it", name.text());
        return false;
    }
    // The subtree hangs below the open nodes, so both depths add up: with 3 nodes open a height of
    // 197 is accepted (200), one of 198 is refused (201).
    if (open.size() + static_cast<std::size_t>(found->height()) > deepestNesting) {
        reader.reportReadError("Reference \"%s\" nests nodes deeper than %zu levels", name.text(),
                               deepestNesting);
        return false;
    }
    // Asked last, so that a reference refused above never reaches the count of expanded nodes.
    if (!reader.admitExpandedNodes(found->expandedSize())) {
        reader.reportReadError("Reference \"%s\" makes the scene larger than %lld nodes",
                               name.text(), static_cast<long long>(QvReader::mostExpandedNodes));
        return false;
    }
    node = found;
    return true;
}

bool readNode(QvReader& reader, QvAtom word, QvNode*& node) {
    node = nullptr;
    QvAtom name;
    QvAtom typeName = word;
    if (word.view() == "DEF") {
        // Every fault of the definition is reported before it is given up.
        typeName = QvAtom();
        bool defined = true;
        // If the name cannot be read, the type is not tried and stays empty, so the checks below
        // report that as well and then give up.
        if (!reader.readNameString(name) || !reader.readIdentifier(typeName)) {
            reader.reportReadError("Premature end of file after DEF");
            defined = false;
        }
        if (name.isEmpty()) {
            reader.reportReadError("No name given after %s", "DEF");
            defined = false;
        }
        if (typeName.isEmpty()) {
            reader.reportReadError("Invalid definition of %s", name.text());
            return false;
        }
        if (!defined)
            return false;
    }
    char c;
    if (!reader.readNonSpace(c)) {
        reader.reportReadError("Expected '%c'; got EOF", '{');
        return false;
    }
    if (c != '{') {
        reader.reportReadError("Expected '%c'; got '%c'", '{', c);
        return false;
    }
    // With 200 nodes open this one would be level 201. It is refused before it is created, and its
    // whole body is skipped so that reading can go on behind it.
    if (reader.nodesBeingRead().size() >= deepestNesting) {
        reader.reportReadError("Nodes nested deeper than %zu levels", deepestNesting);
        reader.skipToClosingBrace();
        return false;
    }
    QvNode* created = createNode(reader, typeName);
    if (!created) {
        reader.skipToClosingBrace();
        return false;
    }
    if (!name.isEmpty()) {
        // Entered before the body is read, so a "USE" of this name inside it can find this very
        // node and be refused as a cycle. The definition keeps the written name, while setNodeName
        // may repair the node's own: "1a" is defined as "1a" but borne as "_1a".
        reader.addDefinition(name, created);
        created->setNodeName(name);
    }
    readBody(reader, created);
    node = created;
    return true;
}

QvNode* createNode(QvReader& reader, QvAtom typeName) {
    if (QvNode* node = createCatalogueNode(typeName))
        return node;
    QvText token;
    const bool read = reader.readString(token);
    // This is only a look ahead: the token goes back in either case, so that readDeclarations
    // finds "fields" again or the skipping starts from it.
    reader.putBack(token.view());
    if (!read || !token.equals("fields"))
        return nullptr;
    return new QvUnknownNode(typeName.view());
}

} // namespace meshvert
