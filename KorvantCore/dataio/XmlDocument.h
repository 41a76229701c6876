// An XML document in memory on libxml2, read from untrusted bytes: the parser reaches no
// network, loads no external DTD or entity and keeps entity references as they stand, and
// refuses a file above a size limit and a document nested deeper than the parser's limit. It
// evaluates XPath 1.0 queries relative to a node, writes itself as indented UTF-8, and keeps
// the nodes taken out of it until it goes, so that selections naming them stay valid.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct _xmlDoc;
struct _xmlNode;

class KORVANT_CORE_API XmlDocument {
public:
    using Node = _xmlNode;

    // DOM node types (the numbers libxml2 shares with the DOM).
    static constexpr int elementNode = 1;
    static constexpr int attributeNode = 2;
    static constexpr int textNode = 3;
    static constexpr int cdataNode = 4;

    // A file above this size is not read.
    static constexpr std::uintmax_t largestFile = 64u << 20;

    // What the parser reports on a document that is not well formed.
    struct ParseError {
        std::string url;
        int line = 0;
        int position = 0;
        std::string reason;
        // The parser's error number; 0 until an error.
        int code = 0;
    };

    ~XmlDocument();
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

    // The file's bytes; false with the reason when it cannot be read or is too large.
    static bool readFile(const std::filesystem::path& path, std::string& bytes, std::string& why);
    // The document of the bytes, or null with the parser's report.
    static std::unique_ptr<XmlDocument> parse(std::string_view bytes, const std::string& url,
                                              ParseError& error);
    // A document whose element is a new one of the name; null with the reason for a name that
    // is no XML name.
    static std::unique_ptr<XmlDocument> withElement(const std::string& name, std::string& why);

    Node* documentNode() const;
    // The document element, or null.
    Node* documentElement() const;

    // The nodes the query selects relative to the context node, in document order; false with
    // the parser's reason for a query that fails or selects no node set.
    bool select(Node* context, const std::string& query, std::vector<Node*>& nodes,
                std::string& why) const;

    // A new element of the qualified name in the namespace (empty: none) for the parent,
    // not yet linked; null with the reason for a name that is no XML name.
    Node* newElement(Node* parent, const std::string& name, const std::string& namespaceUri,
                     std::string& why);
    // Appends a text node; false with the reason for text XML cannot hold.
    bool appendText(Node* element, const std::string& text, std::string& why);
    // Sets the attribute (a namespace declaration for "xmlns" and "xmlns:..."), replacing one
    // of that name; false with the reason for a name that is no XML name or a value XML cannot
    // hold.
    bool setAttribute(Node* element, const std::string& name, const std::string& value,
                      std::string& why);
    // Takes the node out of its parent; it stays valid until the document goes. False for a
    // node without parent (the document itself).
    bool remove(Node* node);

    // The document as indented UTF-8 with a declaration naming UTF-8 and standalone "yes",
    // without a byte-order mark.
    std::string serialize() const;

    // Text XML 1.0 can hold: valid UTF-8 without control characters but tab and line ends.
    static bool isXmlText(const std::string& value);
    // A qualified name of such text.
    static bool isXmlName(const std::string& name);

    // Node facts as the DOM names them.
    static int typeOf(const Node* node);
    // The name with prefix ("#text", "#comment", "#cdata-section", "#document" for those).
    static std::string nameOf(const Node* node);
    static std::string localNameOf(const Node* node);
    static std::string namespaceOf(const Node* node);
    // The node's own value: text of text, CDATA, comment and processing-instruction nodes and
    // of attributes; empty for others.
    static std::string valueOf(const Node* node);
    // Children of every type, in order; attributes of an element are no children.
    static std::vector<Node*> childrenOf(const Node* node);

    // The attribute map of an element: its namespace declarations, then its attributes.
    struct Attribute {
        std::string name;
        std::string localName;
        std::string value;
    };
    static std::vector<Attribute> attributesOf(const Node* node);

private:
    explicit XmlDocument(_xmlDoc* document);

    _xmlDoc* document_;
    std::vector<Node*> removed_;
};
