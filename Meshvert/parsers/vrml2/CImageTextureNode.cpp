/*
 * Turns a texture's url list into a picture on a part. The list is kept as text and split again by
 * each of its two readers: prepare only asks whether some candidate could be read, while applyTo
 * loads the first one that reads and hands the picture to applyImage. Both look names up against
 * documentPath_, so that has to be set before either runs.
 */
#include "Meshvert/parsers/vrml2/CImageTextureNode.h"

#include "Meshvert/parsers/images/ImageFile.h"
#include "Meshvert/parsers/images/TextureImageLoader.h"
#include "Meshvert/parsers/vrml2/FieldValueReaders.h"
#include "Meshvert/parsers/vrml2/TextCompare.h"
#include "platform/mshk/MshkAttribute.h"

#include <exception>
#include <filesystem>
#include <iostream>
#include <vector>

namespace meshvert {

namespace {

// Looked for as the readers open it: a Windows name with '\' between folders is a local one.
bool exists(const std::string& path) {
    // With the error code a failing lookup counts as absent instead of throwing.
    std::error_code error;
    return std::filesystem::exists(localPathOf(path), error);
}

// The text after the last '/', else after the last '\', else all of it.
std::string fileNameOf(const std::string& candidate) {
    // A '\' counts only when there is no '/': "maps/a\b.png" gives "a\b.png".
    std::size_t separator = candidate.rfind('/');
    if (separator == std::string::npos)
        separator = candidate.rfind('\\');
    return separator == std::string::npos ? candidate : candidate.substr(separator + 1);
}

std::vector<std::string> candidatesOf(const std::string& url) {
    std::vector<std::string> candidates;
    splitStrings(url, candidates);
    return candidates;
}

} // namespace

void CImageTextureNode::reset() {
    // documentPath_ outlives a reset; only the url goes.
    CShapeTextureNode::reset();
    url_.clear();
}

void CImageTextureNode::setField(std::string_view name, std::string_view text) {
    if (equalsIgnoringCase(name, "url"))
        url_.assign(text.substr(0, kUrlLength));
    else
        CShapeTextureNode::setField(name, text);
}

std::unique_ptr<CInstanceableNode> CImageTextureNode::clone() const {
    return std::make_unique<CImageTextureNode>(*this);
}

bool CImageTextureNode::prepare() {
    // The files looked for are those the picture is read from.
    for (std::string candidate : candidatesOf(url_)) {
        if (candidate.size() > maximumCandidateLength)
            continue;
        const TextureFileNames names = textureFileNames(candidate, documentPath_);
        // A remote name is accepted without being fetched, so true does not promise that applyTo
        // gets a picture.
        if (names.remote || exists(names.first) || (names.second && exists(*names.second)))
            return true;
    }
    return false;
}

MshkHold<MshkTexImage> CImageTextureNode::applyTo(MshkPart* part) {
    std::string used;
    try {
        for (const std::string& given : candidatesOf(url_)) {
            std::string candidate = given;
            if (loadTextureImage(candidate, image_, documentPath_) == 0) {
                used = candidate;
                // The flag is only raised here, never lowered.
                if (image_.pixelFormat == ImageRecord::rgba)
                    alpha_ = true;
                break;
            }
        }
    } catch (const std::exception&) {
        std::cerr << "ERROR:Exception encountered  while reading the image file!" << std::endl;
        // An exception ends the search, later candidates included; the emptied record keeps a
        // half-read picture out of applyImage.
        used.clear();
        image_ = ImageRecord();
    }
    MshkHold<MshkTexImage> texture = applyImage(part);
    if (texture && !used.empty())
        texture->setName(fileNameOf(used).c_str());
    // The picture lives in the texture image now.
    image_ = ImageRecord();
    return texture;
}

} // namespace meshvert
