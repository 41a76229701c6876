// Streams a whole document through the parser without building it, and hands each element on
// with its nesting level (0 for the document element), local name, text and attributes. A
// context path ("a/b") restricts what is handed on to the elements named by its last part
// under the elements named by the parts before it, and everything inside them. An element is
// handed on when the next element starts or an element ends, so that its text is complete;
// its text is the last text between two element tags holding more than white space seen
// until then.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/dataio/XmlSaxParser.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class KORVANT_CORE_API XmlSaxImport : private XmlSaxParser::Handler {
public:
    struct Element {
        int level = 0;
        std::string localName;
        std::string value;
        // Local name and value of each attribute.
        std::vector<std::pair<std::string, std::string>> attributes;
    };
    // False stops the import.
    using Delivery = std::function<bool(const Element&)>;

    XmlSaxImport(const std::string& context, Delivery deliver);

    // The context's parts: empty parts before a "/" are skipped, the part after the last "/"
    // is kept even when empty.
    static std::vector<std::string> contextParts(const std::string& context);

    // Whether the whole document was read and every delivery succeeded.
    bool run(std::string_view bytes, const std::string& url);

private:
    bool startElement(std::string_view localName, std::string_view namespaceUri,
                      const std::vector<XmlSaxParser::Attribute>& attributes) override;
    bool endElement() override;
    void characters(std::string_view text) override;

    // The text since the last element event becomes the pending value unless it is white space.
    void takeText();
    bool deliverPending();

    std::vector<std::string> parts_;
    Delivery deliver_;
    int level_ = -1;
    std::string pendingName_;
    std::string text_;
    Element element_;
    std::vector<std::string> namesByLevel_;
    std::vector<bool> matchByLevel_;
};
