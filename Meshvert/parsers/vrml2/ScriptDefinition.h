#pragma once

#include "Meshvert/parsers/vrml2/GrowableText.h"
#include "Meshvert/parsers/vrml2/NodeDictionary.h"

namespace meshvert {

// A Script node as the reader records it: its declared fields (name to value text, with the
// field's kind) and a text buffer.
class ScriptDefinition {
public:
    NodeDictionary& fields() { return fields_; }
    const NodeDictionary& fields() const { return fields_; }
    GrowableText& text() { return text_; }

private:
    NodeDictionary fields_;
    GrowableText text_;
};

} // namespace meshvert
