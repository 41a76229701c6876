/*
 * Wraps one libxml2 tree: parse builds it from bytes, withElement starts a new one, and queries,
 * edits and serialize then work on that same tree. Parsing and XPath run under an XmlParserGuard,
 * which collects the reason for a failure. Nodes are handed out as plain pointers into the tree;
 * remove only unlinks a node and notes it in removed_, and the destructor frees it. Names and text
 * for new nodes pass isXmlName and isXmlText before they reach libxml2. The static node functions
 * branch on typeOf, which also takes null.
 */
#include "KorvantCore/dataio/XmlDocument.h"

#include "KorvantCore/dataio/XmlParserGuard.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlIO.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlsave.h>
#include <libxml/xpath.h>
#include <system_error>

namespace {

// The pointer is borrowed from the string and valid only while that string lives unchanged.
const xmlChar* xml(const std::string& text) {
    return reinterpret_cast<const xmlChar*>(text.c_str());
}

// libxml2 uses null for an absent string; here that becomes the empty string.
std::string text(const xmlChar* value) {
    return value ? reinterpret_cast<const char*>(value) : "";
}

} // namespace

bool XmlDocument::isXmlText(const std::string& value) {
    // xmlCheckUTF8 stops at the first NUL, so a NUL inside the string needs its own search;
    // libxml2 would cut the text there.
    if (xmlCheckUTF8(xml(value)) == 0 || value.find('\0') != std::string::npos)
        return false;
    return std::none_of(value.begin(), value.end(), [](char c) {
        // Without the cast, the bytes of multi-byte UTF-8 characters would be negative where char
        // is signed, count as below 0x20 and be refused.
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r';
    });
}

bool XmlDocument::isXmlName(const std::string& name) {
    // xmlValidateQName answers 0 for a valid name; the 0 passed to it allows no blanks around the
    // name.
    return !name.empty() && isXmlText(name) && xmlValidateQName(xml(name), 0) == 0;
}

namespace {

// The prefix of a qualified name and its local part.
std::pair<std::string, std::string> splitName(const std::string& name) {
    // "p:item" gives {"p", "item"} and "item" gives {"", "item"}. Callers check the name with
    // isXmlName first, so there is at most one colon.
    const std::size_t colon = name.find(':');
    if (colon == std::string::npos)
        return {"", name};
    return {name.substr(0, colon), name.substr(colon + 1)};
}

} // namespace

// Takes ownership of the tree, which the destructor frees.
XmlDocument::XmlDocument(_xmlDoc* document) : document_(document) {}

XmlDocument::~XmlDocument() {
    // Removed nodes are no longer reached from the tree, so they are freed one by one. This comes
    // before xmlFreeDoc because freeing a node still consults its document.
    for (Node* node : removed_)
        xmlFreeNode(node);
    xmlFreeDoc(document_);
}

bool XmlDocument::readFile(const std::filesystem::path& path, std::string& bytes,
                           std::string& why) {
    std::error_code error;
    // Some platforms open a directory like a file and fail only on reading, so it is turned away
    // before the stream is opened.
    if (std::filesystem::is_directory(path, error)) {
        why = std::strerror(EISDIR);
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = std::strerror(errno);
        return false;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    // tellg gives -1 on failure, hence the test for a negative size before the cast. A file of
    // exactly largestFile bytes is still read; the shift by 20 turns the limit into megabytes,
    // here 64.
    if (size < 0 || static_cast<std::uintmax_t>(size) > largestFile) {
        why = "the file is larger than " + std::to_string(largestFile >> 20) + " MB";
        return false;
    }
    bytes.resize(static_cast<std::size_t>(size));
    in.seekg(0);
    if (!in.read(bytes.data(), size)) {
        // A short read need not set errno; EIO then stands in, so that the reason does not read as
        // success.
        why = std::strerror(errno ? errno : EIO);
        return false;
    }
    return true;
}

std::unique_ptr<XmlDocument> XmlDocument::parse(std::string_view bytes, const std::string& url,
                                                ParseError& error) {
    // Bytes need not come from readFile, so the limit is checked again; it also keeps the size
    // within the int that xmlReadMemory takes.
    if (bytes.size() > largestFile) {
        error = {url, 0, 0,
                 "the document is larger than " + std::to_string(largestFile >> 20) + " MB"};
        return nullptr;
    }
    XmlParserGuard guard;
    // No network, no external DTD, entity references kept: a document reads nothing else.
    // Blanks between elements are no text of the document.
    xmlDocPtr document = xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()),
                                       url.empty() ? nullptr : url.c_str(), nullptr,
                                       XML_PARSE_NONET | XML_PARSE_NOBLANKS);
    // libxml2 can return a tree although it reported an error, for example on an undeclared
    // namespace prefix. Such a tree is dropped too; xmlFreeDoc accepts null.
    if (!document || guard.failed()) {
        xmlFreeDoc(document);
        error = guard.error();
        // reason() replaces an empty message by a general one, so a failure carries some text.
        error.reason = guard.reason();
        if (error.url.empty())
            error.url = url;
        return nullptr;
    }
    return std::unique_ptr<XmlDocument>(new XmlDocument(document));
}

std::unique_ptr<XmlDocument> XmlDocument::withElement(const std::string& name, std::string& why) {
    if (!isXmlName(name)) {
        why = "\"" + name + "\" is not a valid XML name";
        return nullptr;
    }
    // Owned from here on, so the return below frees the document when newElement fails. A name
    // such as "p:item" passes the check above but fails there, since a prefix needs a namespace.
    std::unique_ptr<XmlDocument> document(new XmlDocument(xmlNewDoc(BAD_CAST "1.0")));
    Node* element = document->newElement(nullptr, name, "", why);
    if (!element)
        return nullptr;
    xmlDocSetRootElement(document->document_, element);
    return document;
}

XmlDocument::Node* XmlDocument::documentNode() const {
    // xmlDoc and xmlNode begin with the same fields (type, children, parent, siblings, doc), so
    // the document can be handled as a node as long as only these are read.
    return reinterpret_cast<Node*>(document_);
}

XmlDocument::Node* XmlDocument::documentElement() const {
    return xmlDocGetRootElement(document_);
}

bool XmlDocument::select(Node* context, const std::string& query, std::vector<Node*>& nodes,
                         std::string& why) const {
    // Cleared first, so a failed query leaves no nodes of an earlier one behind.
    nodes.clear();
    XmlParserGuard guard;
    xmlXPathContextPtr evaluation = xmlXPathNewContext(document_);
    if (!evaluation) {
        why = "out of memory";
        return false;
    }
    evaluation->node = context;
    xmlXPathObjectPtr result = xmlXPathEvalExpression(xml(query), evaluation);
    // A query such as "count(item)" evaluates without error but gives a number, and is refused as
    // selecting no nodes. A node set that is empty, even with a null nodesetval, is a success with
    // no nodes.
    bool selected = result && result->type == XPATH_NODESET;
    if (selected && result->nodesetval) {
        const xmlNodeSetPtr set = result->nodesetval;
        for (int i = 0; i < set->nodeNr; ++i)
            // Namespace nodes are copies that go with the result: they are not kept.
            if (set->nodeTab[i]->type != XML_NAMESPACE_DECL)
                nodes.push_back(set->nodeTab[i]);
    }
    if (!selected)
        why = result ? "the query does not select nodes" : guard.reason();
    // Frees the result and its set, not the tree nodes that were copied out as pointers.
    xmlXPathFreeObject(result);
    xmlXPathFreeContext(evaluation);
    return selected;
}

XmlDocument::Node* XmlDocument::newElement(Node* parent, const std::string& name,
                                           const std::string& namespaceUri, std::string& why) {
    if (!isXmlName(name) || !isXmlText(namespaceUri)) {
        why = "\"" + name + "\" is not a valid XML name";
        return nullptr;
    }
    const auto [prefix, local] = splitName(name);
    Node* element = xmlNewDocNode(document_, nullptr, xml(local), nullptr);
    // Null asks libxml2 for the default namespace. The pointer borrows from prefix, which
    // therefore has to outlive the calls below.
    const xmlChar* wantedPrefix = prefix.empty() ? nullptr : xml(prefix);
    xmlNsPtr inScope = parent ? xmlSearchNs(document_, parent, wantedPrefix) : nullptr;
    if (!namespaceUri.empty()) {
        // Reuses the parent's declaration when prefix and URI both agree, so a child "p:item" does
        // not repeat xmlns:p. Otherwise the element gets a declaration of its own, which hides an
        // outer one with the same prefix.
        if (inScope && text(inScope->href) == namespaceUri)
            xmlSetNs(element, inScope);
        else
            xmlSetNs(element, xmlNewNs(element, xml(namespaceUri), wantedPrefix));
    } else if (!prefix.empty()) {
        why = "the prefix \"" + prefix + "\" needs a namespace";
        xmlFreeNode(element);
        // Without xmlns="" an unprefixed element would be read back as part of the parent's
        // default namespace. An empty href means the default is already switched off, so nothing
        // is added.
        return nullptr;
    } else if (inScope && inScope->href && *inScope->href) {
        // Out of the parent's default namespace.
        xmlNewNs(element, BAD_CAST "", nullptr);
    }
    return element;
}

bool XmlDocument::appendText(Node* element, const std::string& value, std::string& why) {
    if (!isXmlText(value)) {
        why = "the text holds characters XML cannot hold";
        return false;
    }
    // The text is stored raw and escaped on writing: "a<b" comes out as "a&lt;b". xmlAddChild may
    // merge it into a text node at the end and free the new node, so its pointer is not kept.
    xmlAddChild(element, xmlNewDocTextLen(document_, xml(value), static_cast<int>(value.size())));
    return true;
}

bool XmlDocument::setAttribute(Node* element, const std::string& name, const std::string& value,
                               std::string& why) {
    if (!isXmlName(name) || !isXmlText(value)) {
        why = isXmlText(value) ? "\"" + name + "\" is not a valid XML name"
                               : "the value holds characters XML cannot hold";
        return false;
    }
    const auto [prefix, local] = splitName(name);
    // libxml2 keeps namespace declarations apart from attributes, in nsDef. "xmlns" looks for the
    // null prefix, "xmlns:p" for "p". The element has to be an element node, since only those have
    // nsDef.
    if (name == "xmlns" || prefix == "xmlns") {
        const xmlChar* declared = prefix.empty() ? nullptr : xml(local);
        for (xmlNsPtr ns = element->nsDef; ns; ns = ns->next)
            if (xmlStrEqual(ns->prefix, declared)) {
                // The declaration is changed in place: elements and attributes that point to it
                // move to the new URI with it. The declaration owns its href, hence the free and
                // the fresh copy.
                xmlFree(const_cast<xmlChar*>(ns->href));
                ns->href = xmlStrdup(xml(value));
                return true;
            }
        // xmlNewNs refuses a prefix already declared on the element, so the loop above has to
        // handle replacement first.
        if (!xmlNewNs(element, xml(value), declared)) {
            why = "the namespace declaration \"" + name + "\" is not allowed";
            return false;
        }
        return true;
    }
    // Replaces the value of an existing attribute; for a prefixed name libxml2 looks up the
    // namespace in scope at the element.
    xmlSetProp(element, xml(name), xml(value));
    return true;
}

bool XmlDocument::remove(Node* node) {
    // The parent test also refuses a node that was already unlinked, and a new element not yet
    // linked.
    if (!node || !node->parent || node->type == XML_DOCUMENT_NODE)
        return false;
    xmlUnlinkNode(node);
    // Each node is listed once, as the destructor frees every entry. A node taken out of a removed
    // subtree is unlinked from it first, so the two are freed separately.
    if (std::find(removed_.begin(), removed_.end(), node) == removed_.end())
        removed_.push_back(node);
    return true;
}

std::string XmlDocument::serialize() const {
    xmlBufferPtr buffer = xmlBufferCreate();
    xmlSaveCtxtPtr save = xmlSaveToBuffer(buffer, "UTF-8", XML_SAVE_FORMAT);
    // The standalone mark is set only for the writing and put back afterwards, so the document
    // keeps what it was parsed with.
    const int standalone = document_->standalone;
    document_->standalone = 1;
    xmlSaveDoc(save, document_);
    // Closing flushes the output into the buffer, so it has to come before the buffer is read.
    xmlSaveClose(save);
    document_->standalone = standalone;
    std::string bytes(reinterpret_cast<const char*>(xmlBufferContent(buffer)),
                      static_cast<std::size_t>(xmlBufferLength(buffer)));
    xmlBufferFree(buffer);
    return bytes;
}

// Null gives 0, which matches no node type, so callers can switch on the result before they touch
// the node. The two libxml2-only types become their DOM counterparts: 13 becomes 9 and 14 becomes
// 10.
int XmlDocument::typeOf(const Node* node) {
    if (!node)
        return 0;
    switch (node->type) {
    case XML_HTML_DOCUMENT_NODE:
        return XML_DOCUMENT_NODE;
    case XML_DTD_NODE:
        return XML_DOCUMENT_TYPE_NODE;
    default:
        return node->type;
    }
}

std::string XmlDocument::nameOf(const Node* node) {
    switch (typeOf(node)) {
    case XML_TEXT_NODE:
        return "#text";
    case XML_CDATA_SECTION_NODE:
        return "#cdata-section";
    case XML_COMMENT_NODE:
        return "#comment";
    case XML_DOCUMENT_NODE:
        return "#document";
    case XML_ELEMENT_NODE:
    case XML_ATTRIBUTE_NODE:
        // An attribute is an xmlAttr, but its ns field lies where that of xmlNode does, so one
        // read serves both. With prefix "p" and name "item" the result is "p:item".
        if (node->ns && node->ns->prefix)
            return text(node->ns->prefix) + ":" + text(node->name);
        return text(node->name);
    default:
        return node ? text(node->name) : "";
    }
}

std::string XmlDocument::localNameOf(const Node* node) {
    switch (typeOf(node)) {
    case XML_ELEMENT_NODE:
    case XML_ATTRIBUTE_NODE:
    case XML_PI_NODE:
    case XML_ENTITY_REF_NODE:
    case XML_DOCUMENT_TYPE_NODE:
        return text(node->name);
    default:
        return "";
    }
}

std::string XmlDocument::namespaceOf(const Node* node) {
    const int type = typeOf(node);
    if ((type == XML_ELEMENT_NODE || type == XML_ATTRIBUTE_NODE) && node->ns)
        return text(node->ns->href);
    return "";
}

std::string XmlDocument::valueOf(const Node* node) {
    switch (typeOf(node)) {
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
    case XML_COMMENT_NODE:
    case XML_PI_NODE:
        return text(node->content);
    case XML_ATTRIBUTE_NODE: {
        // An attribute has no content field; its value is put together from its child nodes, with
        // entity references replaced. The string belongs to the caller and is null for an empty
        // value, which text() and xmlFree both accept.
        xmlChar* value = xmlNodeListGetString(node->doc, node->children, 1);
        std::string result = text(value);
        xmlFree(value);
        return result;
    }
    default:
        return "";
    }
}

std::vector<XmlDocument::Node*> XmlDocument::childrenOf(const Node* node) {
    std::vector<Node*> children;
    const int type = typeOf(node);
    // In libxml2 attributes and entity references have child nodes too; they are left out here.
    if (type != XML_ELEMENT_NODE && type != XML_DOCUMENT_NODE)
        return children;
    // The result is a snapshot, so a caller may remove nodes while going through it.
    for (Node* child = node->children; child; child = child->next)
        children.push_back(child);
    return children;
}

std::vector<XmlDocument::Attribute> XmlDocument::attributesOf(const Node* node) {
    std::vector<Attribute> attributes;
    // Only elements have an attribute map.
    if (typeOf(node) != XML_ELEMENT_NODE)
        return attributes;
    // Declarations are not among the properties, so they are listed from nsDef. xmlns:p="urn:x"
    // gives {"xmlns:p", "p", "urn:x"}; the default declaration has "xmlns" as both names.
    for (xmlNsPtr ns = node->nsDef; ns; ns = ns->next) {
        if (ns->prefix)
            attributes.push_back({"xmlns:" + text(ns->prefix), text(ns->prefix), text(ns->href)});
        else
            attributes.push_back({"xmlns", "xmlns", text(ns->href)});
    }
    for (xmlAttrPtr attribute = node->properties; attribute; attribute = attribute->next) {
        const Node* asNode = reinterpret_cast<const Node*>(attribute);
        attributes.push_back({nameOf(asNode), localNameOf(asNode), valueOf(asNode)});
    }
    return attributes;
}
