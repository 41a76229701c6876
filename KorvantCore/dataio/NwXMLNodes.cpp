// Moving the context node, selecting nodes by XPath, walking the selection and copying nodes
// into node tables.
#include "KorvantCore/dataio/NwXML.h"
#include "KorvantCore/dataio/XmlDocument.h"
#include "KorvantCore/dataio/XmlNodePath.h"
#include "KorvantCore/dataio/XmlNodeTable.h"
#include "KorvantCore/dataio/XmlReport.h"
#include "KorvantCore/lists/Table.h"

bool NwXML::setContextNode(const std::string& query) {
    if (!document_)
        return false;
    if (!contextNode_) {
        Node* element = document_->documentElement();
        contextNode_ = element ? element : document_->documentNode();
        return true;
    }
    if (query == "/") {
        contextNode_ = document_->documentNode();
        return true;
    }
    std::vector<Node*> nodes;
    std::string why;
    if (!document_->select(contextNode_, query, nodes, why)) {
        XmlReport::line("setContext: couldn't get the context node through the query \"" + query +
                        "\": " + why);
        return false;
    }
    if (nodes.empty())
        return false;
    contextNode_ = nodes.front();
    return true;
}

bool NwXML::select(const std::string& query, const char* operation) {
    if (!document_) {
        XmlReport::line(std::string(operation) + ": there is not an open document");
        return false;
    }
    if (!contextNode_) {
        XmlReport::line(std::string(operation) + ": there is no set context node");
        return false;
    }
    auto selection = std::make_unique<Selection>();
    if (query.empty()) {
        selection->nodes = XmlDocument::childrenOf(contextNode_);
    } else {
        std::string why;
        if (!document_->select(contextNode_, query, selection->nodes, why)) {
            selection_.reset();
            XmlReport::line(std::string(operation) +
                            ": couldn't select nodes through the query \"" + query + "\": " + why);
            return false;
        }
    }
    selection_ = std::move(selection);
    return !selection_->nodes.empty();
}

bool NwXML::isSelectedElement() {
    selection_->position = 0;
    for (Node* node : selection_->nodes)
        if (XmlDocument::typeOf(node) == XmlDocument::elementNode)
            return true;
    return false;
}

bool NwXML::selectNodes(const std::string& query) {
    return select(query, "selectNodes") && isSelectedElement();
}

Table* NwXML::getNodes(const std::string& query, std::int32_t levels) {
    Table* table = XmlNodeTable::newNodeTable();
    if (select(query, "selectNodes")) {
        fillNodeTable(selection_->nodes, *table, levels);
        selection_->position = selection_->nodes.size();
    }
    return table;
}

void NwXML::getNextElement() {
    currentNode_ = nullptr;
    std::vector<Node*>& nodes = selection_->nodes;
    while (selection_->position < nodes.size()) {
        Node* node = nodes[selection_->position++];
        if (XmlDocument::typeOf(node) == XmlDocument::elementNode) {
            currentNode_ = node;
            return;
        }
    }
}

bool NwXML::getNextNode() {
    if (!selection_)
        return false;
    getNextElement();
    if (!currentNode_)
        return false;
    attributesNode_ = currentNode_;
    return true;
}

std::string NwXML::currentNodeName() const {
    return currentNode_ ? XmlDocument::localNameOf(currentNode_) : std::string();
}

std::string NwXML::currentNodeValue() const {
    return currentNode_ ? valueOfFirstText(currentNode_) : std::string();
}

std::int32_t NwXML::attributeCount() const {
    return static_cast<std::int32_t>(XmlDocument::attributesOf(attributesNode_).size());
}

std::string NwXML::attributeName(std::int32_t position) const {
    const std::vector<XmlDocument::Attribute> attributes =
        XmlDocument::attributesOf(attributesNode_);
    if (position < 0 || static_cast<std::size_t>(position) >= attributes.size())
        return {};
    return attributes[static_cast<std::size_t>(position)].localName;
}

std::string NwXML::attributeValue(std::int32_t position) const {
    const std::vector<XmlDocument::Attribute> attributes =
        XmlDocument::attributesOf(attributesNode_);
    if (position < 0 || static_cast<std::size_t>(position) >= attributes.size())
        return {};
    return attributes[static_cast<std::size_t>(position)].value;
}

std::string NwXML::attributeValue(const std::string& name) const {
    for (const XmlDocument::Attribute& attribute : XmlDocument::attributesOf(attributesNode_))
        if (attribute.name == name)
            return attribute.value;
    return {};
}

bool NwXML::selectChildren() {
    if (!currentNode_)
        return false;
    selectionStack_.push_back(std::move(selection_));
    selection_ = std::make_unique<Selection>();
    selection_->nodes = XmlDocument::childrenOf(currentNode_);
    return isSelectedElement();
}

bool NwXML::closeChildren() {
    if (selectionStack_.empty())
        return false;
    selection_ = std::move(selectionStack_.back());
    selectionStack_.pop_back();
    return true;
}

std::string NwXML::valueOfFirstText(const Node* node) {
    for (Node* child : XmlDocument::childrenOf(node))
        if (XmlDocument::typeOf(child) == XmlDocument::textNode)
            return XmlDocument::valueOf(child);
    return {};
}

Table* NwXML::attributeTableOf(const Node* node) const {
    const std::vector<XmlDocument::Attribute> attributes = XmlDocument::attributesOf(node);
    if (attributes.empty())
        return nullptr;
    Table* table = XmlNodeTable::newAttributeTable();
    std::int32_t row = 1;
    for (const XmlDocument::Attribute& attribute : attributes) {
        XmlNodeTable::setStringCell(*table, XmlNodeTable::attributeNameColumn, row, attribute.name);
        if (!attribute.value.empty())
            XmlNodeTable::setStringCell(*table, XmlNodeTable::attributeValueColumn, row,
                                        attribute.value);
        ++row;
    }
    return table;
}

void NwXML::fillNodeTable(const std::vector<Node*>& nodes, List& table, std::int32_t levels) {
    std::int32_t row = 0;
    for (Node* node : nodes) {
        ++row;
        const int type = XmlDocument::typeOf(node);
        // Attributes and texts keep their rows empty.
        if (type == XmlDocument::attributeNode || type == XmlDocument::textNode)
            continue;
        XmlNodeTable::setStringCell(table, XmlNodeTable::nameColumn, row,
                                    XmlDocument::localNameOf(node));
        XmlNodeTable::setStringCell(table, XmlNodeTable::namespaceColumn, row,
                                    XmlDocument::namespaceOf(node));
        const std::string value =
            type == XmlDocument::cdataNode ? XmlDocument::valueOf(node) : valueOfFirstText(node);
        if (!value.empty())
            XmlNodeTable::setStringCell(table, XmlNodeTable::valueColumn, row, value);
        if (Table* attributes = attributeTableOf(node))
            XmlNodeTable::setTableCell(table, XmlNodeTable::attributesColumn, row, attributes);
        const std::vector<Node*> children = XmlDocument::childrenOf(node);
        if (levels >= 1 && !children.empty()) {
            Table* childTable = XmlNodeTable::newNodeTable();
            fillNodeTable(children, *childTable, levels - 1);
            XmlNodeTable::setTableCell(table, XmlNodeTable::childrenColumn, row, childTable);
        }
    }
}
