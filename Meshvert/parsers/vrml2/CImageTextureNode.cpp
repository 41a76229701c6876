#include "Meshvert/parsers/vrml2/CImageTextureNode.h"

#include "Meshvert/parsers/images/TextureImageLoader.h"
#include "Meshvert/parsers/vrml2/FieldValueReaders.h"
#include "Meshvert/parsers/vrml2/TextCompare.h"
#include "platform/mshk/MshkAttribute.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <vector>

namespace meshvert {

namespace {

constexpr std::string_view kRemotePrefix = "http://";
constexpr std::string_view kLocalPrefix = "file:/";

bool exists(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

// The candidate without its first and last double quote and without blanks.
std::string cleaned(std::string candidate) {
    const std::size_t first = candidate.find('"');
    if (first != std::string::npos)
        candidate.erase(first, 1);
    const std::size_t last = candidate.rfind('"');
    if (last != std::string::npos)
        candidate.erase(last, 1);
    candidate.erase(std::remove(candidate.begin(), candidate.end(), ' '), candidate.end());
    return candidate;
}

// The folder of the path up to and with its last '/', or its last '\' when it has no '/'.
std::string folderOf(const std::string& path) {
    std::size_t separator = path.rfind('/');
    if (separator == std::string::npos)
        separator = path.rfind('\\');
    return separator == std::string::npos ? std::string() : path.substr(0, separator + 1);
}

// The text after the last '/', else after the last '\', else all of it.
std::string fileNameOf(const std::string& candidate) {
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
    for (const std::string& candidate : candidatesOf(url_)) {
        if (candidate.size() > kLongestCandidate)
            continue;
        if (candidate.compare(0, kRemotePrefix.size(), kRemotePrefix) == 0)
            return true;
        const std::string t = cleaned(candidate);
        std::string p = t.compare(0, kLocalPrefix.size(), kLocalPrefix) == 0
                            ? t.substr(kLocalPrefix.size())
                            : t;
        // A drive letter stays with its colon: file:///C:/tex/a.png is looked for as C:/tex/a.png.
        const std::size_t colon = p.rfind(':');
        if (colon != std::string::npos)
            p.erase(0, colon == 0 ? 0 : colon - 1);
        if (t.find(':') != std::string::npos) {
            if (exists(p))
                return true;
            continue;
        }
        std::error_code error;
        const std::filesystem::path folder = std::filesystem::current_path(error);
        std::string a;
        if (!error)
            a = folder.string() + "\\" + p;
        else
            std::fprintf(stderr, "getcwd: %s\n", error.message().c_str());
        const std::string b = folderOf(documentPath_) + t;
        if ((!a.empty() && exists(a)) || exists(b))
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
                if (image_.pixelFormat == ImageRecord::rgba)
                    alpha_ = true;
                break;
            }
        }
    } catch (const std::exception&) {
        std::cerr << "ERROR:Exception encountered  while reading the image file!" << std::endl;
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
