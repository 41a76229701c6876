// Keyword text through files of a test's own: written through the writer or as a whole text
// with a header of any version, shown as text and read back through the reader. Compressed
// streams are taken apart with zlib directly, so that the tests do not check the code with
// itself.
#pragma once

#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class NwObj;

class KeywordTextFile {
public:
    KeywordTextFile() = default;
    KeywordTextFile(const KeywordTextFile&) = delete;
    KeywordTextFile& operator=(const KeywordTextFile&) = delete;
    ~KeywordTextFile();

    // "Tolvane\nVersion: <major.minor.patch>.1\n".
    static std::string header(const std::string& version);
    // The whole text's header made one of the version ("major.minor.patch").
    static void setHeaderVersion(std::string& text, const std::string& version);

    // Writes the body through a writer of the current version and answers what follows the
    // header.
    std::string write(const std::function<void(ObjFileWriter&)>& body);
    // The text as it stands, header included, as a compressed keyword-text stream.
    void writeText(const std::string& text);
    // The whole text, header included.
    std::string text() const;
    // The text behind the header.
    std::string body() const;
    // A reader on the file, started past its header; open until the file is written again.
    ObjFileReader& read();
    // As a model is loaded: with no object numbers of an earlier load and the version of the
    // file's header as the load's version, the top object from its class keyword, then its
    // relocation and the two phases after loading, which containers pass on to what they hold.
    // `topRead` is told of the top object before its relocation.
    NwObj* readObjectGroup(const std::function<void(NwObj&)>& topRead = {});
    // The block the file starts with, read as a model load reads it, under the version of the
    // file's header: the object from its class keyword, the pending paths and its numbers
    // relocated, then the two phases after loading.
    NwObj* readBlock();
    // The reader the last read opened, where that read stopped: what follows a group.
    ObjFileReader& reader() { return *reader_; }
    const std::filesystem::path& path() const { return path_; }

private:
    void closeReader();
    // The object of the block the reader starts with, read; null for an unknown class keyword.
    NwObj* readTopObject(ObjFileReader& reader);

    TempFolder folder_;
    std::filesystem::path path_ = folder_ / "model.txt";
    std::unique_ptr<ObjFileReader> reader_;
};

// A folder of its own for each test's files.
class TempFolderTest : public testing::Test {
protected:
    std::filesystem::path file(const std::string& name) const { return folder_ / name; }

private:
    TempFolder folder_;
};

// The text of a payload; the CRC-32 behind the deflate data must match.
std::string inflatePayload(const std::uint8_t* payload, std::size_t length);

std::vector<std::uint8_t> readFileBytes(const std::filesystem::path& path);
void writeFileBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);
// The bytes of a stream of a compound file ("storage\stream" for one in a sub-storage).
std::vector<std::uint8_t> readCompoundStream(const std::filesystem::path& path,
                                             const std::string& name);
void writeCompoundStream(const std::filesystem::path& path, const std::string& name,
                         const std::vector<std::uint8_t>& bytes);
