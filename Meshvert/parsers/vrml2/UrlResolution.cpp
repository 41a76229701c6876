/*
 * Finds the file a url stands for by trying candidates in a fixed order and stopping at the first
 * that opens. An http url is fetched into a temporary file; another url is tried as it stands,
 * then after the directory, then after the stem of the document path, and last after both. The
 * path argument is overwritten at each step, so on success it names the file found.
 */
#include "Meshvert/parsers/vrml2/UrlResolution.h"

#include "Meshvert/parsers/images/UrlFileFetch.h"

#include <cstdio>
#include <filesystem>

namespace meshvert {

namespace {

constexpr std::string_view kRemotePrefix = "http://";
// Paths are at most this many characters.
constexpr std::size_t kLongestPath = 259;

// A directory or a file that cannot be read is no VRML text to parse.
bool readable(const std::string& path) {
    // The error code form reports a failed lookup as false instead of throwing.
    std::error_code error;
    if (path.empty() || path.size() > kLongestPath ||
        !std::filesystem::is_regular_file(path, error))
        return false;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    std::fclose(file);
    return true;
}

bool exists(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

} // namespace

UrlResolution resolveUrl(std::string_view url, std::string_view documentPath,
                         std::string_view directory, std::string& path) {
    path.clear();
    if (url.empty())
        return kUrlNotFound;
    if (url.substr(0, kRemotePrefix.size()) == kRemotePrefix)
        return makeTempWrlName(url, path) == 1 ? kUrlFetchedFile : kUrlNotFound;
    if (url.size() > kLongestPath)
        return kUrlNotFound;
    path.assign(url);
    if (readable(path))
        return kUrlLocalFile;
    // A drive letter names no place beside the file being read.
    if (url.size() > 1 && url[1] == ':')
        return kUrlNotFound;
    if (url.size() + directory.size() > kLongestPath)
        return kUrlNotFound;
    path = std::string(directory) + std::string(url);
    if (readable(path))
        return kUrlLocalFile;
    // The stem ends at the first dot of the document path: "car.wrl" and "door.wrl" give
    // "cardoor.wrl".
    const std::string stem =
        std::string(documentPath.substr(0, documentPath.find('.'))) + std::string(url);
    path = stem;
    if (readable(path))
        return kUrlLocalFile;
    path = std::string(directory) + stem;
    return readable(path) ? kUrlLocalFile : kUrlNotFound;
}

int makeTempWrlName(std::string_view url, std::string& path) {
    path = "Temp.wrl";
    // Names in use are passed over, so the fetch does not write over an existing file.
    for (int n = 0; exists(path); ++n)
        path = "Temp" + std::to_string(n) + ".wrl";
    return fetchUrlToFile(url, path);
}

} // namespace meshvert
