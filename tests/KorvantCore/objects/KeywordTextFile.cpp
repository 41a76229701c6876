/*
 * Passes text through a temporary file that lasts as long as the object. write() lets a callback
 * fill the file and returns the inflated text, and read() opens the same path with a new reader,
 * so write() has to come first. Failures are recorded as test expectations and do not end the
 * call.
 */
#include "tests/KorvantCore/objects/KeywordTextFile.h"

#include "KorvantCore/startup/CompressedStream.h"
#include "KorvantCore/startup/FileDataSource.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>
#include <vector>
#include <zlib.h>

namespace {

constexpr const char* magic = "Tolvane";

std::string inflateFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)),
                                     std::istreambuf_iterator<char>());
    if (bytes.size() < 10)
        return {};
    z_stream zs{};
    // Negative window bits select raw deflate, without zlib's own header and checksum.
    EXPECT_EQ(inflateInit2(&zs, -MAX_WBITS), Z_OK);
    zs.next_in = bytes.data() + 10; // behind the stream header
    zs.avail_in = static_cast<uInt>(bytes.size() - 10);
    std::string text;
    char buffer[65536];
    int result = Z_OK;
    // Truncated input also ends the loop, with Z_BUF_ERROR, and then fails the check for
    // Z_STREAM_END.
    while (result == Z_OK) {
        zs.next_out = reinterpret_cast<Bytef*>(buffer);
        zs.avail_out = sizeof buffer;
        result = inflate(&zs, Z_NO_FLUSH);
        text.append(buffer, sizeof buffer - zs.avail_out);
    }
    EXPECT_EQ(result, Z_STREAM_END);
    inflateEnd(&zs);
    return text;
}

} // namespace

KeywordTextFile::KeywordTextFile() {
    std::random_device seed;
    path_ = std::filesystem::temp_directory_path() /
            ("korvant-objects-" + std::to_string(seed()) + std::to_string(seed()) + ".txt");
}

KeywordTextFile::~KeywordTextFile() {
    // Windows may refuse to delete an open file, so the reader is closed first.
    if (reader_)
        reader_->close();
    std::filesystem::remove(path_);
}

std::string KeywordTextFile::write(const std::function<void(ObjFileWriter&)>& body) {
    {
        ObjFileWriter writer(magic);
        EXPECT_TRUE(writer.open(path_, ""));
        body(writer);
        EXPECT_TRUE(writer.close());
    }
    std::string text = inflateFile(path_);
    // The second line feed ends the header: in "a\nb\nc" it is at index 3, so "c" is returned.
    std::size_t headerEnd = text.find('\n', text.find('\n') + 1);
    return headerEnd == std::string::npos ? std::string() : text.substr(headerEnd + 1);
}

ObjFileReader& KeywordTextFile::read() {
    // A further call destroys the previous reader, and references to it become invalid.
    reader_ = std::make_unique<ObjFileReader>(magic);
    EXPECT_EQ(FileDataSource::open(reader_->stream(), path_), CompressedStream::opened);
    EXPECT_EQ(reader_->start(), 0);
    return *reader_;
}
