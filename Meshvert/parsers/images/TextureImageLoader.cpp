#include "Meshvert/parsers/images/TextureImageLoader.h"

#include "Meshvert/parsers/images/GifImageReader.h"
#include "Meshvert/parsers/images/ImageFile.h"
#include "Meshvert/parsers/images/ImageKind.h"
#include "Meshvert/parsers/images/ImageRecord.h"
#include "Meshvert/parsers/images/JpegImageReader.h"
#include "Meshvert/parsers/images/PngImageReader.h"
#include "Meshvert/parsers/images/SgiImageReader.h"
#include "Meshvert/parsers/images/TiffImageReader.h"

#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace meshvert {

namespace {

constexpr std::string_view remotePrefix = "http://";
constexpr std::string_view localPrefix = "file:/";
constexpr const char* fetchedCopyName = "iTemp.";
// The working folder is read into a buffer of this size.
constexpr std::size_t workingFolderBytes = 256;

using ImageReader = int (*)(std::string_view path, ImageRecord& record);

struct KindReader {
    ImageKind kind;
    ImageReader read;
};

constexpr KindReader kindReaders[] = {
    {jpegImage, readJpegImage}, {pngImage, readPngImage},   {gifImage, readGifImage},
    {sgiImage, readSgiImage},   {tiffImage, readTiffImage},
};

ImageReader readerOf(ImageKind kind) {
    for (const KindReader& entry : kindReaders)
        if (entry.kind == kind)
            return entry.read;
    return nullptr;
}

// The first double quote and then the last one left become blanks; then every blank goes.
void removeQuotesAndBlanks(std::string& candidate) {
    const std::size_t first = candidate.find('"');
    if (first != std::string::npos)
        candidate[first] = ' ';
    const std::size_t last = candidate.rfind('"');
    if (last != std::string::npos)
        candidate[last] = ' ';
    candidate.erase(std::remove(candidate.begin(), candidate.end(), ' '), candidate.end());
}

// The folder part of the path, up to and with its last '/', or its last '\' when it has no
// '/'; npos when it has neither.
std::size_t folderEnd(std::string_view path) {
    std::size_t separator = path.rfind('/');
    if (separator == std::string_view::npos)
        separator = path.rfind('\\');
    return separator == std::string_view::npos ? separator : separator + 1;
}

} // namespace

TextureFileNames textureFileNames(std::string& candidate, std::string_view documentPath) {
    const std::string given = candidate;
    removeQuotesAndBlanks(candidate);
    TextureFileNames names;
    if (candidate.compare(0, remotePrefix.size(), remotePrefix) == 0) {
        names.remote = true;
        names.url = candidate;
        names.first = fetchedCopyName + fileExtension(candidate);
    } else {
        names.first = candidate.compare(0, localPrefix.size(), localPrefix) == 0
                          ? candidate.substr(localPrefix.size())
                          : candidate;
        // A drive letter stays with its colon: file:///C:/maps/wood.gif names C:/maps/wood.gif.
        const std::size_t colon = names.first.rfind(':');
        if (colon != std::string::npos)
            names.first.erase(0, colon == 0 ? 0 : colon - 1);
        if (candidate.find(':') == std::string::npos) {
            char folder[workingFolderBytes];
            if (getcwd(folder, sizeof folder))
                names.first = std::string(folder) + "\\" + names.first;
            else
                std::perror("getcwd");
            const std::size_t end = folderEnd(documentPath);
            names.second = end == std::string_view::npos
                               ? given
                               : std::string(documentPath.substr(0, end)) + given;
        }
    }
    std::replace(candidate.begin(), candidate.end(), '\\', '/');
    return names;
}

int loadTextureImage(std::string& candidate, ImageRecord& record, std::string_view documentPath,
                     const FetchLimits& limits) {
    record.textureWidth = record.textureHeight = 0;
    record.pixelFormat = ImageRecord::rgb;
    record.pixels.clear();
    if (candidate.empty() || candidate.size() > maximumCandidateLength)
        return -1;
    const TextureFileNames names = textureFileNames(candidate, documentPath);
    if (names.remote) {
        // A name of no known kind is not fetched; a file of that name that lies in the
        // working folder is no copy of this address, and stays unread and in place.
        if (imageKindOfExtension(fileExtension(names.url)) == unknownImage ||
            fetchUrlToFile(names.url, names.first, limits) == -1)
            return -1;
    }
    ImageKind kind = imageKindOf(names.first);
    if (kind == unknownImage && names.second)
        kind = imageKindOf(*names.second);
    int result = -1;
    if (const ImageReader read = readerOf(kind)) {
        result = read(names.first, record);
        if (result == -1 && names.second)
            result = read(*names.second, record);
    }
    if (names.remote)
        removeImageFile(names.first);
    return result;
}

} // namespace meshvert
