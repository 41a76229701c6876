#include "KorvantCore/startup/CompressedStream.h"

#include "KorvantCore/startup/AES_Password.h"
#include "KorvantCore/startup/EncryptedIStreamDataSourceOrSink.h"
#include "KorvantCore/startup/FileDataSource.h"
#include "KorvantCore/startup/ModelDigest.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/startup/OpenErrorReport.h"
#include "KorvantCore/startup/StreamPasswordProvider.h"
#include "platform/storage/CompoundFile.h"
#include "platform/storage/CompoundStorage.h"
#include "platform/storage/CompoundStream.h"
#include "tests/KorvantCore/startup/StreamBytes.h"
#include "tests/support/KeywordTextFile.h"
#include "tests/support/ScopedSetting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <new>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <optional>
#include <span>
#include <sstream>
#include <string>

namespace {

const SigningValue::Value signing = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
const SigningValue::Value otherSigning = {16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1};

Bytes hmacSha512(const SigningValue::Value& key, const std::uint8_t* bytes, std::size_t length) {
    Bytes value(64);
    unsigned int size = 0;
    HMAC(EVP_sha512(), key.data(), static_cast<int>(key.size()), bytes, length, value.data(),
         &size);
    value.resize(size);
    return value;
}

Bytes aesEcbDecrypt(const AES_Password& record, const std::uint8_t* bytes, std::size_t length) {
    AES_Password::Key key = record.key();
    Bytes plain(length + 16);
    EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
    EVP_DecryptInit_ex(context, EVP_aes_256_ecb(), nullptr, key.data(), nullptr);
    EVP_CIPHER_CTX_set_padding(context, 0);
    int written = 0;
    EVP_DecryptUpdate(context, plain.data(), &written, bytes, static_cast<int>(length));
    EVP_CIPHER_CTX_free(context);
    plain.resize(static_cast<std::size_t>(written));
    return plain;
}

AES_Password::Key keyOf(std::uint8_t seed) {
    AES_Password::Key key;
    for (std::size_t i = 0; i < key.size(); ++i)
        key[i] = static_cast<std::uint8_t>(seed * 31 + i);
    return key;
}

void writeSample(ObjFileWriter& writer) {
    writer.beginBlock("Model");
    for (int i = 0; i < 2000; ++i) {
        writer.writeKeyword("value");
        writer.writeSpacedInt(i);
        writer.writeString("a sample text that repeats, so that it compresses");
    }
    writer.endBlock();
}

// Reads what writeSample wrote; false at the first difference.
bool readSample(ObjFileReader& reader) {
    if (std::string_view(reader.peekKeyword()) != "Model")
        return false;
    reader.consumeKeyword();
    for (int i = 0; i < 2000; ++i) {
        if (std::string_view(reader.peekKeyword()) != "value" || reader.readInt() != i)
            return false;
        const char* text = reader.readString();
        if (!text || std::string_view(text) != "a sample text that repeats, so that it compresses")
            return false;
    }
    return std::string_view(reader.peekKeyword()) == "}";
}

class Passwords : public StreamPasswordProvider {
public:
    std::optional<AES_Password> getIdent(bool& mayUseRemembered,
                                         const std::filesystem::path*) override {
        if (mayUseRemembered && remembered)
            return remembered;
        mayUseRemembered = false;
        ++questions;
        if (next == typed.size())
            return std::nullopt;
        return typed[next++];
    }
    void showIncorrectPassword() override { ++incorrect; }

    std::optional<AES_Password> remembered;
    std::vector<AES_Password> typed;
    std::size_t next = 0;
    int questions = 0;
    int incorrect = 0;
};

// A digest that fails at its start or at its end.
template <bool failAtStart> class FailingDigest : public ModelDigest {
public:
    static std::unique_ptr<ModelDigest> make() { return std::make_unique<FailingDigest>(); }

    bool create(std::span<const std::uint8_t> signingValue) override {
        return !failAtStart && ModelDigest::create(signingValue);
    }
    std::optional<Value> finish() override {
        std::optional<Value> value = ModelDigest::finish();
        return failAtStart ? value : std::nullopt;
    }
};

// A digest whose additions throw on the writer thread, as a failed allocation would there.
class ThrowingDigest : public ModelDigest {
public:
    static std::unique_ptr<ModelDigest> make() { return std::make_unique<ThrowingDigest>(); }

    bool add(const void*, std::size_t) override { throw std::bad_alloc(); }
};

class CompressedStreamTest : public TempFolderTest {
protected:
    void TearDown() override {
        CompressedStream::setPasswordProvider(nullptr);
        TempFolderTest::TearDown();
    }

    bool writeModel(const std::filesystem::path& path, const char* stream,
                    const SigningValue::Value* signingValue, const AES_Password* key) {
        ObjFileWriter writer("Tolvane");
        if (!writer.open(path, stream, signingValue, key))
            return false;
        writeSample(writer);
        return writer.close();
    }

    struct ReadResult {
        int open;
        int start;
        bool sample;
        int status;
        bool trusted;
    };

    ReadResult readModel(const std::filesystem::path& path, const char* stream,
                         const SigningValue::Value* signingValue) {
        ObjFileReader reader("Tolvane");
        ReadResult result{};
        result.open = reader.stream().openForReading(path, stream, signingValue);
        if (result.open == CompressedStream::opened) {
            result.start = reader.start();
            result.sample = result.start == 0 && readSample(reader);
            while (reader.readChar()) {
            } // to the end, so that the stream's status is final
        }
        reader.close();
        result.status = reader.status();
        result.trusted = reader.trusted();
        return result;
    }
};

TEST_F(CompressedStreamTest, AStreamInAPlainFileIsAHeaderAndTheCompressedText) {
    auto path = file("object.txt");
    ASSERT_TRUE(writeModel(path, "", nullptr, nullptr));
    Bytes bytes = readFileBytes(path);
    ASSERT_GT(bytes.size(), 14u);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 10),
              (Bytes{0x1F, 0x8B, 8, 0, 0, 0, 0, 0, 0, 0}));
    std::string text = inflatePayload(bytes.data() + 10, bytes.size() - 10);
    const std::string start = "Tolvane\nVersion: " + ObjFileWriter::versionText() + "\n\nModel {";
    EXPECT_EQ(text.substr(0, start.size()), start);

    ObjFileReader reader("Tolvane");
    ASSERT_EQ(FileDataSource::open(reader.stream(), path), CompressedStream::opened);
    ASSERT_EQ(reader.start(), 0);
    EXPECT_TRUE(readSample(reader));
}

TEST_F(CompressedStreamTest, CoreDataHasTheLayoutTheDigestAndTheClassId) {
    auto path = file("model.tolv");
    ASSERT_TRUE(writeModel(path, "CoreData", &signing, nullptr));

    StorageStatus status;
    auto compound = CompoundFile::open(path, CompoundFile::Mode::read, status);
    ASSERT_TRUE(compound);
    EXPECT_EQ(compound->classId(), CompressedStream::modelClassId);
    compound.reset();

    Bytes bytes = readCompoundStream(path, "CoreData");
    ASSERT_GT(bytes.size(), 78u);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 10),
              (Bytes{0x1F, 0x8B, 8, 1, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Bytes(bytes.begin() + 10, bytes.begin() + 74),
              hmacSha512(signing, bytes.data() + 74, bytes.size() - 74));
    EXPECT_EQ(inflatePayload(bytes.data() + 74, bytes.size() - 74).substr(0, 7), "Tolvane");

    ReadResult same = readModel(path, "CoreData", &signing);
    EXPECT_TRUE(same.sample);
    EXPECT_EQ(same.status, CompressedStream::ended);
    EXPECT_TRUE(same.trusted);
    ReadResult other = readModel(path, "CoreData", &otherSigning);
    EXPECT_TRUE(other.sample);
    EXPECT_FALSE(other.trusted);
    ReadResult none = readModel(path, "CoreData", nullptr);
    EXPECT_TRUE(none.sample);
    EXPECT_FALSE(none.trusted);
}

TEST_F(CompressedStreamTest, LibgsfListsTheStreamsWritten) {
    if (std::system("command -v gsf >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "gsf (package libgsf-bin) is not installed";
    auto path = file("listed.tolv");
    ASSERT_TRUE(writeModel(path, "CoreData", &signing, nullptr));
    ASSERT_TRUE(writeModel(path, "3D\\COMMON", nullptr, nullptr));
    auto listing = file("listing.txt");
    std::string command = "gsf list '" + path.string() + "' > '" + listing.string() + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::stringstream output;
    output << std::ifstream(listing).rdbuf();
    EXPECT_NE(output.str().find("CoreData"), std::string::npos) << output.str();
    EXPECT_NE(output.str().find("3D"), std::string::npos) << output.str();

    EXPECT_TRUE(readModel(path, "CoreData", &signing).trusted);
    EXPECT_TRUE(readModel(path, "3D\\COMMON", nullptr).sample);
}

TEST_F(CompressedStreamTest, OneFlippedPayloadBitIsBadData) {
    auto path = file("damaged.tolv");
    ASSERT_TRUE(writeModel(path, "CoreData", &signing, nullptr));
    const Bytes good = readCompoundStream(path, "CoreData");
    // In the deflate data and in the CRC-32 behind it.
    for (std::size_t at : {std::size_t{74}, good.size() / 2, good.size() - 3}) {
        SCOPED_TRACE(at);
        Bytes bad = good;
        bad[at] ^= 0x10;
        writeCompoundStream(path, "CoreData", bad);
        ReadResult result = readModel(path, "CoreData", &signing);
        EXPECT_EQ(result.status, CompressedStream::dataError);
        EXPECT_FALSE(result.trusted);
    }
}

TEST_F(CompressedStreamTest, ATruncatedStreamNeverReadsAsComplete) {
    auto path = file("cut.tolv");
    ASSERT_TRUE(writeModel(path, "CoreData", nullptr, nullptr));
    const Bytes whole = readCompoundStream(path, "CoreData");
    for (std::size_t length :
         {std::size_t{11}, std::size_t{12}, whole.size() / 2, whole.size() - 4, whole.size() - 1}) {
        SCOPED_TRACE(length);
        writeCompoundStream(path, "CoreData", Bytes(whole.begin(), whole.begin() + length));
        ReadResult result = readModel(path, "CoreData", nullptr);
        EXPECT_LT(result.status, 0); // even where all the text came out before the cut
    }
}

TEST_F(CompressedStreamTest, OpenStatusesTellWhatIsMissing) {
    auto model = file("model.tolv");
    ASSERT_TRUE(writeModel(model, "CoreData", nullptr, nullptr));
    auto plain = file("plain.txt");
    writeFileBytes(plain, Bytes(100, 'x'));
    auto shortFile = file("short.txt");
    writeFileBytes(shortFile, Bytes{0x1F, 0x8B, 8, 0, 0, 0, 0, 0, 0, 0});

    struct Case {
        std::filesystem::path path;
        const char* stream;
        int status;
    };
    const Case cases[] = {
        {file("none.tolv"), "CoreData", CompressedStream::fileMissing},
        {file("no") / "model.tolv", "CoreData", CompressedStream::pathInvalid},
        {plain, "CoreData", CompressedStream::notAStorage},
        {model, "LibData", CompressedStream::entryMissing},
        {model, "3D\\COMMON", CompressedStream::entryMissing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.string() + " " + c.stream);
        CompressedStream stream;
        EXPECT_EQ(stream.openForReading(c.path, c.stream, nullptr), c.status);
    }
    for (const auto& [path, status] :
         {std::pair{plain, CompressedStream::notKeywordText},
          std::pair{shortFile, CompressedStream::notKeywordText},
          std::pair{file("none.txt"), CompressedStream::fileMissing}}) {
        CompressedStream stream;
        EXPECT_EQ(FileDataSource::open(stream, path), status) << path;
    }
}

TEST_F(CompressedStreamTest, AnEncryptedStreamReadsBackOnlyWithTheRightPassword) {
    auto path = file("secret.tolv");
    // Records as a password makes them; the derivation itself is tested on its own.
    const AES_Password right = AES_Password::fromKey(keyOf(1));
    const AES_Password wrong = AES_Password::fromKey(keyOf(2));
    ASSERT_TRUE(writeModel(path, "CoreData", &signing, &right));

    Bytes bytes = readCompoundStream(path, "CoreData");
    ASSERT_GT(bytes.size(), 80u + 32u);
    EXPECT_EQ(bytes[2], 0x45);
    EXPECT_EQ(bytes[3], 1);
    EXPECT_EQ(Bytes(bytes.begin() + 74, bytes.begin() + 80), (Bytes{0, 0, 0, 0, 0x12, 0}));
    EXPECT_EQ((bytes.size() - 80) % 16, 0u);
    Bytes plain = aesEcbDecrypt(right, bytes.data() + 80, bytes.size() - 80);
    EXPECT_EQ(Bytes(bytes.begin() + 10, bytes.begin() + 74),
              hmacSha512(signing, plain.data(), plain.size()));
    EXPECT_TRUE(std::equal(CompressedStream::checkText.begin(), CompressedStream::checkText.end(),
                           plain.begin()));

    Passwords passwords;
    CompressedStream::setPasswordProvider(&passwords);
    passwords.typed = {right};
    ReadResult result = readModel(path, "CoreData", &signing);
    EXPECT_TRUE(result.sample);
    EXPECT_TRUE(result.trusted);
    EXPECT_EQ(result.status, CompressedStream::ended);

    // A remembered key that does not fit leads to the question without a message.
    passwords = Passwords();
    passwords.remembered = wrong;
    passwords.typed = {right};
    EXPECT_TRUE(readModel(path, "CoreData", nullptr).sample);
    EXPECT_EQ(passwords.questions, 1);
    EXPECT_EQ(passwords.incorrect, 0);

    // A typed key that does not fit is reported; cancelling the question refuses the stream.
    passwords = Passwords();
    passwords.typed = {wrong};
    EXPECT_EQ(readModel(path, "CoreData", nullptr).open, CompressedStream::passwordRefused);
    EXPECT_EQ(passwords.questions, 2);
    EXPECT_EQ(passwords.incorrect, 1);

    CompressedStream::setPasswordProvider(nullptr);
    EXPECT_EQ(readModel(path, "CoreData", nullptr).open, CompressedStream::passwordRefused);
}

TEST_F(CompressedStreamTest, TheBuiltInKeyNeedsNoPassword) {
    auto path = file("builtin.tolv");
    const AES_Password builtin = builtinModelKey();
    ASSERT_TRUE(writeModel(path, "CoreData", nullptr, &builtin));
    Bytes bytes = readCompoundStream(path, "CoreData");
    EXPECT_EQ(bytes[2], 0x45);
    EXPECT_EQ(bytes[3], 0);
    EXPECT_EQ(Bytes(bytes.begin() + 10, bytes.begin() + 16), (Bytes{1, 0, 0, 0, 0x12, 0}));
    EXPECT_EQ((bytes.size() - 16) % 16, 0u);
    EXPECT_TRUE(readModel(path, "CoreData", nullptr).sample);

    // A newer format version is refused and named, by the reader and in the open's message
    // alike: the major version in its high 16 bits, the minor in the low.
    struct Case {
        Bytes version;
        std::string text;
    };
    for (const Case& c : {Case{{0, 0, 0x13, 0}, "15.0"}, Case{{1, 0, 0x13, 0}, "15.1"},
                          Case{{0, 1, 0x13, 0}, "15.256"}}) {
        std::copy(c.version.begin(), c.version.end(), bytes.begin() + 12);
        writeCompoundStream(path, "CoreData", bytes);
        ObjFileReader reader("Tolvane");
        const int status = reader.stream().openForReading(path, "CoreData", nullptr);
        EXPECT_EQ(status, CompressedStream::newerEncryption) << c.text;
        std::string error;
        EXPECT_FALSE(OpenErrorReport(&error).openStatus(status, path, reader.stream()));
        EXPECT_EQ(error, "The model version (" + c.text + ") is higher than the program version.");
        EXPECT_EQ(reader.versionText(), c.text);
    }
}

TEST_F(CompressedStreamTest, ARefusedVersionBelongsOnlyToTheOpenThatRefusedIt) {
    auto path = file("newer.tolv");
    const AES_Password builtin = builtinModelKey();
    ASSERT_TRUE(writeModel(path, "CoreData", nullptr, &builtin));
    Bytes bytes = readCompoundStream(path, "CoreData");
    std::copy_n(Bytes{0, 0, 0x13, 0}.begin(), 4, bytes.begin() + 12);
    writeCompoundStream(path, "CoreData", bytes);

    ObjFileReader reader("Tolvane");
    ASSERT_EQ(reader.stream().openForReading(path, "CoreData", nullptr),
              CompressedStream::newerEncryption);
    EXPECT_EQ(reader.versionText(), "15.0");

    // The stream opened again, on a text whose header gives major 0: its own version is named.
    reader.stream().releaseStorage();
    ASSERT_EQ(reader.stream().startInflate(
                  std::make_unique<MemorySource>(plainStream("Tolvane\nVersion: 0.5.0.1\n\nkw"))),
              CompressedStream::opened);
    EXPECT_EQ(reader.stream().refusedVersion(), 0u);
    ASSERT_EQ(reader.start(), CompressedStream::opened);
    EXPECT_EQ(reader.versionText(), "-4.5");
    EXPECT_STREQ(reader.peekKeyword(), "kw");
}

TEST_F(CompressedStreamTest, DamagedEncryptedStreamsAreRefusedOrReadAsDamaged) {
    auto path = file("damaged.tolv");
    const AES_Password user = AES_Password::fromKey(keyOf(4));
    ASSERT_TRUE(writeModel(path, "CoreData", nullptr, &user));
    const Bytes whole = readCompoundStream(path, "CoreData");
    Passwords passwords;
    passwords.typed = {user, user, user};
    CompressedStream::setPasswordProvider(&passwords);

    // Too short to hold a check text and any data.
    writeCompoundStream(path, "CoreData", Bytes(whole.begin(), whole.begin() + 16 + 31));
    EXPECT_EQ(readModel(path, "CoreData", nullptr).open, CompressedStream::notKeywordText);
    // Marked as encrypted with the built-in key, which does not fit.
    Bytes builtinKind = whole;
    builtinKind[10] = 1;
    writeCompoundStream(path, "CoreData", builtinKind);
    EXPECT_EQ(readModel(path, "CoreData", nullptr).open, CompressedStream::notKeywordText);
    // Cut inside its last cipher block: nothing beyond the whole blocks is decrypted.
    writeCompoundStream(path, "CoreData", Bytes(whole.begin(), whole.end() - 5));
    ReadResult cut = readModel(path, "CoreData", nullptr);
    EXPECT_EQ(cut.open, CompressedStream::opened);
    EXPECT_LT(cut.status, 0);
}

TEST_F(CompressedStreamTest, APlainFileIsNeverReadAsEncrypted) {
    auto path = file("secret.tolv");
    const AES_Password builtin = builtinModelKey();
    ASSERT_TRUE(writeModel(path, "CoreData", nullptr, &builtin));
    auto plain = file("secret.txt");
    writeFileBytes(plain, readCompoundStream(path, "CoreData"));
    ObjFileReader reader("Tolvane");
    ASSERT_EQ(FileDataSource::open(reader.stream(), plain), CompressedStream::opened);
    EXPECT_EQ(reader.start(), 2);
    EXPECT_EQ(reader.status(), CompressedStream::dataError);
}

TEST_F(CompressedStreamTest, AnEncryptedTrailerPadsToWholeBlocks) {
    struct Case {
        std::size_t pending;
        std::size_t blocks;
    };
    for (auto [pending, blocks] : {Case{0, 1}, Case{12, 1}, Case{13, 2}, Case{15, 2}}) {
        SCOPED_TRACE(pending);
        StorageStatus status;
        auto compound = CompoundFile::open(file("trailer" + std::to_string(pending) + ".bin"),
                                           CompoundFile::Mode::create, status);
        auto stream = compound->root().createStream("s", status);
        const AES_Password key = builtinModelKey();
        auto cipher = std::make_unique<BlockCipher>();
        cipher->expandEncryptKey(key);
        EncryptedIStreamDataSourceOrSink sink(*stream, std::move(cipher), nullptr);
        Bytes data(16 + pending, 0x5A);
        ASSERT_TRUE(sink.write(data.data(), data.size()));
        const std::uint8_t crc[4] = {1, 2, 3, 4};
        ASSERT_TRUE(sink.writeTrailer(crc));
        ASSERT_EQ(stream->size(), 16 + 16 * blocks);
        Bytes written(stream->size());
        stream->seek(0);
        stream->read(written.data(), written.size());
        Bytes expected = data;
        expected.insert(expected.end(), crc, crc + 4);
        expected.resize(written.size(), 0);
        EXPECT_EQ(aesEcbDecrypt(key, written.data(), written.size()), expected);
    }
}

TEST_F(CompressedStreamTest, WriteErrorsAtTheEndOfAStreamAreReported) {
    // A full disk takes the buffered bytes and fails when they are flushed at the end.
    ObjFileWriter full("Tolvane");
    ASSERT_TRUE(full.open("/dev/full", ""));
    full.writeKeyword("small");
    EXPECT_FALSE(full.close());
    EXPECT_EQ(full.status(), CompressedStream::ioFailed);

    // A compound file is written out when its stream ends; a folder gone by then fails it.
    auto folder = file("gone");
    std::filesystem::create_directories(folder);
    ObjFileWriter gone("Tolvane");
    ASSERT_TRUE(gone.open(folder / "model.tolv", "CoreData", &signing));
    writeSample(gone);
    std::filesystem::remove_all(folder);
    EXPECT_FALSE(gone.close());
    EXPECT_EQ(gone.status(), CompressedStream::ioFailed);
}

TEST_F(CompressedStreamTest, ASignedStreamFailsWhenItsDigestCannotBeMadeOrFinished) {
    {
        ScopedSetting failing(CompressedStream::setDigestMaker, &FailingDigest<true>::make,
                              nullptr);
        ObjFileWriter writer("Tolvane");
        EXPECT_FALSE(writer.open(file("unmade.tolv"), "CoreData", &signing));
        EXPECT_FALSE(writer.close());
    }
    EXPECT_FALSE(std::filesystem::exists(file("unmade.tolv")));

    const AES_Password key = AES_Password::fromKey(keyOf(5));
    for (const AES_Password* encryption : {static_cast<const AES_Password*>(nullptr), &key}) {
        SCOPED_TRACE(encryption ? "encrypted" : "plain");
        ScopedSetting failing(CompressedStream::setDigestMaker, &FailingDigest<false>::make,
                              nullptr);
        ObjFileWriter writer("Tolvane");
        ASSERT_TRUE(writer.open(file("unfinished.tolv"), "CoreData", &signing, encryption));
        writeSample(writer);
        EXPECT_FALSE(writer.close());
        EXPECT_EQ(writer.status(), CompressedStream::ioFailed);
    }
}

TEST_F(CompressedStreamTest, AnExceptionInTheWriterThreadIsAWriteError) {
    ScopedSetting throwing(CompressedStream::setDigestMaker, &ThrowingDigest::make, nullptr);
    ObjFileWriter writer("Tolvane");
    ASSERT_TRUE(writer.open(file("thrown.tolv"), "CoreData", &signing));
    // Text that hardly compresses, twice what the ring holds: the thread fails at its first
    // output block, and the writer must not wait for room that thread would have made.
    std::uint32_t value = 1;
    for (std::size_t i = 0; i < 2 * ObjFileWriter::ringChunks * ObjFileWriter::chunkSize / 9; ++i) {
        value = value * 1664525u + 1013904223u;
        writer.writeSpacedHex(value);
    }
    EXPECT_FALSE(writer.close());
    EXPECT_EQ(writer.status(), CompressedStream::ioFailed);
}

TEST_F(CompressedStreamTest, DigestAndEncryptionNeedACompoundFile) {
    const AES_Password key = AES_Password::fromKey(keyOf(3));
    ObjFileWriter digested("Tolvane");
    EXPECT_FALSE(digested.open(file("a.txt"), "", &signing));
    digested.close();
    ObjFileWriter encrypted("Tolvane");
    EXPECT_FALSE(encrypted.open(file("b.txt"), "", nullptr, &key));
    encrypted.close();
    EXPECT_FALSE(std::filesystem::exists(file("a.txt")));
}

} // namespace
