#include "KorvantCore/dataio/XmlSaxImport.h"

#include "KorvantCore/dataio/XmlParserGuard.h"

#include <cstring>
#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <limits>

namespace {

std::string text(const xmlChar* value) {
    return value ? reinterpret_cast<const char*>(value) : "";
}

} // namespace

XmlSaxImport::XmlSaxImport(const std::string& context, Delivery deliver)
    : parts_(contextParts(context)), deliver_(std::move(deliver)) {}

std::vector<std::string> XmlSaxImport::contextParts(const std::string& context) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t slash = context.find('/'); slash != std::string::npos;
         slash = context.find('/', start)) {
        if (slash > start)
            parts.push_back(context.substr(start, slash - start));
        start = slash + 1;
    }
    if (!context.empty())
        parts.push_back(context.substr(start));
    return parts;
}

bool XmlSaxImport::run(std::string_view bytes, const std::string& url) {
    if (bytes.size() > XmlDocument::largestFile ||
        bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return false;
    XmlParserGuard guard;
    xmlParserCtxtPtr parser =
        xmlCreateMemoryParserCtxt(bytes.data(), static_cast<int>(bytes.size()));
    if (!parser)
        return false;
    if (!url.empty())
        parser->input->filename = reinterpret_cast<char*>(xmlStrdup(BAD_CAST url.c_str()));
    // No network and no external DTD. The text of internal entities comes as characters.
    xmlCtxtUseOptions(parser, XML_PARSE_NONET);
    xmlSAXHandlerPtr sax = parser->sax;
    sax->startElementNs = &XmlSaxImport::onStart;
    sax->endElementNs = &XmlSaxImport::onEnd;
    sax->characters = &XmlSaxImport::onCharacters;
    sax->cdataBlock = &XmlSaxImport::onCharacters;
    sax->ignorableWhitespace = nullptr;
    sax->reference = nullptr;
    sax->comment = nullptr;
    sax->processingInstruction = nullptr;
    sax->startElement = nullptr;
    sax->endElement = nullptr;
    parser->_private = this;
    parser_ = parser;
    xmlParseDocument(parser);
    const bool read = parser->wellFormed && !stopped_ && !guard.failed();
    if (parser->myDoc)
        xmlFreeDoc(parser->myDoc);
    parser->myDoc = nullptr;
    xmlFreeParserCtxt(parser);
    parser_ = nullptr;
    return read;
}

void XmlSaxImport::stop() {
    stopped_ = true;
    xmlStopParser(static_cast<xmlParserCtxtPtr>(parser_));
}

void XmlSaxImport::onStart(void* data, const xmlChar* localName, const xmlChar*, const xmlChar*,
                           int, const xmlChar**, int attributeCount, int,
                           const xmlChar** attributes) {
    auto& import = *static_cast<XmlSaxImport*>(static_cast<xmlParserCtxtPtr>(data)->_private);
    if (import.stopped_)
        return;
    import.takeText();
    if (!import.deliverPending())
        return import.stop();
    import.pendingName_ = text(localName);
    const auto level = static_cast<std::size_t>(import.level_ + 1);
    if (level < import.parts_.size()) {
        const bool match = (level == 0 || (level - 1 < import.matchByLevel_.size() &&
                                           import.matchByLevel_[level - 1])) &&
                           import.pendingName_ == import.parts_[level];
        import.matchByLevel_.resize(std::max(import.matchByLevel_.size(), level + 1));
        import.namesByLevel_.resize(std::max(import.namesByLevel_.size(), level + 1));
        import.matchByLevel_[level] = match;
        import.namesByLevel_[level] = import.pendingName_;
    }
    // Each attribute comes as local name, prefix, URI, value start and value end.
    import.element_.attributes.clear();
    for (int i = 0; i < attributeCount; ++i) {
        const xmlChar* const* attribute = attributes + 5 * i;
        import.element_.attributes.emplace_back(
            text(attribute[0]), std::string(reinterpret_cast<const char*>(attribute[3]),
                                            static_cast<std::size_t>(attribute[4] - attribute[3])));
    }
    ++import.level_;
}

void XmlSaxImport::onEnd(void* data, const xmlChar*, const xmlChar*, const xmlChar*) {
    auto& import = *static_cast<XmlSaxImport*>(static_cast<xmlParserCtxtPtr>(data)->_private);
    if (import.stopped_)
        return;
    import.takeText();
    const bool delivered = import.deliverPending();
    --import.level_;
    if (!delivered)
        import.stop();
}

void XmlSaxImport::onCharacters(void* data, const xmlChar* value, int length) {
    auto& import = *static_cast<XmlSaxImport*>(static_cast<xmlParserCtxtPtr>(data)->_private);
    // The parser cuts a text at entity references and at the ends of its buffer.
    import.text_.append(
        std::string_view(reinterpret_cast<const char*>(value), static_cast<std::size_t>(length)));
}

void XmlSaxImport::takeText() {
    // White space alone is no text.
    if (text_.find_first_not_of(" \t\r\n") != std::string::npos)
        element_.value = text_;
    text_.clear();
}

bool XmlSaxImport::deliverPending() {
    if (pendingName_.empty())
        return true;
    if (!parts_.empty() && (level_ < static_cast<int>(parts_.size()) - 1 || matchByLevel_.empty() ||
                            !matchByLevel_.back()))
        return true;
    element_.level = level_;
    element_.localName = std::move(pendingName_);
    pendingName_.clear();
    const bool delivered = deliver_(element_);
    element_.value.clear();
    element_.attributes.clear();
    return delivered;
}
