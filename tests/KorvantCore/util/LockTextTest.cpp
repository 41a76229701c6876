/*
 * Covers the path a password takes into a stored lock text: a DES key pair enciphers it into a
 * binary record, and the record is printed as plain characters; reading goes the same way back. A
 * record opens with a check block that tells whether the key fits, followed by the padded text.
 * The key pairs come from the registry or from built-in defaults and are kept until
 * rereadKeyPairs, so a test that changes the settings must call it before the change counts.
 */
#include "KorvantCore/util/LockText.h"

#include "KorvantCore/startup/ModelFileSettings.h"
#include "platform/registry/RegistryStore.h"
#include "tests/KorvantCore/util/CipherRefused.h"
#include "tests/KorvantCore/util/ConsoleRecorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Record = LockText::Record;

// Sums wrap at 256, giving key bytes that vary along the key. The result of fromKeys is
// dereferenced unchecked, so the fill values must not produce a key it refuses.
DesKeyPair pairOf(std::uint8_t fill1, std::uint8_t fill2) {
    DesKeyPair::Key key1, key2;
    for (std::uint8_t i = 0; i < 8; ++i) {
        key1[i] = static_cast<std::uint8_t>(fill1 + 17 * i);
        key2[i] = static_cast<std::uint8_t>(fill2 + 29 * i);
    }
    return *DesKeyPair::fromKeys(key1, key2);
}

// Takes two digits at a time and stops at the end of the text; an odd last digit would be dropped.
Record hexRecord(const char* hex) {
    Record record;
    for (const char* p = hex; p[0] && p[1]; p += 2)
        record.push_back(static_cast<std::uint8_t>(std::stoi(std::string(p, 2), nullptr, 16)));
    return record;
}

TEST(DesKeyPairTest, EnciphersBlockByBlockInChainsFromAZeroVector) {
    // The standard's example: key 133457799BBCDFF1 turns 0123456789ABCDEF into 85E813540F0AB405.
    // With both keys the same the three passes are one, so the pair's result is single DES; a
    // second block that the chain turns into the first plaintext enciphers alike.
    const Record key = hexRecord("133457799BBCDFF1");
    DesKeyPair::Key single;
    std::copy(key.begin(), key.end(), single.begin());
    std::optional<DesKeyPair> pair = DesKeyPair::fromKeys(single, single);
    ASSERT_TRUE(pair);
    // Chaining combines the second block with the first result: 84 xor 85 gives 01, CB xor E8
    // gives 23, and so on up to the first plaintext.
    Record data = hexRecord("0123456789ABCDEF84CB563386A179EA");
    ASSERT_TRUE(pair->encipher(data.data(), data.size()));
    EXPECT_EQ(data, hexRecord("85E813540F0AB40585E813540F0AB405"));
    ASSERT_TRUE(pair->decipher(data.data(), data.size()));
    EXPECT_EQ(data, hexRecord("0123456789ABCDEF84CB563386A179EA"));
}

TEST(DesKeyPairTest, TwoKeysDecipherWhatTheyEnciphered) {
    DesKeyPair keys = pairOf(3, 200);
    const Record plain = hexRecord("00112233445566778899AABBCCDDEEFF0123456789ABCDEF");
    Record data = plain;
    ASSERT_TRUE(keys.encipher(data.data(), data.size()));
    EXPECT_NE(data, plain);
    // A wrong pair does not fail, it yields other bytes, and enciphering with that same pair
    // undoes it. Fill values 200 and 201 differ at first only in the parity bit, but the next
    // bytes, 229 and 230, differ above it, so the keys are truly distinct.
    ASSERT_TRUE(pairOf(3, 201).decipher(data.data(), data.size()));
    EXPECT_NE(data, plain);
    ASSERT_TRUE(pairOf(3, 201).encipher(data.data(), data.size()));
    ASSERT_TRUE(keys.decipher(data.data(), data.size()));
    EXPECT_EQ(data, plain);
}

// One unusable key is enough to refuse the pair, in either place. A missing or empty password
// gives no pair.
TEST(DesKeyPairTest, RefusesWeakKeysAndPasswordsThatGiveThem) {
    DesKeyPair::Key weak;
    weak.fill(0x01);
    DesKeyPair::Key fine = {0x13, 0x34, 0x57, 0x79, 0x9B, 0xBC, 0xDF, 0xF1};
    EXPECT_FALSE(DesKeyPair::fromKeys(weak, fine));
    EXPECT_FALSE(DesKeyPair::fromKeys(fine, weak));
    // Parity bits are set, not checked: a key differing only in them is the same key.
    DesKeyPair::Key evenParity = fine;
    for (std::uint8_t& byte : evenParity)
        byte ^= 1;
    Record a(8, 7), b(8, 7);
    ASSERT_TRUE(DesKeyPair::fromKeys(fine, fine)->encipher(a.data(), 8));
    ASSERT_TRUE(DesKeyPair::fromKeys(evenParity, evenParity)->encipher(b.data(), 8));
    EXPECT_EQ(a, b);

    EXPECT_FALSE(DesKeyPair::fromPassword(""));
    EXPECT_FALSE(DesKeyPair::fromPassword(nullptr));
    EXPECT_TRUE(DesKeyPair::fromPassword("secret"));
}

// Keys are derived from the password alone, without any random part; otherwise a text enciphered
// in one session could not be read in the next.
TEST(DesKeyPairTest, APasswordGivesTheSameKeysEachTime) {
    Record first(16, 0), again(16, 0), other(16, 0);
    ASSERT_TRUE(DesKeyPair::fromPassword("Kennwort")->encipher(first.data(), 16));
    ASSERT_TRUE(DesKeyPair::fromPassword("Kennwort")->encipher(again.data(), 16));
    ASSERT_TRUE(DesKeyPair::fromPassword("Kennworte")->encipher(other.data(), 16));
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
}

// A record is 8 bytes of check block plus the text and its terminator, rounded up to 8. Seven
// characters give 8 + 8 = 16 bytes, while eight need a second text block and give 24. Printing
// turns 3 bytes into 4 characters, so 16 bytes become 20 + 2 = 22.
TEST(LockTextTest, RecordsHoldCheckBlockTextAndPadding) {
    DesKeyPair keys = pairOf(9, 77);
    struct Case {
        std::string text;
        std::size_t recordSize;
        std::size_t printedSize;
    };
    for (const Case& c : {Case{"", 16, 22}, Case{"1234567", 16, 22}, Case{"12345678", 24, 32},
                          Case{std::string(55, 'x'), 64, 87}}) {
        Record record = encryptLockPassword(keys, c.text).value();
        EXPECT_EQ(record.size(), c.recordSize) << c.text;
        std::string printed = LockText::toPrintable(record);
        EXPECT_EQ(printed.size(), c.printedSize) << c.text;
        EXPECT_EQ(LockText::fromPrintable(printed), record) << c.text;
        std::optional<SecretText> back = decryptLockText(keys, record);
        ASSERT_TRUE(back) << c.text;
        EXPECT_EQ(back->view(), c.text);
        // The text is enciphered on its own, after the check block.
        Record padded(record.size() - 8, 0);
        // Rebuilds the text part by hand: the zeros behind the text are both terminator and
        // padding, and the chain starts afresh after the check block.
        std::copy(c.text.begin(), c.text.end(), padded.begin());
        ASSERT_TRUE(keys.encipher(padded.data(), padded.size()));
        EXPECT_EQ(Record(record.begin() + 8, record.end()), padded) << c.text;
    }
}

TEST(LockTextTest, PrintsSixBitsACharacterWithoutQuotesOrBackslashes) {
    // 64 bytes: a line of 61 characters, a line feed and 25 more.
    Record record(64);
    for (std::size_t i = 0; i < record.size(); ++i)
        record[i] = static_cast<std::uint8_t>(i * 37 + 11);
    std::string printed = LockText::toPrintable(record);
    ASSERT_EQ(printed.size(), 87u);
    EXPECT_EQ(printed.find('\n'), 61u);
    EXPECT_EQ(printed.find('"'), std::string::npos);
    EXPECT_EQ(printed.find('\\'), std::string::npos);
    EXPECT_EQ(LockText::fromPrintable(printed), record);
    // The break after 61 characters falls inside a group of four, so the reader has to skip the
    // line feed before it forms groups.
    std::string joined = printed;
    joined.erase(61, 1);
    EXPECT_EQ(LockText::fromPrintable(joined), record);

    // Values 0, 1 and 59 print as "!", "~" and "|"; the bits of a group go in order.
    EXPECT_EQ(LockText::toPrintable({0x40, 0x00, 0x00}), "!~!!");
    // Bits are taken from the low end: the first character holds the low six bits of byte one, the
    // last the high six of byte three, so 0xEC shifted right by two is 59. A value prints as the
    // character 33 above it, except that 1 and 59 would give the quote and the backslash and are
    // replaced.
    EXPECT_EQ(LockText::toPrintable({0x00, 0x00, 0xEC}), "!!!|");
    // A lone byte needs two characters: its low six bits are 63, printed "`", and its high two are
    // 3, printed "$".
    EXPECT_EQ(LockText::toPrintable({0xFF}), "`$");
    EXPECT_EQ(LockText::toPrintable({0xFF, 0xFF}), "``0");
    EXPECT_EQ(LockText::fromPrintable("!~!!"), (Record{0x40, 0x00, 0x00}));
    EXPECT_EQ(LockText::fromPrintable("!!!|"), (Record{0x00, 0x00, 0xEC}));
}

TEST(LockTextTest, RefusesWhatIsNoPrintedRecord) {
    // The quote and backslash have their substitutes and are not accepted themselves. Letter "a"
    // would be 97 - 33 = 64, one past six bits, and a fifth character alone carries too few bits
    // for a byte.
    for (const char* text : {"!!!\"", "!!!\\", "!! !", "!!!a", "!!!!!", "\x7f\x7f"})
        EXPECT_FALSE(LockText::fromPrintable(text)) << text;
    // An empty text is a valid print of an empty record, not a refusal.
    EXPECT_EQ(LockText::fromPrintable(""), Record{});
}

TEST(LockTextTest, AWrongKeyOrDamagedRecordGivesNone) {
    DesKeyPair keys = pairOf(9, 77);
    Record record = encryptLockPassword(keys, "password").value();
    EXPECT_FALSE(decryptLockText(pairOf(9, 78), record));
    Record damaged = record;
    // Byte 3 lies in the check block, so the damage is noticed.
    damaged[3] ^= 0x10;
    EXPECT_FALSE(decryptLockText(keys, damaged));
    // Cut to the check block alone, to a length that is no multiple of 8, and to nothing.
    for (Record cut : {Record(record.begin(), record.begin() + 8),
                       Record(record.begin(), record.end() - 1), Record{}})
        EXPECT_FALSE(decryptLockText(keys, cut)) << cut.size();
    // Damage behind the check block still gives a terminated text.
    damaged = record;
    // The last byte belongs to the text, which the check block does not cover. The content is then
    // unknown, so only the length is checked: at most the 16 bytes behind the check block.
    damaged.back() ^= 0x55;
    std::optional<SecretText> text = decryptLockText(keys, damaged);
    ASSERT_TRUE(text);
    EXPECT_LE(text->view().size(), record.size() - 8);
}

TEST(LockTextTest, ACipherLibraryThatRefusesGivesNoRecordAndNoText) {
    DesKeyPair keys = pairOf(9, 77);
    // Key pair, record and lock text are made before the refusal begins, so each failure below
    // comes from the cipher call itself and not from missing input.
    const Record record = encryptLockPassword(keys, "password").value();
    const std::string lockText = encryptToLockText("password").value();
    CipherRefused refused;
    ASSERT_TRUE(refused.active());
    Record data = hexRecord("0123456789ABCDEF");
    EXPECT_FALSE(keys.encipher(data.data(), data.size()));
    EXPECT_FALSE(keys.decipher(data.data(), data.size()));
    EXPECT_FALSE(encryptLockPassword(keys, "password"));
    EXPECT_FALSE(decryptLockText(keys, record));
    EXPECT_FALSE(encryptToLockText("password"));
    EXPECT_FALSE(decryptFromLockText(lockText));
}

// The product's key of the settings, emptied of the key values again afterwards.
class CoreKeyTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(RegistryStore::createKey(RegistryStore::currentUser, ModelFileSettings::key,
                                           RegistryStore::keyAllAccess, key),
                  RegistryStore::success);
    }
    // The values must be gone before the pairs are read again, or the configured keys would stay
    // in use for later tests.
    void TearDown() override {
        RegistryStore::deleteValue(key, ModelFileSettings::lockKeyValue);
        RegistryStore::deleteValue(key, ModelFileSettings::methodKeyValue);
        RegistryStore::closeKey(key);
        rereadKeyPairs();
    }
    RegistryStore::Handle key = 0;
};

TEST_F(CoreKeyTest, LockTextsAreTheSameEachTimeAndReadBack) {
    std::string once = encryptToLockText("Grüße, Welt").value();
    EXPECT_EQ(encryptToLockText("Grüße, Welt"), once);
    EXPECT_NE(encryptToLockText("Grüße, welt"), once);
    std::optional<SecretText> back = decryptFromLockText(once);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->view(), "Grüße, Welt");
    // This prints three zero-valued bytes, too short for a record, while the text below already
    // fails as print because of its spaces.
    EXPECT_FALSE(decryptFromLockText("!!!!"));
    EXPECT_FALSE(decryptFromLockText("no lock text"));
}

TEST_F(CoreKeyTest, TheKeysAreSettingsWithTheProductsOwnAsDefault) {
    std::string builtin = encryptToLockText("abc").value();
    Record methodBuiltin = encryptLockPassword(methodKeyPair(), "abc").value();
    EXPECT_NE(LockText::toPrintable(methodBuiltin), builtin);

    // A pair takes 16 bytes, two keys of eight. Each unusable setting leaves the default pair in
    // force instead of making encryption fail.
    RegistryStore::setValue(key, ModelFileSettings::lockKeyValue, hexRecord("0123456789ABCDEF"));
    rereadKeyPairs();
    EXPECT_EQ(encryptToLockText("abc"), builtin) << "8 bytes are no key pair";
    RegistryStore::setValue(key, ModelFileSettings::lockKeyValue,
                            hexRecord("0101010101010101133457799BBCDFF1"));
    rereadKeyPairs();
    EXPECT_EQ(encryptToLockText("abc"), builtin) << "a weak key is no key";
    RegistryStore::setValue(key, ModelFileSettings::lockKeyValue,
                            hexRecord("0E329232EA6D0D73133457799BBCDFF1"));
    EXPECT_EQ(encryptToLockText("abc"), builtin) << "the pair read stays until read again";
    rereadKeyPairs();
    std::string configured = encryptToLockText("abc").value();
    EXPECT_NE(configured, builtin);
    EXPECT_EQ(decryptFromLockText(configured)->view(), "abc");
    // Texts stored under another key cannot be read.
    EXPECT_FALSE(decryptFromLockText(builtin));
    // The two settings are independent: changing the lock key leaves texts of the method key as
    // they were.
    EXPECT_EQ(encryptLockPassword(methodKeyPair(), "abc"), methodBuiltin);

    // Giving both settings the same value must give equal texts, which shows that a lock text is
    // the printed record under the lock pair and nothing more.
    RegistryStore::setValue(key, ModelFileSettings::methodKeyValue,
                            hexRecord("0E329232EA6D0D73133457799BBCDFF1"));
    rereadKeyPairs();
    EXPECT_EQ(LockText::toPrintable(encryptLockPassword(methodKeyPair(), "abc").value()),
              configured);
}

TEST_F(CoreKeyTest, TheProductsOwnKeysServeOnlyWithAWarning) {
    const std::string lockWarning = "Warning: this installation sets no usable \"LockKey\": the "
                                    "passwords that models store are protected only by the "
                                    "program's default key, which every copy of the program holds.";
    ConsoleRecorder console;
    // An earlier test may already have used up the warning, so the pairs are read again once the
    // recorder listens. Two encryptions must then give a single line.
    rereadKeyPairs();
    ASSERT_TRUE(encryptToLockText("abc"));
    ASSERT_TRUE(encryptToLockText("abc"));
    EXPECT_EQ(console.lines(), std::vector<std::string>{lockWarning}) << "once a reading";
    console.output.clear();
    encryptLockPassword(methodKeyPair(), "abc");
    EXPECT_NE(console.output.find("\"MethodKey\": the passwords of encrypted methods"),
              std::string::npos)
        << console.output;

    console.output.clear();
    RegistryStore::setValue(key, ModelFileSettings::lockKeyValue,
                            hexRecord("0E329232EA6D0D73133457799BBCDFF1"));
    RegistryStore::setValue(key, ModelFileSettings::methodKeyValue,
                            hexRecord("0E329232EA6D0D73133457799BBCDFF1"));
    // Reading again would let the warnings appear anew, so silence here shows that both settings
    // were accepted.
    rereadKeyPairs();
    ASSERT_TRUE(encryptToLockText("abc"));
    encryptLockPassword(methodKeyPair(), "abc");
    EXPECT_EQ(console.output, "") << "the installation's own keys";
}

} // namespace
