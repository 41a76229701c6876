// The layers between keyword text and the disk: raw deflate with the CRC-32 of the text, an
// optional digest keyed with the user's signing value, optional AES-256 encryption, into a
// stream of a compound file or a plain file. One per open writer or reader.
//
// Layout (little-endian): 1F 8B, method (08 deflate, 45 deflate and encrypted), flags (01 a
// digest follows), 6 zero bytes; with the flag the 64-byte digest; when encrypted the key kind
// (2 bytes, 1 built-in key, 0 a user's password) and the format version 0x00120000; then the
// payload: deflate data and CRC-32, encrypted behind an 8-byte check text and a 2-byte tick
// count and padded with zeros to whole blocks.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/startup/SigningValue.h"
#include "platform/storage/CompoundStorage.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

struct AES_Password;
class CompoundFile;
class CompoundStream;
class DataSourceOrSink;
class ModelDigest;
class StreamPasswordProvider;
struct z_stream_s;

class KORVANT_CORE_API CompressedStream {
public:
    // Status of the data: 0 busy; 1 the deflate data ended and the CRC-32 matched; -1 a source
    // or sink failed; -3 damaged data or a CRC-32 mismatch; -5 the stream ended too early;
    // other values as zlib gives them.
    static constexpr int busy = 0;
    static constexpr int ended = 1;
    static constexpr int ioFailed = -1;
    static constexpr int dataError = -3;
    static constexpr int truncated = -5;

    // Open statuses of the reading side.
    enum OpenStatus : int {
        opened = 0,
        otherFailure = 1,
        notKeywordText = 2,
        notAStorage = 3, // the file exists but is no compound file
        entryMissing = 4,
        pathInvalid = 5,
        fileMissing = 6,
        accessDenied = 7,
        newerEncryption = 8,
        passwordRefused = 9,
    };

    static constexpr std::uint32_t encryptionVersion = 0x00120000;
    static constexpr std::size_t headerSize = 10;
    static constexpr std::size_t digestOffset = 10;
    // {72F192ED-3539-11D3-9868-080009FCCD11} as a compound file stores it.
    static constexpr std::array<std::uint8_t, 16> modelClassId = {
        0xED, 0x92, 0xF1, 0x72, 0x39, 0x35, 0xD3, 0x11,
        0x98, 0x68, 0x08, 0x00, 0x09, 0xFC, 0xCD, 0x11};
    // The first plain bytes of every encrypted payload; a key that decrypts them is right.
    static constexpr std::array<std::uint8_t, 8> checkText = {'Q', 'K',  'v',  'n',
                                                              't', 0x1A, 0x0D, 0x0A};

    CompressedStream();
    ~CompressedStream();
    CompressedStream(const CompressedStream&) = delete;
    CompressedStream& operator=(const CompressedStream&) = delete;

    // The provider asked for the keys of streams encrypted with a user's password.
    static void setPasswordProvider(StreamPasswordProvider* provider);
    // Makes the digests of the streams opened from now on; null for the plain ModelDigest.
    // Tests give digests that fail.
    using DigestMaker = std::unique_ptr<ModelDigest> (*)();
    static void setDigestMaker(DigestMaker maker);

    // The stream `streamName` of a compound file ("storage\stream" names one in a sub-storage).
    // With a signing value the digest of a digested stream is checked (see trusted()). Read as
    // the model, the key of a user's password is asked for without the file, so that it becomes
    // the model's password and the model is saved with it again.
    int openForReading(const std::filesystem::path& path, std::string_view streamName,
                       const SigningValue::Value* signingValue, bool asModel = false);
    // Sets up inflating from the source and reads its first block: 0, or 2 when it does not
    // begin like a compressed keyword-text stream. The 10 header bytes are skipped.
    int startInflate(std::unique_ptr<DataSourceOrSink> source);
    // With a stream name into that stream of a compound file (created, or opened and the stream
    // replaced), else into a plain file. Digest and encryption (a key record that is not empty)
    // are for compound-file streams only. False, and nothing written, when the digest of a
    // signing value cannot be started.
    bool openForWriting(const std::filesystem::path& path, std::string_view streamName,
                        const SigningValue::Value* signingValue, const AES_Password* key);

    void deflateChunk(const std::uint8_t* chunk, std::size_t length);
    // Flushes the deflate data, writes the CRC-32 and the digest and commits the file; false
    // when any of it could not be written or the digest could not be finished.
    bool finish();
    // Inflates up to `capacity` bytes of text into the chunk and zeroes the rest of it when the
    // stream ends or fails; returns the text bytes.
    std::size_t inflateChunk(std::uint8_t* chunk, std::size_t capacity);
    void releaseStorage();

    int status() const { return status_; }
    // The stream carried a digest, a signing value was given and the digest matched.
    bool trusted() const { return trusted_; }
    // The format version of an encrypted stream that the last open refused with status 8, else 0.
    std::uint32_t refusedVersion() const { return refusedVersion_; }
    std::uint64_t bytesRead() const;
    std::uint64_t totalSize() const;

private:
    int openStorageForReading(const std::filesystem::path& path, std::string_view streamName);
    int readEncryptionHeader(const std::filesystem::path* file);
    void forgetEarlierOpen();
    bool openStorageForWriting(const std::filesystem::path& path, std::string_view streamName);
    bool setUpDeflate();
    bool writeOutput(std::size_t length);
    void checkTrailer();
    void verifyDigest();
    bool startDigest(const SigningValue::Value& signingValue);
    void feedDigest(const std::uint8_t* bytes, std::size_t length);
    void endZlib();

    std::unique_ptr<z_stream_s> zlib_;
    bool inflating_ = false;
    bool deflating_ = false;
    std::uint32_t crc_ = 0;
    int status_ = busy;
    std::unique_ptr<std::uint8_t[]> buffer_;
    std::size_t bufferLength_ = 0; // bytes of the first read block, while opening
    std::unique_ptr<DataSourceOrSink> io_;
    std::unique_ptr<ModelDigest> digest_;
    std::optional<std::array<std::uint8_t, 64>> storedDigest_;
    bool trusted_ = false;
    std::uint32_t refusedVersion_ = 0;

    std::unique_ptr<CompoundFile> file_;
    std::optional<CompoundStorage> subStorage_;
    std::unique_ptr<CompoundStream> stream_;
};
