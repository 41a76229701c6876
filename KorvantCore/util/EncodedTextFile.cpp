#include "KorvantCore/util/EncodedTextFile.h"

#include "KorvantCore/util/NameCompare.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

constexpr unsigned char utf8Mark[] = {0xEF, 0xBB, 0xBF};
constexpr unsigned char utf16Mark[] = {0xFF, 0xFE};

// Reads the byte-order mark at the start; the stream stays behind it, or at the start when
// there is none.
int codePageOfMark(std::FILE* file) {
    std::rewind(file);
    if (std::ferror(file))
        return 0;
    unsigned char bytes[3];
    if (std::fread(bytes, 1, 2, file) == 2) {
        if (bytes[0] == utf8Mark[0] && bytes[1] == utf8Mark[1] &&
            std::fread(bytes + 2, 1, 1, file) == 1 && bytes[2] == utf8Mark[2])
            return 65001;
        if (bytes[0] == utf16Mark[0] && bytes[1] == utf16Mark[1])
            return 1200;
    }
    std::clearerr(file);
    std::rewind(file);
    return 0;
}

// The code page of an existing file's mark, read apart from the stream that appends to it.
int codePageOfExistingFile(const std::filesystem::path& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return 0;
    int codePage = codePageOfMark(file);
    std::fclose(file);
    return codePage;
}

bool writeMark(std::FILE* file, int codePage) {
    std::rewind(file);
    if (codePage == 65001)
        return std::fwrite(utf8Mark, 1, sizeof utf8Mark, file) == sizeof utf8Mark &&
               !std::ferror(file);
    if (codePage == 1200)
        return std::fwrite(utf16Mark, 1, sizeof utf16Mark, file) == sizeof utf16Mark &&
               !std::ferror(file);
    return true;
}

} // namespace

std::FILE* openEncodedTextFile(const char16_t* path, const char16_t* mode, int codePage,
                               int* actualCodePage) {
    if (actualCodePage)
        *actualCodePage = 0;
    if (!path || !mode) {
        errno = EINVAL;
        return nullptr;
    }
    std::string openMode;
    for (const char16_t* c = mode; *c; ++c) {
        if (*c > 0x7F) {
            errno = EINVAL;
            return nullptr;
        }
        openMode += *c == u't' ? 'b' : static_cast<char>(*c);
    }
    if (openMode.find('b') == std::string::npos)
        openMode += 'b';
    char kind = openMode.empty() ? 0 : openMode.front();
    if (kind != 'a' && kind != 'r' && kind != 'w') {
        errno = EINVAL;
        return nullptr;
    }
    bool unbuffered = openMode.find('c') != std::string::npos;

    std::filesystem::path file(path);
    std::error_code error;
    // The C library opens a folder for reading; it is no text file.
    if (std::filesystem::is_directory(file, error)) {
        errno = EISDIR;
        return nullptr;
    }
    bool existed = std::filesystem::exists(file, error);
    int existingCodePage = kind == 'a' && existed ? codePageOfExistingFile(file) : 0;
    std::FILE* stream = std::fopen(file.c_str(), openMode.c_str());
    if (!stream)
        return nullptr;

    int actual = codePage;
    bool ready = !unbuffered || std::setvbuf(stream, nullptr, _IONBF, 0) == 0;
    if (kind == 'r')
        actual = codePageOfMark(stream);
    else if (kind == 'a' && existed)
        actual = existingCodePage;
    else if (ready)
        ready = writeMark(stream, codePage);
    if (!ready) {
        int cause = errno;
        std::fclose(stream);
        if (!existed)
            std::filesystem::remove(file, error);
        errno = cause;
        return nullptr;
    }
    if (actualCodePage)
        *actualCodePage = actual;
    return stream;
}

bool parseEncodingKeyword(const char* keyword, int& codePage) {
    if (keyword) {
        if (compareKeywordNoCase(keyword, "unicode") == 0 ||
            compareKeywordNoCase(keyword, "utf16") == 0 ||
            compareKeywordNoCase(keyword, "utf-16") == 0)
            codePage = 1200;
        else if (compareKeywordNoCase(keyword, "utf8") == 0 ||
                 compareKeywordNoCase(keyword, "utf-8") == 0)
            codePage = 65001;
    }
    return codePage != -1;
}

int encodingKindOf(int codePage) {
    return codePage == 1200 ? 2 : codePage == 65001 ? 3 : 0;
}

int codePageOfText(const char* text) {
    if (!text || !*text)
        return 65001;
    int codePage = -1;
    if (parseEncodingKeyword(text, codePage))
        return codePage;
    if (compareKeywordNoCase(text, "ansi") == 0)
        return 0;
    char* end = nullptr;
    long number = std::strtol(text, &end, 10);
    return *end == 0 && number >= 0 && number <= 65535 ? static_cast<int>(number) : -1;
}
