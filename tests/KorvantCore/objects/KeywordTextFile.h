// Keyword text through a file of its own: what a writer wrote, as text, and a reader started on
// it. The text is inflated with zlib directly, not through the code under test.
#pragma once

#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

#include <filesystem>
#include <functional>
#include <string>

class KeywordTextFile {
public:
    KeywordTextFile();
    ~KeywordTextFile();
    KeywordTextFile(const KeywordTextFile&) = delete;
    KeywordTextFile& operator=(const KeywordTextFile&) = delete;

    // Writes the file and answers what follows the header line.
    std::string write(const std::function<void(ObjFileWriter&)>& body);
    // A reader on the file, started past its header.
    ObjFileReader& read();

private:
    std::filesystem::path path_;
    std::unique_ptr<ObjFileReader> reader_;
};
