/*
 * Checks RegistryKey against keys and values that go through RegistryStore. The fixture writes
 * three values under a test key before each of its tests and removes the branch afterwards, so the
 * tests share no registry state. Most of them start from a key on the current user's root, reach a
 * sub key by path, and compare the returned code together with what is left in the output
 * argument. Reads and opens report failure by a code or a closed key, while createSubKey throws a
 * ZYQ_RegException that carries the full path and the code.
 */
#include "KorvantCore/util/RegistryKey.h"

#include "KorvantCore/util/ZYQ_RegException.h"
#include "KorvantCore/util/ZYQ_String.h"
#include "platform/registry/RegistryStore.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

std::u16string nameOf(const RegistryKey& key) {
    return key.getName();
}

// A key of its own under the current user, with a string, a DWORD and a default value.
class RegistryKeyTest : public testing::Test {
protected:
    void SetUp() override {
        // A key from createSubKey can be written to; one from openChild is read-only, as
        // CreatingUnderAReadOnlyKeyRaises shows.
        RegistryKey key = RegistryKey::createSubKey(root, u"Software\\KorvantTest\\Keys");
        RegistryStore::setValue(key.getHandle(), u"Text", std::u16string(u"Grüße"));
        RegistryStore::setValue(key.getHandle(), u"Number", std::uint32_t{7});
        RegistryStore::setValue(key.getHandle(), u"", std::u16string(u"default"));
    }
    void TearDown() override {
        // The path stops one level above Keys, so the branch made by SetUp goes, not only its
        // lowest key.
        RegistryStore::deleteKey(RegistryStore::currentUser, u"Software\\KorvantTest");
    }

    RegistryKey root{RegistryStore::currentUser};
};

TEST(RegistryKeyRoots, AreNamedByTheirHandles) {
    EXPECT_EQ(nameOf(RegistryKey(RegistryStore::classesRoot)), u"HKEY_CLASSES_ROOT");
    EXPECT_EQ(nameOf(RegistryKey(RegistryStore::currentUser)), u"HKEY_CURRENT_USER");
    EXPECT_EQ(nameOf(RegistryKey(RegistryStore::localMachine)), u"HKEY_LOCAL_MACHINE");
    EXPECT_EQ(nameOf(RegistryKey(RegistryStore::users)), u"HKEY_USERS");
    EXPECT_EQ(nameOf(RegistryKey(RegistryStore::performanceData)), u"HKEY_PERFORMANCE_DATA");
    EXPECT_EQ(nameOf(RegistryKey(RegistryStore::currentConfig)), u"HKEY_CURRENT_CONFIG");
    // This root is given by its bare number, so its name has to come from the handle value alone.
    EXPECT_EQ(nameOf(RegistryKey(0x80000006)), u"HKEY_DYN_DATA");
}

TEST_F(RegistryKeyTest, SubKeysCarryTheirFullPath) {
    RegistryKey software = RegistryKey::openSubKey(root, u"Software");
    // One call may step down several levels. The name is the parent's name, a backslash and the
    // given path, added at each open.
    RegistryKey keys = software.openChild(u"KorvantTest\\Keys");
    EXPECT_TRUE(keys.isOpen());
    EXPECT_EQ(nameOf(keys), u"HKEY_CURRENT_USER\\Software\\KorvantTest\\Keys");
}

TEST_F(RegistryKeyTest, ReadsStringsAsUtf8) {
    RegistryKey keys = root.openChild(u"Software\\KorvantTest\\Keys");
    ZYQ_String text;
    EXPECT_EQ(keys.readString(u"Text", text), 0);
    EXPECT_STREQ(text.getText(), "Grüße");
    EXPECT_EQ(keys.readString(u"Number", text), RegistryKey::errorWrongType);
    // Both sides are char pointers, so EXPECT_EQ compares addresses: the failed read must leave
    // the shared empty string in place of the text read before.
    EXPECT_EQ(text.getText(), ZYQ_String::theEmptyString().getText());
    EXPECT_EQ(keys.readString(u"Missing", text), RegistryStore::fileNotFound);

    char* copy = nullptr;
    std::size_t size = 0;
    EXPECT_EQ(keys.readStringAlloc(u"Text", copy, size), 0);
    EXPECT_STREQ(copy, "Grüße");
    // The size counts the terminator: "Grüße" is 7 bytes in UTF-8, so 8 is expected.
    EXPECT_EQ(size, std::string("Grüße").size() + 1);
    // The caller owns the copy and releases it with free. This must come before the next call,
    // which overwrites the pointer with null when it fails.
    std::free(copy);
    EXPECT_EQ(keys.readStringAlloc(u"Number", copy, size), RegistryKey::errorWrongType);
    EXPECT_EQ(copy, nullptr);

    WideBuffer defaultValue;
    // The default value is the one SetUp stored under the empty name.
    EXPECT_EQ(keys.readDefaultValue(defaultValue), 0);
    EXPECT_EQ(std::u16string(defaultValue.getData()), u"default");
}

TEST_F(RegistryKeyTest, ReadStringIntoABufferOfAGivenSize) {
    RegistryKey keys = root.openChild(u"Software\\KorvantTest\\Keys");
    char buffer[64];
    // "Grüße" takes 12 bytes in UTF-16 with its terminator, and 8 in UTF-8.
    std::uint32_t size = sizeof buffer;
    EXPECT_EQ(keys.readStringInto(u"Text", buffer, size), 0);
    EXPECT_STREQ(buffer, "Grüße");
    // The size goes in as the room in the buffer and comes back as the length of the stored UTF-16
    // value, not of the UTF-8 text.
    EXPECT_EQ(size, 12u);
    // Ten bytes would hold the 8 of the UTF-8 form but not the 12 of the stored one, so the read
    // is refused and both outputs are cleared.
    size = 10;
    EXPECT_EQ(keys.readStringInto(u"Text", buffer, size), RegistryKey::errorWrongType);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(size, 0u);
    // Each call overwrites the size, so it has to be set again before the next one.
    size = sizeof buffer;
    EXPECT_EQ(keys.readStringInto(u"Number", buffer, size), RegistryKey::errorWrongType);
    size = sizeof buffer;
    EXPECT_EQ(keys.readStringInto(u"Missing", buffer, size), RegistryStore::fileNotFound);
    EXPECT_EQ(size, 0u);
}

TEST_F(RegistryKeyTest, ReadStringIntoCutsBetweenCharacters) {
    RegistryKey keys = RegistryKey::createSubKey(root, u"Software\\KorvantTest\\Keys");
    RegistryStore::setValue(keys.getHandle(), u"Euros", std::u16string(u"€€"));
    // The array is larger than the size passed below, so the cut comes from that size and not from
    // the array.
    char buffer[16];
    // Six bytes of UTF-16; the UTF-8 form needs seven, so the second euro is left out whole.
    std::uint32_t size = 6;
    EXPECT_EQ(keys.readStringInto(u"Euros", buffer, size), 0);
    EXPECT_STREQ(buffer, "€");
}

// Opening a missing key does not throw. It gives a closed key, whose reads fail with
// errorInvalidKey and still clear their outputs.
TEST_F(RegistryKeyTest, MissingSubKeyReadsAsInvalidKey) {
    RegistryKey missing = RegistryKey::openSubKey(root, u"Software\\KorvantTest\\Nothing");
    EXPECT_FALSE(missing.isOpen());
    EXPECT_EQ(missing.getHandle(), RegistryKey::noKey);
    ZYQ_String text("before");
    EXPECT_EQ(missing.readString(u"Text", text), RegistryKey::errorInvalidKey);
    EXPECT_EQ(text.getText(), ZYQ_String::theEmptyString().getText());
    WideBuffer defaultValue;
    // Filled beforehand, so that an output left untouched would fail the check.
    defaultValue.assign(u"before");
    EXPECT_EQ(missing.readDefaultValue(defaultValue), RegistryKey::errorInvalidKey);
    EXPECT_EQ(std::u16string(defaultValue.getData()), u"");
}

TEST_F(RegistryKeyTest, CreatingUnderAReadOnlyKeyRaises) {
    RegistryKey readOnly = root.openChild(u"Software\\KorvantTest");
    try {
        // The parent was opened read-only, so the create is denied. The path in the exception
        // joins the parent's full name and the sub key.
        RegistryKey::createSubKey(readOnly, u"Sub");
        FAIL() << "no exception";
    } catch (const ZYQ_RegException& error) {
        EXPECT_EQ(std::u16string(error.getPath()),
                  u"HKEY_CURRENT_USER\\Software\\KorvantTest\\Sub");
        EXPECT_EQ(error.getCode(), static_cast<std::uint32_t>(RegistryStore::accessDenied));
    }
}

TEST_F(RegistryKeyTest, FailedCreateWithoutSubKeyNamesTheParent) {
    // The key is not open but still keeps the name it was asked for, which the exception path
    // below is built from.
    RegistryKey missing = root.openChild(u"Software\\Nothing");
    try {
        // With a null sub key the path is the parent's name alone, with no backslash after it.
        RegistryKey::createSubKey(missing, nullptr);
        FAIL() << "no exception";
    } catch (const ZYQ_RegException& error) {
        EXPECT_EQ(std::u16string(error.getPath()), u"HKEY_CURRENT_USER\\Software\\Nothing");
        EXPECT_EQ(error.getCode(), static_cast<std::uint32_t>(RegistryStore::invalidHandle));
    }
}

} // namespace
