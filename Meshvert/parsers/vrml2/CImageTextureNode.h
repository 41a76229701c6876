#pragma once

#include "Meshvert/parsers/vrml2/CShapeTextureNode.h"

#include <string>

namespace meshvert {

// A texture whose picture is a file named by its url: the first candidate of the list that
// can be read, on the disk or on a web server.
class CImageTextureNode final : public CShapeTextureNode {
public:
    // The url holds at most this many characters; a longer one is cut.
    static constexpr std::size_t kUrlLength = 255;

    eNodeTypes nodeType() const override { return eImageTexture; }
    void reset() override;
    void setField(std::string_view name, std::string_view text) override;
    std::unique_ptr<CInstanceableNode> clone() const override;
    MshkHold<MshkTexImage> applyTo(MshkPart* part) override;
    // True when a candidate names a web address or a file that is there, where the picture
    // would be read from.
    bool prepare() override;

    // The VRML file being read, whose folder relative names are looked for in.
    void setDocumentPath(std::string_view path) { documentPath_.assign(path); }
    const std::string& url() const { return url_; }

private:
    std::string url_;
    std::string documentPath_;
};

} // namespace meshvert
