/*
 * Turns the parser's start, end and text events into one delivery per element. A started element
 * stays pending until the next start or end event; each of these first takes the collected text,
 * then delivers, and only then changes level_, so level_ is still that of the pending element. A
 * false from the delivery is passed back to the parser and makes run return false.
 */
#include "KorvantCore/dataio/XmlSaxImport.h"

#include <algorithm>

XmlSaxImport::XmlSaxImport(const std::string& context, Delivery deliver)
    : parts_(contextParts(context)), deliver_(std::move(deliver)) {}

std::vector<std::string> XmlSaxImport::contextParts(const std::string& context) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t slash = context.find('/'); slash != std::string::npos;
         slash = context.find('/', start)) {
        // "a//b/" gives "a", "b" and "": the empty part between the slashes is skipped, the last
        // one is kept. An empty context gives no parts and so no restriction.
        if (slash > start)
            parts.push_back(context.substr(start, slash - start));
        start = slash + 1;
    }
    if (!context.empty())
        parts.push_back(context.substr(start));
    return parts;
}

bool XmlSaxImport::run(std::string_view bytes, const std::string& url) {
    XmlDocument::ParseError error;
    return XmlSaxParser::run(bytes, url, *this, error);
}

bool XmlSaxImport::startElement(std::string_view localName, std::string_view,
                                const std::vector<XmlSaxParser::Attribute>& attributes) {
    takeText();
    if (!deliverPending())
        return false;
    pendingName_ = localName;
    const auto level = static_cast<std::size_t>(level_ + 1);
    // Only levels covered by the context are recorded, and a level matches only if the one above
    // it did. For "a/b", a matches at level 0, a c below it fails at level 1, and a b there
    // matches.
    if (level < parts_.size()) {
        const bool match =
            (level == 0 || (level - 1 < matchByLevel_.size() && matchByLevel_[level - 1])) &&
            pendingName_ == parts_[level];
        matchByLevel_.resize(std::max(matchByLevel_.size(), level + 1));
        namesByLevel_.resize(std::max(namesByLevel_.size(), level + 1));
        matchByLevel_[level] = match;
        namesByLevel_[level] = pendingName_;
    }
    element_.attributes.clear();
    for (const XmlSaxParser::Attribute& attribute : attributes)
        element_.attributes.emplace_back(attribute.localName, attribute.value);
    ++level_;
    return true;
}

bool XmlSaxImport::endElement() {
    takeText();
    const bool delivered = deliverPending();
    --level_;
    return delivered;
}

void XmlSaxImport::characters(std::string_view text) {
    // The parser cuts a text at entity references and at the ends of its buffer.
    text_.append(text);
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
    // Deeper elements write no entry, so back() still tells whether the enclosing element at the
    // last context level matched. For "a/b", a d inside b at level 2 is delivered through b's
    // match, while a itself is too high at level 0.
    if (!parts_.empty() && (level_ < static_cast<int>(parts_.size()) - 1 || matchByLevel_.empty() ||
                            !matchByLevel_.back()))
        return true;
    element_.level = level_;
    element_.localName = std::move(pendingName_);
    // A moved-from string has no defined content, and an empty name is the sign that nothing is
    // pending, so it is cleared explicitly.
    pendingName_.clear();
    // The receiver gets a reference to a member that is emptied right after the call; what it
    // wants to keep it has to copy.
    const bool delivered = deliver_(element_);
    element_.value.clear();
    element_.attributes.clear();
    return delivered;
}
