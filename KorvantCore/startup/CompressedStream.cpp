/*
 * Turns text into a raw deflate stream on disk and back. A reader calls openForReading() or
 * startInflate(), then inflateChunk() until status() leaves busy; a writer calls openForWriting(),
 * deflateChunk() and finish(), which alone commits the file. Both directions share one zlib state
 * and one block buffer, and io_ is exchanged for an encrypting, decrypting or digesting layer once
 * the header has passed. status_ is sticky: after the end or a failure, later chunks change
 * nothing in the stream.
 */
#include "KorvantCore/startup/CompressedStream.h"

#include "KorvantCore/startup/AES_Password.h"
#include "KorvantCore/startup/BlockCipher.h"
#include "KorvantCore/startup/EncryptedIStreamDataSourceOrSink.h"
#include "KorvantCore/startup/FileDataSourceOrSink.h"
#include "KorvantCore/startup/ModelDigest.h"
#include "KorvantCore/startup/SHAIStreamDataSink.h"
#include "KorvantCore/startup/StreamPasswordProvider.h"
#include "platform/storage/CompoundFile.h"
#include "platform/storage/CompoundStream.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <zlib.h>

namespace {

constexpr std::size_t blockSize = DataSourceOrSink::blockSize;
constexpr std::size_t cipherBlock = BlockCipher::blockSize;
constexpr std::uint8_t methodDeflate = 0x08;
constexpr std::uint8_t methodEncrypted = 0x45;
constexpr std::size_t encryptionHeaderSize = 6; // key kind and format version
constexpr std::size_t plainPrefixSize = 10;     // check text and tick count

// Both hooks are shared by all streams of the process; each use copies the pointer once before
// testing and calling it.
std::atomic<StreamPasswordProvider*> passwordProvider{nullptr};
std::atomic<CompressedStream::DigestMaker> digestMaker{nullptr};

// Starts at the highest byte: 34 12 with a count of 2 gives 0x12, then 0x1234. With a count above
// 4 the top bytes would be shifted out.
std::uint32_t readLittleEndian(const std::uint8_t* bytes, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = value << 8 | bytes[i];
    return value;
}

// Writes the low `count` bytes and drops the rest: 0x12345 with a count of 2 becomes 45 23.
void writeLittleEndian(std::uint8_t* bytes, std::uint32_t value, int count) {
    for (int i = 0; i < count; ++i, value >>= 8)
        bytes[i] = static_cast<std::uint8_t>(value);
}

int openStatusOf(StorageStatus status) {
    switch (status) {
    case StorageStatus::ok:
        return CompressedStream::opened;
    case StorageStatus::fileNotFound:
        return CompressedStream::fileMissing;
    case StorageStatus::pathNotFound:
        return CompressedStream::pathInvalid;
    case StorageStatus::accessDenied:
        return CompressedStream::accessDenied;
    case StorageStatus::notCompoundFile:
    case StorageStatus::alreadyExists:
        return CompressedStream::notAStorage;
    case StorageStatus::entryNotFound:
        return CompressedStream::entryMissing;
    case StorageStatus::failed:
        break;
    }
    return CompressedStream::otherFailure;
}

// "storage\stream" names a stream in a sub-storage.
std::pair<std::string_view, std::string_view> splitStreamName(std::string_view name) {
    // The first backslash divides, so "a\b\c" gives "a" and "b\c". Without one the storage part is
    // empty, which the callers take as the root.
    auto backslash = name.find('\\');
    if (backslash == std::string_view::npos)
        return {{}, name};
    return {name.substr(0, backslash), name.substr(backslash + 1)};
}

} // namespace

CompressedStream::CompressedStream()
    : zlib_(std::make_unique<z_stream_s>()), buffer_(std::make_unique<std::uint8_t[]>(blockSize)) {}

CompressedStream::~CompressedStream() {
    // io_ goes first because it works on *stream_; left to the members' own destruction, stream_
    // would be freed before it.
    io_.reset();
    endZlib();
    releaseStorage();
}

void CompressedStream::setPasswordProvider(StreamPasswordProvider* provider) {
    passwordProvider = provider;
}

void CompressedStream::setDigestMaker(DigestMaker maker) {
    digestMaker = maker;
}

std::uint64_t CompressedStream::bytesRead() const {
    return io_ ? io_->bytesRead() : 0;
}

std::uint64_t CompressedStream::totalSize() const {
    return io_ ? io_->totalSize() : 0;
}

void CompressedStream::endZlib() {
    if (inflating_)
        inflateEnd(zlib_.get());
    if (deflating_)
        deflateEnd(zlib_.get());
    inflating_ = deflating_ = false;
}

void CompressedStream::releaseStorage() {
    stream_.reset();
    subStorage_.reset();
    file_.reset();
}

// False leaves digest_ empty. The writer then refuses to open, while the reader goes on and
// trusted() stays false.
bool CompressedStream::startDigest(const SigningValue::Value& signingValue) {
    DigestMaker maker = digestMaker;
    digest_ = maker ? maker() : std::make_unique<ModelDigest>();
    if (!digest_->create(signingValue))
        digest_.reset();
    return digest_ != nullptr;
}

void CompressedStream::feedDigest(const std::uint8_t* bytes, std::size_t length) {
    if (digest_)
        digest_->add(bytes, length);
}

// Reading

int CompressedStream::openStorageForReading(const std::filesystem::path& path,
                                            std::string_view streamName) {
    StorageStatus status;
    file_ = CompoundFile::open(path, CompoundFile::Mode::read, status);
    if (!file_)
        return openStatusOf(status);
    auto [storageName, name] = splitStreamName(streamName);
    CompoundStorage storage = file_->root();
    if (!storageName.empty()) {
        subStorage_ = storage.openStorage(storageName, status);
        if (!subStorage_)
            return openStatusOf(status);
        storage = *subStorage_;
    }
    stream_ = storage.openStream(name, status);
    return stream_ ? opened : openStatusOf(status);
}

// A stream opened again, after a refusal say, reads as if it were new.
void CompressedStream::forgetEarlierOpen() {
    endZlib();
    status_ = busy;
    crc_ = 0;
    digest_.reset();
    storedDigest_.reset();
    trusted_ = false;
    refusedVersion_ = 0;
}

int CompressedStream::startInflate(std::unique_ptr<DataSourceOrSink> source) {
    forgetEarlierOpen();
    io_ = std::move(source);
    *zlib_ = z_stream{};
    // Negative window bits mean raw deflate, without zlib's own header and checksum, so the CRC-32
    // is computed and compared in this class. setUpDeflate() must use the same form.
    if (inflateInit2(zlib_.get(), -MAX_WBITS) != Z_OK)
        return otherFailure;
    inflating_ = true;
    bufferLength_ = io_->read(buffer_.get());
    // At least one byte must follow the header, so a stream of exactly 10 bytes is refused. Method
    // and flags are left to openForReading().
    if (bufferLength_ <= headerSize || buffer_[0] != 0x1F || buffer_[1] != 0x8B)
        return notKeywordText;
    zlib_->next_in = buffer_.get() + headerSize;
    zlib_->avail_in = static_cast<uInt>(bufferLength_ - headerSize);
    return opened;
}

int CompressedStream::openForReading(const std::filesystem::path& path, std::string_view streamName,
                                     const SigningValue::Value* signingValue, bool asModel) {
    // startInflate() resets this too, but opening the storage can fail before it, and trusted()
    // must not then answer for the previous stream.
    forgetEarlierOpen();
    int status = openStorageForReading(path, streamName);
    if (status == opened)
        status = startInflate(std::make_unique<IStreamDataSourceOrSink>(*stream_));
    if (status != opened)
        return status;
    const std::uint8_t method = buffer_[2];
    const std::uint8_t flags = buffer_[3];
    if (flags == 1) {
        if (zlib_->avail_in < ModelDigest::size)
            return notKeywordText;
        storedDigest_.emplace();
        std::copy_n(zlib_->next_in, ModelDigest::size, storedDigest_->begin());
        zlib_->next_in += ModelDigest::size;
        zlib_->avail_in -= ModelDigest::size;
        if (signingValue)
            startDigest(*signingValue); // without one the stream is not trusted
    }
    if (method == methodEncrypted)
        return readEncryptionHeader(asModel ? nullptr : &path);
    // The rest of the first block is already payload, and inflateChunk() feeds just the blocks it
    // reads itself. The encrypted path feeds its part after decrypting.
    feedDigest(zlib_->next_in, zlib_->avail_in);
    return opened;
}

// Finds the key by trial: it decrypts the first cipher block and compares the start with
// checkText. The built-in key gets one try; a password is asked for until one fits or the provider
// gives none.
int CompressedStream::readEncryptionHeader(const std::filesystem::path* file) {
    if (zlib_->avail_in < encryptionHeaderSize)
        return notKeywordText;
    const std::uint32_t keyKind = readLittleEndian(zlib_->next_in, 2);
    const std::uint32_t version = readLittleEndian(zlib_->next_in + 2, 4);
    if (version > encryptionVersion) {
        refusedVersion_ = version;
        return newerEncryption;
    }
    std::uint8_t* cipherStart = zlib_->next_in + encryptionHeaderSize;
    std::size_t cipherLength = zlib_->avail_in - encryptionHeaderSize;
    if (cipherLength < 2 * cipherBlock)
        return notKeywordText;

    auto cipher = std::make_unique<BlockCipher>();
    // A remembered password that fails is passed over silently: the first round clears this flag
    // without a message, and from the second round on a wrong password is reported before the
    // provider is asked again.
    bool mayUseRemembered = true;
    for (int attempt = 0;; ++attempt) {
        AES_Password key;
        if (keyKind == 1) {
            if (attempt > 0)
                return notKeywordText;
            key = builtinModelKey();
        } else {
            StreamPasswordProvider* provider = passwordProvider;
            std::optional<AES_Password> given;
            if (provider)
                given = provider->getIdent(mayUseRemembered, file);
            if (!given)
                return passwordRefused;
            key = *given;
        }
        cipher->expandDecryptKey(key);
        // Decrypted in a copy, because a wrong key would spoil the ciphertext that the next
        // attempt needs.
        std::uint8_t block[cipherBlock];
        std::copy_n(cipherStart, cipherBlock, block);
        cipher->decryptBlocks(block, cipherBlock);
        if (std::equal(checkText.begin(), checkText.end(), block))
            break;
        if (!mayUseRemembered)
            if (StreamPasswordProvider* provider = passwordProvider)
                provider->showIncorrectPassword();
        mayUseRemembered = false;
    }
    // A first block that is not whole can only be a stream cut off inside a cipher block; what
    // follows the last whole block is never decrypted, and the inflate then finds the data short.
    std::size_t whole = cipherLength / cipherBlock * cipherBlock;
    // With 16-byte blocks, a cipherLength of 100 gives 96 here. Decrypting in place comes first,
    // as the digest counts the plain bytes, check text and ticks included.
    cipher->decryptBlocks(cipherStart, whole);
    feedDigest(cipherStart, whole);
    zlib_->next_in = cipherStart + plainPrefixSize;
    zlib_->avail_in = static_cast<uInt>(whole - plainPrefixSize);
    // stream_ already stands behind the first block, so the new source goes on from there. It gets
    // no digest, since the reading side feeds digest_ itself.
    io_ = std::make_unique<EncryptedIStreamDataSourceOrSink>(*stream_, std::move(cipher), nullptr);
    return opened;
}

// Input that zlib has not used stays in buffer_ for the next call. When the text just fills the
// chunk, the end may be seen by the next call, which then returns 0.
std::size_t CompressedStream::inflateChunk(std::uint8_t* chunk, std::size_t capacity) {
    if (!inflating_ && status_ == busy)
        status_ = ioFailed; // no source was opened
    if (status_ != busy) {
        std::fill_n(chunk, capacity, 0);
        return 0;
    }
    zlib_->next_out = chunk;
    zlib_->avail_out = static_cast<uInt>(capacity);
    bool streamEnded = false;
    while (zlib_->avail_out > 0) {
        if (zlib_->avail_in == 0) {
            std::size_t count = io_->read(buffer_.get());
            if (count == 0) {
                // The data ran out before the deflate end mark: a source error if the source
                // reports one, otherwise a stream cut short.
                status_ = io_->failed() ? ioFailed : truncated;
                break;
            }
            feedDigest(buffer_.get(), count);
            zlib_->next_in = buffer_.get();
            zlib_->avail_in = static_cast<uInt>(count);
        }
        int result = inflate(zlib_.get(), Z_NO_FLUSH);
        if (result == Z_STREAM_END) {
            streamEnded = true;
            break;
        }
        // Z_BUF_ERROR with no input left just asks for the next block. With input left it means no
        // progress and counts as damaged data, like a missing dictionary.
        if (result == Z_OK || (result == Z_BUF_ERROR && zlib_->avail_in == 0))
            continue;
        status_ = result == Z_NEED_DICT || result == Z_BUF_ERROR ? dataError : result;
        break;
    }
    // With a capacity of 100 and avail_out at 30, 70 bytes were produced. They must enter crc_
    // before checkTrailer() compares it.
    std::size_t produced = capacity - zlib_->avail_out;
    crc_ = crc32(crc_, chunk, static_cast<uInt>(produced));
    if (streamEnded) {
        checkTrailer();
        if (status_ == ended && storedDigest_ && digest_)
            verifyDigest();
    }
    if (status_ != busy)
        std::fill(chunk + produced, chunk + capacity, 0);
    return produced;
}

void CompressedStream::checkTrailer() {
    std::uint8_t stored[4];
    std::size_t have = 0;
    // The four bytes may straddle a block edge: with 3 left in the buffer, the first pass takes 3,
    // and the second reads on and takes 1.
    while (have < sizeof stored) {
        if (zlib_->avail_in == 0) {
            std::size_t count = io_->read(buffer_.get());
            if (count == 0)
                break;
            feedDigest(buffer_.get(), count);
            zlib_->next_in = buffer_.get();
            zlib_->avail_in = static_cast<uInt>(count);
        }
        std::size_t take = std::min<std::size_t>(sizeof stored - have, zlib_->avail_in);
        std::copy_n(zlib_->next_in, take, stored + have);
        zlib_->next_in += take;
        zlib_->avail_in -= static_cast<uInt>(take);
        have += take;
    }
    if (have < sizeof stored)
        status_ = io_->failed() ? ioFailed : dataError;
    else if (readLittleEndian(stored, 4) != crc_)
        status_ = dataError;
    else
        status_ = io_->failed() ? ioFailed : ended;
}

// The digest covers the whole payload, the padding behind the CRC-32 included.
void CompressedStream::verifyDigest() {
    // Blocks were fed whole when they were read, so what is left in buffer_ is already counted and
    // just the unread ones remain.
    while (std::size_t count = io_->read(buffer_.get()))
        feedDigest(buffer_.get(), count);
    std::optional<ModelDigest::Value> value = digest_->finish();
    // A mismatch leaves status_ at ended; it shows only in trusted().
    trusted_ = !io_->failed() && value && *value == *storedDigest_;
    digest_.reset();
}

// Writing

bool CompressedStream::openStorageForWriting(const std::filesystem::path& path,
                                             std::string_view streamName) {
    StorageStatus status;
    file_ = CompoundFile::open(path,
                               CompoundFile::isCompoundFile(path) ? CompoundFile::Mode::readWrite
                                                                  : CompoundFile::Mode::create,
                               status);
    if (!file_)
        return false;
    file_->setClassId(modelClassId);
    auto [storageName, name] = splitStreamName(streamName);
    CompoundStorage storage = file_->root();
    if (!storageName.empty()) {
        subStorage_ = storage.createStorage(storageName, status);
        if (!subStorage_)
            return false;
        storage = *subStorage_;
    }
    stream_ = storage.createStream(name, status);
    return stream_ != nullptr;
}

bool CompressedStream::setUpDeflate() {
    *zlib_ = z_stream{};
    if (deflateInit2(zlib_.get(), 6, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return false;
    deflating_ = true;
    return true;
}

bool CompressedStream::openForWriting(const std::filesystem::path& path,
                                      std::string_view streamName,
                                      const SigningValue::Value* signingValue,
                                      const AES_Password* key) {
    const bool encrypt = key && !key->isEmpty();
    // The digest and encryption sinks are built on *stream_, which a plain file does not have.
    if (streamName.empty() && (signingValue || encrypt))
        return false;
    // A stream marked signed must carry its digest.
    if (signingValue && !startDigest(*signingValue))
        return false;
    if (streamName.empty()) {
        io_ = FileDataSourceOrSink::create(path);
        if (!io_)
            return false;
    } else {
        if (!openStorageForWriting(path, streamName)) {
            releaseStorage();
            return false;
        }
        io_ = std::make_unique<IStreamDataSourceOrSink>(*stream_);
    }
    if (!setUpDeflate())
        return false;

    // The block buffer serves to build the header, at most 10 + 64 + 6 = 80 bytes. It is written
    // before io_ is exchanged, so it is neither encrypted nor digested.
    std::uint8_t* header = buffer_.get();
    std::size_t length = headerSize;
    std::fill_n(header, headerSize, 0);
    header[0] = 0x1F;
    header[1] = 0x8B;
    header[2] = encrypt ? methodEncrypted : methodDeflate;
    header[3] = signingValue ? 1 : 0;
    if (signingValue) {
        std::fill_n(header + length, ModelDigest::size, 0); // filled in when the stream ends
        length += ModelDigest::size;
    }
    if (encrypt) {
        writeLittleEndian(header + length, isBuiltinModelKey(*key) ? 1 : 0, 2);
        writeLittleEndian(header + length + 2, encryptionVersion, 4);
        length += encryptionHeaderSize;
    }
    if (!io_->write(header, length))
        return false;

    std::size_t prefix = 0;
    if (encrypt) {
        auto cipher = std::make_unique<BlockCipher>();
        cipher->expandEncryptKey(*key);
        io_ = std::make_unique<EncryptedIStreamDataSourceOrSink>(*stream_, std::move(cipher),
                                                                 digest_.get());
        // The prefix stays in buffer_ and goes out with the first output block. Deflate starts
        // behind it: after 100 compressed bytes avail_out is blockSize - 110, and finish() writes
        // 110.
        std::copy(checkText.begin(), checkText.end(), buffer_.get());
        auto ticks = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now().time_since_epoch());
        writeLittleEndian(buffer_.get() + checkText.size(),
                          static_cast<std::uint32_t>(ticks.count()), 2);
        prefix = plainPrefixSize;
    } else if (digest_) {
        io_ = std::make_unique<SHAIStreamDataSink>(*stream_, *digest_);
    }
    zlib_->next_out = buffer_.get() + prefix;
    zlib_->avail_out = static_cast<uInt>(blockSize - prefix);
    return true;
}

// Also gives deflate the whole buffer again, so room for the prefix is left just in the first
// block. A length of 0 skips the write but still resets.
bool CompressedStream::writeOutput(std::size_t length) {
    if (length > 0 && !io_->write(buffer_.get(), length)) {
        status_ = ioFailed;
        return false;
    }
    zlib_->next_out = buffer_.get();
    zlib_->avail_out = static_cast<uInt>(blockSize);
    return true;
}

void CompressedStream::deflateChunk(const std::uint8_t* chunk, std::size_t length) {
    // After a failure chunks are dropped silently; the caller learns of it from status() or
    // finish().
    if (status_ != busy || !deflating_)
        return;
    zlib_->next_in = const_cast<std::uint8_t*>(chunk);
    zlib_->avail_in = static_cast<uInt>(length);
    do {
        // A full buffer is written when more room is needed, so the last full block may wait for
        // finish().
        if (zlib_->avail_out == 0 && !writeOutput(blockSize))
            return;
        int result = deflate(zlib_.get(), Z_NO_FLUSH);
        if (result != Z_OK && result != Z_BUF_ERROR) {
            status_ = result;
            return;
        }
    } while (zlib_->avail_in > 0);
    crc_ = crc32(crc_, chunk, static_cast<uInt>(length));
}

bool CompressedStream::finish() {
    // endZlib() below clears deflating_, so a second finish() ends here with false.
    if (!deflating_) {
        io_.reset();
        releaseStorage();
        return false;
    }
    {
        zlib_->next_in = nullptr;
        zlib_->avail_in = 0;
        // Repeated until Z_STREAM_END. If deflateChunk() left the buffer full, the first call can
        // give Z_BUF_ERROR, and writing the block out makes room.
        while (status_ == busy) {
            int result = deflate(zlib_.get(), Z_FINISH);
            std::size_t pending = blockSize - zlib_->avail_out;
            if (result == Z_STREAM_END) {
                writeOutput(pending);
                break;
            }
            if (result != Z_OK && result != Z_BUF_ERROR) {
                status_ = result;
                break;
            }
            writeOutput(pending);
        }
        if (status_ == busy) {
            std::uint8_t crc[4];
            writeLittleEndian(crc, crc_, 4);
            if (!io_->writeTrailer(crc))
                status_ = ioFailed;
        }
        // The digest is finished after the trailer because the reader counts the CRC-32 and the
        // padding too. It then replaces the 64 zeros written at opening.
        if (status_ == busy && digest_) {
            std::optional<ModelDigest::Value> value = digest_->finish();
            if (!value || !io_->writeAt(digestOffset, value->data(), value->size()))
                status_ = ioFailed;
        }
        // Closed even after a failure, but the first error is kept.
        if (!io_->close() && status_ == busy)
            status_ = ioFailed;
    }
    // The sink may refer to digest_ and *stream_, so it goes before them.
    io_.reset();
    digest_.reset();
    endZlib();
    // An error in an earlier step leaves the file uncommitted. A plain file has no file_ and skips
    // this.
    if (status_ == busy && file_ && !file_->commit())
        status_ = ioFailed;
    releaseStorage();
    if (status_ == busy)
        status_ = ended;
    return status_ == ended;
}
