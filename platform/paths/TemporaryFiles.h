// Files of the program's own in the user's temporary folder, each made new under a name nobody
// else has, readable by the user alone.
#pragma once

#include "platform/PlatformExport.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

class KORVANT_PLATFORM_API TemporaryFiles {
public:
    struct FileCloser {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    using File = std::unique_ptr<std::FILE, FileCloser>;
    // A new file and the handle that made it, open for writing: written through the handle, it
    // never writes over a file that someone put under its name after it was made.
    struct OpenFile {
        std::filesystem::path path;
        File file;
    };

    // Makes an empty file named by the prefix, a new GUID and the extension (with its dot);
    // empty when none could be made.
    static std::filesystem::path createUnique(std::string_view prefix, std::string_view extension);
    // The same file left open; both empty, with errno telling why, when none could be made.
    static OpenFile createOpen(std::string_view prefix, std::string_view extension);
    // The file of that fixed name, made or emptied and left open for writing, only when it is a
    // plain file of the user's own under no other name: a link or a file of another's put under
    // the name is never written through. Both empty, with errno telling why, otherwise.
    static OpenFile openOwn(std::string_view name);
    // "XXXXXXXX-XXXX-4XXX-YXXX-XXXXXXXXXXXX" from random bytes.
    static std::string newGuid();
};
