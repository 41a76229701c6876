// Streams a whole document through the parser without building it, and hands each element on
// with its nesting level (0 for the document element), local name, text and attributes. A
// context path ("a/b") restricts what is handed on to the elements named by its last part
// under the elements named by the parts before it, and everything inside them. An element is
// handed on when the next element starts or an element ends, so that its text is complete;
// its text is the last text between two element tags holding more than white space seen
// until then.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class KORVANT_CORE_API XmlSaxImport {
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
    static void onStart(void* data, const unsigned char* localName, const unsigned char* prefix,
                        const unsigned char* uri, int namespaceCount,
                        const unsigned char** namespaces, int attributeCount, int defaulted,
                        const unsigned char** attributes);
    static void onEnd(void* data, const unsigned char* localName, const unsigned char* prefix,
                      const unsigned char* uri);
    static void onCharacters(void* data, const unsigned char* text, int length);

    // The text since the last element event becomes the pending value unless it is white space.
    void takeText();
    bool deliverPending();
    void stop();

    std::vector<std::string> parts_;
    Delivery deliver_;
    void* parser_ = nullptr;
    bool stopped_ = false;
    int level_ = -1;
    std::string pendingName_;
    std::string text_;
    Element element_;
    std::vector<std::string> namesByLevel_;
    std::vector<bool> matchByLevel_;
};
