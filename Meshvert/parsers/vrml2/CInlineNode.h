#pragma once

#include "Meshvert/parsers/vrml2/CNode.h"

#include <optional>
#include <string>

namespace meshvert {

// An Inline: the file whose nodes stand in its place, the first of its url list.
class CInlineNode final : public CNode {
public:
    CInlineNode() { valid_ = true; }
    eNodeTypes nodeType() const override { return eInline; }
    // Forgets the url.
    void reset() override { url_.reset(); }
    // "url": the first url of the list.
    void setField(std::string_view name, std::string_view text) override;

    const std::optional<std::string>& url() const { return url_; }

private:
    std::optional<std::string> url_;
};

} // namespace meshvert
