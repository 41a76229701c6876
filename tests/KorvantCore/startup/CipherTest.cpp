#include "KorvantCore/startup/AES_Password.h"
#include "KorvantCore/startup/BlockCipher.h"
#include "KorvantCore/startup/ModelDigest.h"
#include "KorvantCore/startup/ModelFileSettings.h"
#include "KorvantCore/startup/Sha1.h"
#include "KorvantCore/startup/SigningValue.h"
#include "platform/registry/RegistryStore.h"
#include "tests/KorvantCore/util/CipherRefused.h"
#include "tests/KorvantCore/util/ConsoleRecorder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Block = std::array<std::uint8_t, 16>;

AES_Password::Key sequenceKey() {
    AES_Password::Key key;
    for (std::size_t i = 0; i < key.size(); ++i)
        key[i] = static_cast<std::uint8_t>(i);
    return key;
}

template <std::size_t N> std::string hexOf(const std::array<std::uint8_t, N>& value) {
    std::string text;
    for (std::uint8_t byte : value) {
        text += "0123456789abcdef"[byte >> 4];
        text += "0123456789abcdef"[byte & 15];
    }
    return text;
}

TEST(BlockCipherTest, TheFipsExampleEncryptsAndDecrypts) {
    // FIPS-197, appendix C.3: AES-256.
    const AES_Password record = AES_Password::fromKey(sequenceKey());
    Block block = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77,
                   0x88, 0x99, 0xaa, 0xbb, 0xcc, 0xdd, 0xee, 0xff};
    const Block plain = block;
    const Block cipher = {0x8e, 0xa2, 0xb7, 0xca, 0x51, 0x67, 0x45, 0xbf,
                          0xea, 0xfc, 0x49, 0x90, 0x4b, 0x49, 0x60, 0x89};
    BlockCipher aes;
    aes.expandEncryptKey(record);
    aes.encryptBlocks(block.data(), block.size());
    EXPECT_EQ(block, cipher);
    aes.expandDecryptKey(record);
    aes.decryptBlocks(block.data(), block.size());
    EXPECT_EQ(block, plain);
}

TEST(AES_PasswordTest, TheRecordKeepsTheKeyMasked) {
    const AES_Password record = AES_Password::fromKey(sequenceKey());
    EXPECT_EQ(record.key(), sequenceKey());
    EXPECT_FALSE(
        std::equal(record.stored.begin(), record.stored.begin() + 24, sequenceKey().begin()));
    EXPECT_TRUE(
        std::equal(record.stored.begin() + 24, record.stored.end(), sequenceKey().begin() + 24));
}

TEST(AES_PasswordTest, APasswordGivesTheKnownKey) {
    EXPECT_TRUE(deriveModelKey("")->isEmpty());
    // PBKDF2-HMAC-SHA-256 of "model password" with the salt "Quandrel Korvant model key 18.0"
    // and 600000 iterations, computed once with another implementation. Every model encrypted
    // with a password depends on these bytes: a changed salt or count must fail here.
    EXPECT_EQ(hexOf(deriveModelKey("model password")->key()),
              "c963b555d761b43ceb95f38cfb6f7888bceef9827b1d6eb4d241deecd3fa867d");
}

TEST(ModelDigestTest, IsHmacSha512UnderTheSigningValue) {
    // RFC 4231, test case 2, fed in two parts.
    const std::string key = "Jefe";
    ModelDigest digest;
    ASSERT_TRUE(digest.create({reinterpret_cast<const std::uint8_t*>(key.data()), key.size()}));
    EXPECT_TRUE(digest.add("what do ya want ", 16));
    EXPECT_TRUE(digest.add("for nothing?", 12));
    auto value = digest.finish();
    ASSERT_TRUE(value);
    EXPECT_EQ(hexOf(*value), "164b7a7bfcf819e2e395fbe73b56e0a387bd64222e831fd610270cd7ea250554"
                             "9758bf75c05a994a6d034f65f8f0e6fdcaeab1a34d4a6b4b636e070a38bce737");
    EXPECT_FALSE(digest.finish());
    EXPECT_FALSE(digest.add("x", 1));
}

TEST(AES_PasswordTest, ThePlaceholderNeverShowsThePassword) {
    EXPECT_EQ(currentPasswordPlaceholder(AES_Password{}), nullptr);
    EXPECT_STREQ(currentPasswordPlaceholder(AES_Password::fromKey(sequenceKey())), "\x01\x01\x01");
}

TEST(Sha1Test, GivesTheFipsValuesAndStartsAnew) {
    Sha1 sha;
    sha.update("ab", 2);
    sha.update("c", 1);
    EXPECT_EQ(hexOf(sha.final().value()), "a9993e364706816aba3e25717850c26c9cd0d89d");
    // With the terminating zero, as the method language hashes a text, the value differs.
    sha.update("abc", 4);
    EXPECT_NE(hexOf(sha.final().value()), "a9993e364706816aba3e25717850c26c9cd0d89d");
    std::string million(1000000, 'a');
    sha.update(million.data(), million.size());
    EXPECT_EQ(hexOf(sha.final().value()), "34aa973cd4c4daa4f61eeb2bdbad27316534016f");
}

TEST(Sha1Test, AnswersNoneWhileTheLibraryRefusesAndWorksAgainAfterwards) {
    Sha1 sha;
    {
        CipherRefused refused;
        ASSERT_TRUE(refused.active());
        sha.update("abc", 3);
        EXPECT_FALSE(sha.final());
    }
    sha.update("abc", 3);
    EXPECT_EQ(hexOf(sha.final().value()), "a9993e364706816aba3e25717850c26c9cd0d89d");
}

// The refusal leaves the library's own settings as they were: here default properties that
// refuse, in a library context of the test's own.
TEST(CipherRefusedTest, LeavesTheLibrarysDefaultPropertiesAsTheyWere) {
    // The thread's context comes back however the test ends: the later tests need it.
    struct OwnContext {
        OSSL_LIB_CTX* own = OSSL_LIB_CTX_new();
        OSSL_LIB_CTX* previous = OSSL_LIB_CTX_set0_default(own);
        ~OwnContext() {
            OSSL_LIB_CTX_set0_default(previous);
            OSSL_LIB_CTX_free(own);
        }
    } context;
    ASSERT_TRUE(EVP_set_default_properties(context.own, "korvant.refuse=yes"));
    {
        CipherRefused refused;
        ASSERT_TRUE(refused.active());
    }
    Sha1 sha;
    sha.update("abc", 3);
    EXPECT_FALSE(sha.final()) << "the setting still refuses";
    ASSERT_TRUE(EVP_set_default_properties(context.own, ""));
    sha.update("abc", 3);
    EXPECT_EQ(hexOf(sha.final().value()), "a9993e364706816aba3e25717850c26c9cd0d89d");
}

RegistryStore::Handle productKey() {
    RegistryStore::Handle key = 0;
    EXPECT_EQ(RegistryStore::createKey(RegistryStore::currentUser, ModelFileSettings::key,
                                       RegistryStore::keyAllAccess, key),
              RegistryStore::success);
    return key;
}

TEST(BuiltinModelKeyTest, IsASettingWithTheProductsDefaultThatServesOnlyWithAWarning) {
    const std::string warning = "Warning: this installation sets no usable \"ModelKey\": model "
                                "files encrypted with the built-in key are protected only by the "
                                "program's default key, which every copy of the program holds.";
    ConsoleRecorder console;
    const AES_Password defaultKey = builtinModelKey();
    EXPECT_FALSE(defaultKey.isEmpty());
    EXPECT_EQ(console.lines(), std::vector<std::string>{warning});
    console.output.clear();
    EXPECT_FALSE(isBuiltinModelKey(*deriveModelKey("abc")));
    EXPECT_EQ(console.output, "") << "a user's key says nothing of the default";
    EXPECT_TRUE(isBuiltinModelKey(defaultKey));
    EXPECT_EQ(console.lines(), std::vector<std::string>{warning});

    RegistryStore::Handle key = productKey();
    std::vector<std::uint8_t> configured(32, 0x42);
    RegistryStore::setValue(key, ModelFileSettings::builtinKeyValue, configured);
    AES_Password expected;
    expected.stored.fill(0x42);
    console.output.clear();
    EXPECT_EQ(builtinModelKey(), expected);
    EXPECT_TRUE(isBuiltinModelKey(expected));
    EXPECT_FALSE(isBuiltinModelKey(defaultKey));
    EXPECT_EQ(console.output, "");
    RegistryStore::setValue(key, ModelFileSettings::builtinKeyValue,
                            std::vector<std::uint8_t>(31, 0x42));
    EXPECT_EQ(builtinModelKey(), defaultKey);
    RegistryStore::deleteValue(key, ModelFileSettings::builtinKeyValue);
    RegistryStore::closeKey(key);
}

TEST(SigningValueTest, IsMadeOnceAndKeptWhereOnlyTheUserCanReadIt) {
    SigningValue::Loaded first = SigningValue::load();
    ASSERT_EQ(first.message, 0) << first.reason;
    EXPECT_FALSE(SigningValue::isNone(first.value));
    SigningValue::Loaded again = SigningValue::load();
    EXPECT_EQ(again.value, first.value);

    // The settings file that holds it is the user's alone.
    const char* folder = std::getenv("KORVANT_CONFIG_DIR");
    ASSERT_TRUE(folder);
    int holders = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file())
            continue;
        std::stringstream contents;
        contents << std::ifstream(entry.path()).rdbuf();
        if (contents.str().find(SigningValue::toText(first.value)) == std::string::npos)
            continue;
        ++holders;
        using std::filesystem::perms;
        EXPECT_EQ(entry.status().permissions() & (perms::group_all | perms::others_all),
                  perms::none)
            << entry.path();
    }
    EXPECT_EQ(holders, 1);
}

TEST(SigningValueTest, ACorruptValueGivesNone) {
    RegistryStore::Handle key = productKey();
    RegistryStore::setValue(key, ModelFileSettings::signingValue, std::u16string(u"{not a guid}"));
    RegistryStore::closeKey(key);
    SigningValue::Loaded loaded = SigningValue::load();
    EXPECT_EQ(loaded.message, 8626);
    EXPECT_TRUE(SigningValue::isNone(loaded.value));
}

TEST(SigningValueTest, TheTextIsAGuid) {
    const SigningValue::Value value = {0x33, 0x22, 0x11, 0x00, 0x55, 0x44, 0x77, 0x66,
                                       0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF};
    EXPECT_EQ(SigningValue::toText(value), "{00112233-4455-6677-8899-AABBCCDDEEFF}");
    SigningValue::Value parsed{};
    EXPECT_TRUE(SigningValue::fromText("{00112233-4455-6677-8899-aabbccddeeff}", parsed));
    EXPECT_EQ(parsed, value);
    EXPECT_FALSE(SigningValue::fromText("{00112233-4455-6677-8899-AABBCCDDEEF}", parsed));
    EXPECT_FALSE(SigningValue::fromText("{00112233-4455-6677-8899+AABBCCDDEEFF}", parsed));
    EXPECT_FALSE(SigningValue::fromText("{0011223G-4455-6677-8899-AABBCCDDEEFF}", parsed));
}

} // namespace
