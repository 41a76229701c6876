#pragma once

#include "Meshvert/parsers/vrml2/eNodeTypes.h"

#include <string>
#include <string_view>

namespace meshvert {

// A VRML 2.0 node the converter translates: it takes its parsed fields by name and value text.
// Nodes are deleted through this base, so that a dictionary or stack that holds any node owns it
// alike.
class CNode {
public:
    // The name holds a DEF name of at most this many characters; a longer one is cut.
    static constexpr std::size_t kNameLength = 254;
    static constexpr std::string_view kUnnamed = "Unknown Node";

    virtual ~CNode() = default;

    virtual eNodeTypes nodeType() const = 0;
    // Releases what the node owns and restores its field defaults and name.
    virtual void reset() = 0;
    virtual void init() { valid_ = true; }
    virtual bool isValid() const { return true; }
    // One parsed field; the name is compared without regard to case, an unknown one ignored,
    // and a text that does not scan leaves the field as it was.
    virtual void setField(std::string_view name, std::string_view text) = 0;

    const std::string& name() const { return name_; }
    void setName(std::string_view name) { name_.assign(name.substr(0, kNameLength)); }

protected:
    CNode() = default;
    CNode(const CNode&) = default;
    CNode& operator=(const CNode&) = default;

    bool valid_ = false;
    std::string name_{kUnnamed};
};

} // namespace meshvert
