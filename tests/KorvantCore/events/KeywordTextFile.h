// A keyword-text file for the tests of saved distributions and streams: written through the
// writer, or from a whole text with a header of any version, and read back through the reader.
#pragma once

#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "tests/KorvantCore/util/TempFolder.h"

#include <filesystem>
#include <functional>
#include <string>

class KeywordTextFile {
public:
    // "Tolvane\nVersion: <major.minor.patch>.1\n".
    static std::string header(const std::string& version);

    // Writes the body through a writer of the current version.
    void write(const std::function<void(ObjFileWriter&)>& body);
    // The text as it stands, header included, as a compressed keyword-text stream.
    void writeText(const std::string& text);
    // The text behind the header line.
    std::string body() const;
    const std::filesystem::path& path() const { return path_; }

private:
    TempFolder folder_;
    std::filesystem::path path_ = folder_ / "model.txt";
};

// A reader open on a file, its header read.
class OpenedReader {
public:
    explicit OpenedReader(const KeywordTextFile& file);
    OpenedReader(const OpenedReader&) = delete;
    OpenedReader& operator=(const OpenedReader&) = delete;

    ObjFileReader* operator->() { return &reader_; }
    ObjFileReader& operator*() { return reader_; }

private:
    ObjFileReader reader_{"Tolvane"};
};
