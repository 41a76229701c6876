#pragma once

#include "Meshvert/parsers/vrml2/GrowableText.h"
#include "Meshvert/parsers/vrml2/NodeDictionary.h"

namespace meshvert {

// A prototype as the reader records it: its interface (field name to default value text, with
// the field's kind) and its body text. An instance is a copy of the declaration.
class ProtoDefinition {
public:
    ProtoDefinition() = default;
    ProtoDefinition(const ProtoDefinition& other);
    ProtoDefinition& operator=(const ProtoDefinition&) = delete;

    // Cleared before an instance's body is parsed in place.
    bool flag = false;
    NodeDictionary& interface() { return interface_; }
    const NodeDictionary& interface() const { return interface_; }
    GrowableText& body() { return body_; }
    const GrowableText& body() const { return body_; }

private:
    NodeDictionary interface_;
    GrowableText body_;
};

} // namespace meshvert
