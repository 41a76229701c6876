/*
 * Backs the fixture and the byte helpers with file streams, zlib and CompoundFile. inflatePayload
 * reports bad data through EXPECT checks and still returns what it could unpack, while the readers
 * return empty Bytes when the file or stream cannot be opened. Both compound helpers go through
 * storageFor, which picks the storage and cuts the name down to the stream.
 */
#include "tests/KorvantCore/startup/KeywordTextFiles.h"

#include "platform/storage/CompoundFile.h"
#include "platform/storage/CompoundStorage.h"
#include "platform/storage/CompoundStream.h"

#include <fstream>
#include <iterator>
#include <random>
#include <zlib.h>

void TempFolderTest::SetUp() {
    std::random_device seed;
    folder_ = std::filesystem::temp_directory_path() /
              ("korvant-files-" + std::to_string(seed()) + std::to_string(seed()));
    std::filesystem::create_directories(folder_);
}

void TempFolderTest::TearDown() {
    std::filesystem::remove_all(folder_);
}

std::string inflatePayload(const std::uint8_t* payload, std::size_t length) {
    z_stream zs{};
    // Negative window bits make zlib expect bare deflate data, with no zlib or gzip header in
    // front.
    EXPECT_EQ(inflateInit2(&zs, -MAX_WBITS), Z_OK);
    zs.next_in = const_cast<Bytef*>(payload);
    zs.avail_in = static_cast<uInt>(length);
    std::string text;
    char buffer[65536];
    int result = Z_OK;
    // Cut-off input ends the loop too: inflate then returns Z_BUF_ERROR, and the check for
    // Z_STREAM_END fails.
    while (result == Z_OK) {
        zs.next_out = reinterpret_cast<Bytef*>(buffer);
        zs.avail_out = sizeof buffer;
        result = inflate(&zs, Z_NO_FLUSH);
        text.append(buffer, sizeof buffer - zs.avail_out);
    }
    EXPECT_EQ(result, Z_STREAM_END);
    EXPECT_GE(zs.avail_in, 4u);
    if (zs.avail_in >= 4) {
        uLong stored = 0;
        // The checksum is stored lowest byte first: 78 56 34 12 gives 0x12345678.
        for (int i = 3; i >= 0; --i)
            stored = stored << 8 | zs.next_in[i];
        EXPECT_EQ(stored, crc32(0, reinterpret_cast<const Bytef*>(text.data()),
                                static_cast<uInt>(text.size())));
    }
    inflateEnd(&zs);
    return text;
}

Bytes readFileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

void writeFileBytes(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

namespace {

// Cuts name at the first backslash: "a\b" opens or creates storage a and leaves b in name. Without
// a backslash the root comes back and name is unchanged.
std::optional<CompoundStorage> storageFor(CompoundFile& file, std::string& name, bool create) {
    StorageStatus status;
    std::optional<CompoundStorage> storage = file.root();
    if (auto slash = name.find('\\'); slash != std::string::npos) {
        std::string sub = name.substr(0, slash);
        name = name.substr(slash + 1);
        storage = create ? storage->createStorage(sub, status) : storage->openStorage(sub, status);
    }
    return storage;
}

} // namespace

Bytes readCompoundStream(const std::filesystem::path& path, const std::string& name) {
    StorageStatus status;
    auto file = CompoundFile::open(path, CompoundFile::Mode::read, status);
    if (!file)
        return {};
    std::string streamName = name;
    auto storage = storageFor(*file, streamName, false);
    auto stream = storage ? storage->openStream(streamName, status) : nullptr;
    if (!stream)
        return {};
    Bytes bytes(stream->size());
    std::size_t total = 0;
    // A read may bring fewer bytes than asked for; a count of 0 ends the loop.
    while (std::size_t count = stream->read(bytes.data() + total, bytes.size() - total))
        total += count;
    bytes.resize(total);
    return bytes;
}

void writeCompoundStream(const std::filesystem::path& path, const std::string& name,
                         const Bytes& bytes) {
    StorageStatus status;
    auto file = CompoundFile::open(path, CompoundFile::Mode::readWrite, status);
    // A failed ASSERT leaves only this helper; the test that called it runs on.
    ASSERT_TRUE(file);
    std::string streamName = name;
    auto storage = storageFor(*file, streamName, true);
    ASSERT_TRUE(storage);
    auto stream = storage->createStream(streamName, status);
    ASSERT_TRUE(stream);
    ASSERT_TRUE(stream->write(bytes.data(), bytes.size()));
    // Released first, so that commit runs with no stream held here.
    stream.reset();
    ASSERT_TRUE(file->commit());
}
