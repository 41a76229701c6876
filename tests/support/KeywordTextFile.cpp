/*
 * Stores keyword text in a compressed file, through ObjFileWriter or as given text through
 * CompressedStream, and gets it back as plain text inflated by zlib or as objects through
 * ObjFileReader. These steps share one path and at most one open reader, which each write or new
 * read closes first. The object loaders start a reader, create the object that the first keyword
 * names, then run the steps after a load in a fixed order. Free functions handle whole files and
 * single streams of compound files.
 */
#include "tests/support/KeywordTextFile.h"

#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/registry/ClassFactory.h"
#include "KorvantCore/startup/AfterModelLoadAction.h"
#include "KorvantCore/startup/CompressedStream.h"
#include "KorvantCore/startup/FileDataSource.h"
#include "KorvantCore/startup/ModelState.h"
#include "KorvantCore/startup/ObjectFile.h"
#include "KorvantCore/startup/SavedObjectTable.h"
#include "KorvantCore/util/PathVar.h"
#include "platform/storage/CompoundFile.h"
#include "platform/storage/CompoundStorage.h"
#include "platform/storage/CompoundStream.h"
#include "tests/support/ScopedSetting.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <zlib.h>

namespace {

constexpr const char* magic = "Tolvane";
// A plain stream's header before the deflate data.
constexpr std::size_t streamHeaderSize = 10;

// Cuts `name` down to the part behind the first backslash and answers the storage for the part
// before it: "sub\data" opens or creates "sub" and leaves "data". A name without a backslash stays
// whole and means the root. The result is empty when the sub-storage cannot be had.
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

KeywordTextFile::~KeywordTextFile() {
    closeReader();
}

std::string KeywordTextFile::header(const std::string& version) {
    return std::string(magic) + "\nVersion: " + version + ".1\n";
}

void KeywordTextFile::setHeaderVersion(std::string& text, const std::string& version) {
    const std::size_t headerEnd = text.find('\n', text.find('\n') + 1);
    ASSERT_NE(headerEnd, std::string::npos) << text;
    text.replace(0, headerEnd + 1, header(version));
}

std::string KeywordTextFile::write(const std::function<void(ObjFileWriter&)>& body) {
    closeReader();
    {
        ObjFileWriter writer(magic);
        EXPECT_TRUE(writer.open(path_, ""));
        body(writer);
        EXPECT_TRUE(writer.close());
    }
    return this->body();
}

void KeywordTextFile::writeText(const std::string& text) {
    closeReader();
    CompressedStream stream;
    ASSERT_TRUE(stream.openForWriting(path_, "", nullptr, nullptr));
    stream.deflateChunk(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    ASSERT_TRUE(stream.finish());
}

std::string KeywordTextFile::text() const {
    std::vector<std::uint8_t> bytes = readFileBytes(path_);
    // Without this check the subtraction below would wrap to a huge length for a short or
    // unreadable file.
    if (bytes.size() < streamHeaderSize)
        return {};
    return inflatePayload(bytes.data() + streamHeaderSize, bytes.size() - streamHeaderSize);
}

std::string KeywordTextFile::body() const {
    std::string text = this->text();
    // The header is two lines: the magic and the version.
    std::size_t headerEnd = text.find('\n', text.find('\n') + 1);
    return headerEnd == std::string::npos ? std::string() : text.substr(headerEnd + 1);
}

ObjFileReader& KeywordTextFile::read() {
    closeReader();
    reader_ = std::make_unique<ObjFileReader>(magic);
    // A failed check does not stop here, as ASSERT cannot be used in a function that returns a
    // value; start() runs all the same.
    EXPECT_EQ(FileDataSource::open(reader_->stream(), path_), CompressedStream::opened);
    EXPECT_EQ(reader_->start(), 0);
    return *reader_;
}

void KeywordTextFile::closeReader() {
    if (reader_)
        reader_->close();
    // References that read() or reader() gave out before are invalid from here on.
    reader_.reset();
}

std::string inflatePayload(const std::uint8_t* payload, std::size_t length) {
    z_stream zs{};
    // Negative window bits select raw deflate data, for which zlib verifies no checksum; the
    // comparison with the stored CRC-32 below does that.
    EXPECT_EQ(inflateInit2(&zs, -MAX_WBITS), Z_OK);
    zs.next_in = const_cast<Bytef*>(payload);
    zs.avail_in = static_cast<uInt>(length);
    std::string text;
    char buffer[65536];
    int result = Z_OK;
    // Each pass adds up to 65536 bytes. Data cut short ends the loop too: inflate answers
    // Z_BUF_ERROR once it can get no further, and the check for Z_STREAM_END fails.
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
        // The checksum is stored low byte first, so the loop runs from the last byte down: 78 56
        // 34 12 gives 0x12345678.
        for (int i = 3; i >= 0; --i)
            stored = stored << 8 | zs.next_in[i];
        EXPECT_EQ(stored, crc32(0, reinterpret_cast<const Bytef*>(text.data()),
                                static_cast<uInt>(text.size())));
    }
    inflateEnd(&zs);
    return text;
}

std::vector<std::uint8_t> readFileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void writeFileBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// An empty result stands for a file, storage or stream that does not open as well as for an empty
// stream.
std::vector<std::uint8_t> readCompoundStream(const std::filesystem::path& path,
                                             const std::string& name) {
    StorageStatus status;
    auto file = CompoundFile::open(path, CompoundFile::Mode::read, status);
    if (!file)
        return {};
    std::string streamName = name;
    auto storage = storageFor(*file, streamName, false);
    auto stream = storage ? storage->openStream(streamName, status) : nullptr;
    if (!stream)
        return {};
    std::vector<std::uint8_t> bytes(stream->size());
    std::size_t total = 0;
    // A read may bring fewer bytes than asked for, so each goes on behind the last until one
    // brings none; the resize then drops what stayed unfilled.
    while (std::size_t count = stream->read(bytes.data() + total, bytes.size() - total))
        total += count;
    bytes.resize(total);
    return bytes;
}

void writeCompoundStream(const std::filesystem::path& path, const std::string& name,
                         const std::vector<std::uint8_t>& bytes) {
    StorageStatus status;
    auto file = CompoundFile::open(path, CompoundFile::Mode::readWrite, status);
    ASSERT_TRUE(file);
    std::string streamName = name;
    auto storage = storageFor(*file, streamName, true);
    ASSERT_TRUE(storage);
    auto stream = storage->createStream(streamName, status);
    ASSERT_TRUE(stream);
    ASSERT_TRUE(stream->write(bytes.data(), bytes.size()));
    stream.reset();
    ASSERT_TRUE(file->commit());
}

// An unknown keyword fails the test and is not consumed. The new object is deleted neither here
// nor in the two methods that call this; the test receives the plain pointer.
NwObj* KeywordTextFile::readTopObject(ObjFileReader& reader) {
    ClassFactory::Creator create = ClassFactory::find(reader.peekKeyword());
    EXPECT_NE(create, nullptr);
    if (!create)
        return nullptr;
    reader.consumeKeyword();
    NwObj* top = create(NwObj::modeCopy);
    top->readFrom(reader);
    return top;
}

// Does less than readObjectGroup: it does not release the saved object numbers, and it leaves out
// the inheritance, observer and after-load action steps.
NwObj* KeywordTextFile::readBlock() {
    ObjFileReader& reader = read();
    const ScopedSetting version(ModelState::setLoadVersion, reader.fileVersion(),
                                ModelState::loadVersion());
    NwObj* block = readTopObject(reader);
    if (!block)
        return nullptr;
    PathVar::relocatePending();
    block->relocate();
    for (int phase : {0, 1})
        block->afterLoad(phase);
    return block;
}

NwObj* KeywordTextFile::readObjectGroup(const std::function<void(NwObj&)>& topRead) {
    // A new load begins without the object numbers of an earlier one, which may be gone.
    ObjFileReader::savedObjects().release();
    ObjFileReader& reader = read();
    // The objects convert what older versions wrote by the version in the file's header, as
    // the loader sets it for the read.
    const ScopedSetting version(ModelState::setLoadVersion, reader.fileVersion(),
                                ModelState::loadVersion());
    NwObj* top = readTopObject(reader);
    if (!top)
        return nullptr;
    if (topRead)
        topRead(*top);
    // As the model loader does: the top object only, since folders and frames pass each step on
    // to what they contain (a second pass would relocate their contents again).
    top->relocate();
    // The two phases stand around the inheritance steps: phase 0 runs before derived objects take
    // over values, phase 1 after it.
    top->afterLoad(0);
    // Derived objects take the values they inherit, as after a model load.
    top->registerWithOrigin();
    top->propagateToDerivatives();
    ObjectFile::propagateWithinFrames(*top);
    top->afterLoad(1);
    top->visitWith([](NwObj* object) {
        object->connectObservers(0);
        return true;
    });
    AfterModelLoadAction::runAll();
    return top;
}
