// Streams a document through the parser without building it, as the XML readers of untrusted
// bytes need it: no network, no external DTD or entity, a text above the size limit of a file
// refused and a document nested deeper than the parser's limit ended. A handler hears each
// element start and end and every piece of text as the parser cuts it (at entity references and
// at the ends of its buffer); comments and processing instructions are not passed on.
#pragma once

#include "KorvantCore/dataio/XmlDocument.h"

#include <string>
#include <string_view>
#include <vector>

class XmlSaxParser {
public:
    struct Attribute {
        std::string_view localName;
        std::string_view value;
    };

    class Handler {
    public:
        virtual ~Handler() = default;
        // False stops the parse.
        virtual bool startElement(std::string_view localName, std::string_view namespaceUri,
                                  const std::vector<Attribute>& attributes) = 0;
        virtual bool endElement() = 0;
        virtual void characters(std::string_view text) = 0;
    };

    // Whether the whole document was read and no handler call stopped it. A document that is
    // not well formed, or is refused, leaves the parser's first error in `error` (its code not 0).
    static bool run(std::string_view bytes, const std::string& url, Handler& handler,
                    XmlDocument::ParseError& error);

private:
    explicit XmlSaxParser(Handler& handler) : handler_(handler) {}

    static void onStart(void* data, const unsigned char* localName, const unsigned char* prefix,
                        const unsigned char* uri, int namespaceCount,
                        const unsigned char** namespaces, int attributeCount, int defaulted,
                        const unsigned char** attributes);
    static void onEnd(void* data, const unsigned char* localName, const unsigned char* prefix,
                      const unsigned char* uri);
    static void onCharacters(void* data, const unsigned char* text, int length);
    static XmlSaxParser& of(void* data);
    void stop();

    Handler& handler_;
    void* parser_ = nullptr;
    bool stopped_ = false;
    std::vector<Attribute> attributes_;
};
