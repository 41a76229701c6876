// Building elements from the rows of node tables, replacing the selected nodes by them, and
// deleting the nodes a query selects.
#include "KorvantCore/dataio/NwXML.h"
#include "KorvantCore/dataio/XmlDocument.h"
#include "KorvantCore/dataio/XmlNodePath.h"
#include "KorvantCore/dataio/XmlNodeTable.h"
#include "KorvantCore/dataio/XmlReport.h"
#include "KorvantCore/lists/List.h"

#include <libxml/tree.h>

namespace {

// Only elements, and a document without its element, take element children.
bool takesElements(const xmlNode* parent) {
    // In libxml2 the doc field of a document node points to the document itself, so the root test
    // below also works for that node. Once it has a root element, a second one is refused.
    const int type = XmlDocument::typeOf(parent);
    return type == XmlDocument::elementNode ||
           (type == XML_DOCUMENT_NODE && !xmlDocGetRootElement(parent->doc));
}

// The namespace of a row: its own text, else the default.
std::string namespaceOfRow(const List& table, std::int32_t row, const std::string& fallback) {
    std::string text;
    if (XmlNodeTable::stringCell(table, XmlNodeTable::namespaceColumn, row, text) && !text.empty())
        return text;
    return fallback;
}

} // namespace

// The context node is pushed even when it is null; insertRows then finds no parent and reports it.
// Push and pop stay paired, so the stack has its old depth again after success and failure alike.
bool NwXML::insertNodes(const List& table) {
    parentStack_.push_back(contextNode_);
    const bool inserted = insertRows(table, 0);
    parentStack_.pop_back();
    return inserted;
}

// Recursive together with fillElement, which pushes the new element as parent and calls back with
// the row's children table. A failure stops at once and undoes nothing: if row 3 fails, the
// elements of rows 1 and 2 stay in the document.
bool NwXML::insertRows(const List& table, int depth) {
    Node* parent = parentStack_.empty() ? nullptr : parentStack_.back();
    if (!parent || !document_) {
        XmlReport::line("insertNodes: missing parent to insert nodes to");
        return false;
    }
    // The outermost table has depth 0, so tables at depths 0 to 256 are taken and one at depth 257
    // is refused.
    if (depth > deepestNodeTable) {
        XmlReport::line("insertNodes: the node table nests deeper than " +
                        std::to_string(deepestNodeTable) + " levels");
        return false;
    }
    // Read anew for each table: a row without a namespace inherits that of its direct parent,
    // which for a children table is the element just created.
    const std::string defaultNamespace = XmlDocument::namespaceOf(parent);
    const std::int32_t rows = table.lastUsedRow();
    for (std::int32_t row = 1; row <= rows; ++row) {
        std::string name;
        if (!XmlNodeTable::stringCell(table, XmlNodeTable::nameColumn, row, name) || name.empty()) {
            XmlReport::line("insertNodes: an element without node name is not allowed");
            return false;
        }
        std::string why;
        Node* element =
            document_->newElement(parent, name, namespaceOfRow(table, row, defaultNamespace), why);
        if (!element) {
            XmlReport::line("insertNodes: couldn't create the element node " +
                            XmlReport::quoted(name) + ": " + why);
            return false;
        }
        // Tested for each row because the answer can change within the loop: under a document
        // without a root, row 1 becomes the root and row 2 is refused. The refused element is not
        // linked yet, so it has to be freed here.
        if (!takesElements(parent)) {
            xmlFreeNode(element);
            XmlReport::line("insertNodes: couldn't insert the child node " +
                            XmlReport::quoted(name) + ": the parent '" + XmlNodePath::of(parent) +
                            "' cannot hold elements");
            return false;
        }
        // Linked before it is filled, so the tree owns the element from here on. When fillElement
        // fails nothing needs freeing, and the partly filled element remains.
        xmlAddChild(parent, element);
        if (!fillElement(element, table, row, depth))
            return false;
    }
    return true;
}

// The text is appended before the children, so the value precedes the child elements in the
// document.
bool NwXML::fillElement(Node* element, const List& table, std::int32_t row, int depth) {
    std::string value;
    if (XmlNodeTable::stringCell(table, XmlNodeTable::valueColumn, row, value) && !value.empty()) {
        std::string why;
        if (!document_->appendText(element, value, why)) {
            XmlReport::line("insertValue: couldn't create a text node: " + why);
            return false;
        }
    }
    if (const List* attributes =
            XmlNodeTable::tableCell(table, XmlNodeTable::attributesColumn, row)) {
        const std::int32_t count = attributes->lastUsedRow();
        for (std::int32_t i = 1; i <= count; ++i) {
            std::string name;
            std::string text;
            XmlNodeTable::stringCell(*attributes, XmlNodeTable::attributeNameColumn, i, name);
            XmlNodeTable::stringCell(*attributes, XmlNodeTable::attributeValueColumn, i, text);
            std::string why;
            if (!document_->setAttribute(element, name, text, why)) {
                XmlReport::line("insertAttributes: couldn't set the attribute " +
                                XmlReport::quoted(name) + ": " + why);
                return false;
            }
        }
    }
    if (const List* children = XmlNodeTable::tableCell(table, XmlNodeTable::childrenColumn, row)) {
        // insertRows takes its parent from the top of the stack. The pop comes before the return,
        // so a failed children table does not leave this element behind as the parent.
        parentStack_.push_back(element);
        const bool inserted = insertRows(*children, depth + 1);
        parentStack_.pop_back();
        return inserted;
    }
    return true;
}

// Pairs rows with selected nodes in order: row 1 replaces the first node, row 2 the second. With
// fewer rows than nodes the rest is left alone; with three rows for two nodes, both are replaced
// and the third row fails.
bool NwXML::updateNodes(const List& table) {
    if (!selection_) {
        XmlReport::line("updateNodes: the nodes to update must be selected first");
        return false;
    }
    // Pairing starts at the first node, however far the iteration had come. Afterwards the
    // position stands behind the last node taken.
    selection_->position = 0;
    const std::string defaultNamespace = XmlDocument::namespaceOf(contextNode_);
    const std::int32_t rows = table.lastUsedRow();
    for (std::int32_t row = 1; row <= rows; ++row) {
        if (selection_->position >= selection_->nodes.size()) {
            XmlReport::line(
                "updateNodes: not enough selected nodes: the last action failed, but raied no "
                "error");
            return false;
        }
        Node* old = selection_->nodes[selection_->position++];
        std::string name;
        if (!XmlNodeTable::stringCell(table, XmlNodeTable::nameColumn, row, name) || name.empty()) {
            XmlReport::line("updateNodes: an element without node name is not allowed");
            return false;
        }
        std::string why;
        Node* element = document_->newElement(contextNode_, name,
                                              namespaceOfRow(table, row, defaultNamespace), why);
        if (!element) {
            XmlReport::line("updateNodes: couldn't create an element node " +
                            XmlReport::quoted(name) + ": " + why);
            return false;
        }
        // The old node must be a child of the context node.
        if (!contextNode_ || old->parent != contextNode_ ||
            XmlDocument::typeOf(old) == XmlDocument::attributeNode) {
            xmlFreeNode(element);
            XmlReport::line("updateNodes: couldn't insert the new child node '/" + name +
                            "' of the context node '" + XmlNodePath::of(contextNode_) +
                            "': the node to replace is not a child of the context node");
            return false;
        }
        // The old node marks the place, so the new element goes in before it first; removing the
        // old one earlier would lose the position among the siblings.
        xmlAddPrevSibling(old, element);
        document_->remove(old);
        if (!fillElement(element, table, row, 0))
            return false;
    }
    return true;
}

bool NwXML::deleteNodes(const std::string& query) {
    if (!document_ || !contextNode_)
        return false;
    auto selection = std::make_unique<Selection>();
    std::string why;
    // The query fills a fresh selection that becomes the current one only on success. A failed
    // query drops the earlier selection too.
    if (!document_->select(contextNode_, query, selection->nodes, why)) {
        selection_.reset();
        XmlReport::line("deleteNodes: couldn't select nodes to be deleted through the query " +
                        XmlReport::quoted(query) + ": " + why);
        return false;
    }
    selection_ = std::move(selection);
    // One refused node does not end the loop: the others are still removed, and the answer turns
    // false at the end.
    bool removed = true;
    for (Node* node : selection_->nodes)
        if (!document_->remove(node))
            removed = false;
    if (!removed) {
        XmlReport::line("deleteNodes: couldn't delete nodes through the query " +
                        XmlReport::quoted(query) + ": the document node cannot be removed");
        return false;
    }
    return true;
}
