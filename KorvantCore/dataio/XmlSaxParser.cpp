/*
 * Runs a libxml2 SAX parse over bytes in memory and hands elements and text to a Handler. run()
 * keeps the XmlSaxParser on its own stack and stores its address in the context's _private, from
 * where the static callbacks fetch it again. A handler's refusal sets stopped_, which silences
 * later callbacks and makes run() answer false.
 */
#include "KorvantCore/dataio/XmlSaxParser.h"

#include "KorvantCore/dataio/XmlParserGuard.h"

#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <limits>

namespace {

// libxml2 passes null for an absent URI, and a string_view must not be built from a null pointer.
std::string_view text(const xmlChar* value) {
    return value ? reinterpret_cast<const char*>(value) : "";
}

} // namespace

bool XmlSaxParser::run(std::string_view bytes, const std::string& url, Handler& handler,
                       XmlDocument::ParseError& error) {
    error = {};
    error.url = url;
    // The second limit is there because libxml2 takes the length as an int; the cast further down
    // relies on it.
    if (bytes.size() > XmlDocument::largestFile ||
        bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        error.reason =
            "the document is larger than " + std::to_string(XmlDocument::largestFile >> 20) + " MB";
        error.code = XML_ERR_INTERNAL_ERROR;
        return false;
    }
    // Built before the context and asked after the parse, so that it spans the parser's whole
    // life.
    XmlParserGuard guard;
    xmlParserCtxtPtr parser =
        xmlCreateMemoryParserCtxt(bytes.data(), static_cast<int>(bytes.size()));
    if (!parser) {
        error.reason = bytes.empty() ? "the document is empty" : "out of memory";
        error.code = bytes.empty() ? XML_ERR_DOCUMENT_EMPTY : XML_ERR_NO_MEMORY;
        return false;
    }
    if (!url.empty())
        parser->input->filename = reinterpret_cast<char*>(xmlStrdup(BAD_CAST url.c_str()));
    // No network and no external DTD. The text of internal entities comes as characters.
    xmlCtxtUseOptions(parser, XML_PARSE_NONET);
    xmlSAXHandlerPtr sax = parser->sax;
    // With the element and text callbacks replaced, libxml2 adds no such nodes to a tree. Its
    // startDocument callback stays, so myDoc is still created and has to be freed below.
    sax->startElementNs = &XmlSaxParser::onStart;
    sax->endElementNs = &XmlSaxParser::onEnd;
    sax->characters = &XmlSaxParser::onCharacters;
    sax->cdataBlock = &XmlSaxParser::onCharacters;
    sax->ignorableWhitespace = nullptr;
    sax->reference = nullptr;
    sax->comment = nullptr;
    sax->processingInstruction = nullptr;
    sax->startElement = nullptr;
    sax->endElement = nullptr;
    XmlSaxParser self(handler);
    parser->_private = &self;
    self.parser_ = parser;
    xmlParseDocument(parser);
    // Taken before the context is freed. xmlFreeParserCtxt leaves myDoc alone, hence the separate
    // xmlFreeDoc.
    const bool wellFormed = parser->wellFormed && !guard.failed();
    if (parser->myDoc)
        xmlFreeDoc(parser->myDoc);
    parser->myDoc = nullptr;
    xmlFreeParserCtxt(parser);
    // A stop by the handler is not an error: run() then answers false while `error` holds nothing
    // but the url.
    if (!wellFormed && !self.stopped_) {
        error = guard.error();
        error.reason = guard.reason();
        if (error.url.empty())
            error.url = url;
        if (error.code == 0)
            error.code = XML_ERR_INTERNAL_ERROR;
    }
    return wellFormed && !self.stopped_;
}

XmlSaxParser& XmlSaxParser::of(void* data) {
    return *static_cast<XmlSaxParser*>(static_cast<xmlParserCtxtPtr>(data)->_private);
}

void XmlSaxParser::stop() {
    // Set first, since callbacks can still arrive before the parser has unwound.
    stopped_ = true;
    xmlStopParser(static_cast<xmlParserCtxtPtr>(parser_));
}

void XmlSaxParser::onStart(void* data, const xmlChar* localName, const xmlChar*, const xmlChar* uri,
                           int, const xmlChar**, int attributeCount, int,
                           const xmlChar** attributes) {
    XmlSaxParser& self = of(data);
    if (self.stopped_)
        return;
    // Each attribute comes as local name, prefix, URI, value start and value end.
    self.attributes_.clear();
    for (int i = 0; i < attributeCount; ++i) {
        // Five pointers make one attribute, so i = 2 starts at index 10. The value has no
        // terminating zero; its length is end minus start.
        const xmlChar* const* attribute = attributes + 5 * i;
        self.attributes_.push_back(
            {text(attribute[0]),
             std::string_view(reinterpret_cast<const char*>(attribute[3]),
                              static_cast<std::size_t>(attribute[4] - attribute[3]))});
    }
    // The views point into the parser's memory, so a handler that keeps a name or value must copy
    // it.
    if (!self.handler_.startElement(text(localName), text(uri), self.attributes_))
        self.stop();
}

void XmlSaxParser::onEnd(void* data, const xmlChar*, const xmlChar*, const xmlChar*) {
    XmlSaxParser& self = of(data);
    if (!self.stopped_ && !self.handler_.endElement())
        self.stop();
}

void XmlSaxParser::onCharacters(void* data, const xmlChar* value, int length) {
    XmlSaxParser& self = of(data);
    if (!self.stopped_)
        self.handler_.characters(std::string_view(reinterpret_cast<const char*>(value),
                                                  static_cast<std::size_t>(length)));
}
