/*
 * Checks how numeric application settings are read from and written to the registry store. The
 * tests plant values with a helper and then query them, the last argument choosing the versioned
 * or the unversioned key. A query tries the current user first and then the local machine, and
 * gives -1 when neither holds a DWORD of that name. A write reaches the current user's key only if
 * that key exists already. The tests share the store's two roots, so what a test has planted is
 * deleted after it.
 */
#include "KorvantBase/ApplicationSettings.h"

#include "platform/registry/RegistryStore.h"

#include <gtest/gtest.h>

#include <string>

using BaseDLL::QueryApplicationSettingDWORD;
using BaseDLL::WriteApplicationSettingDWORD;

namespace {

constexpr char16_t versionedKey[] = u"SOFTWARE\\Quandrel\\Quandrel Korvant 14.0";
constexpr char16_t unversionedKey[] = u"SOFTWARE\\Quandrel\\Quandrel Korvant";

class ApplicationSettingsTest : public testing::Test {
protected:
    void TearDown() override {
        // Both setting keys lie under this one. The result is ignored, because many tests create
        // nothing under one of the roots.
        for (RegistryStore::Handle root : {RegistryStore::currentUser, RegistryStore::localMachine})
            RegistryStore::deleteKey(root, u"SOFTWARE\\Quandrel");
    }

    // The type of the value decides what is stored: an unsigned number such as 1u becomes a DWORD,
    // a text or a byte vector does not. Creates the key if needed, so a test can also use it just
    // to make the key exist.
    static void store(RegistryStore::Handle root, const char16_t* path, const char16_t* name,
                      const RegistryValue& value) {
        RegistryStore::Handle key;
        ASSERT_EQ(RegistryStore::createKey(root, path, RegistryStore::keyAllAccess, key),
                  RegistryStore::success);
        ASSERT_EQ(RegistryStore::setValue(key, name, value), RegistryStore::success);
        RegistryStore::closeKey(key);
    }
};

} // namespace

TEST_F(ApplicationSettingsTest, CurrentUserFirstThenLocalMachine) {
    EXPECT_EQ(QueryApplicationSettingDWORD(u"CustomerFeedback", true), -1);

    store(RegistryStore::localMachine, versionedKey, u"CustomerFeedback", 1u);
    EXPECT_EQ(QueryApplicationSettingDWORD(u"CustomerFeedback", true), 1);

    // A stored 0 counts as a value and hides the local machine's 1; it is not taken for a missing
    // setting.
    store(RegistryStore::currentUser, versionedKey, u"CustomerFeedback", 0u);
    EXPECT_EQ(QueryApplicationSettingDWORD(u"CustomerFeedback", true), 0);
    // The case of the setting's name does not matter.
    EXPECT_EQ(QueryApplicationSettingDWORD(u"customerfeedback", true), 0);
}

TEST_F(ApplicationSettingsTest, OnlyDwordValuesCount) {
    // A text of digits is not converted to a number.
    store(RegistryStore::currentUser, versionedKey, u"UpdateCheckDate", u"20240101");
    EXPECT_EQ(QueryApplicationSettingDWORD(u"UpdateCheckDate", true), -1);

    // A value of the wrong type under the current user falls through to the local machine.
    store(RegistryStore::localMachine, versionedKey, u"UpdateCheckDate", 20240101u);
    EXPECT_EQ(QueryApplicationSettingDWORD(u"UpdateCheckDate", true), 20240101);

    // Four bytes are no DWORD either, although as a little-endian number they would make 1.
    store(RegistryStore::currentUser, versionedKey, u"UpdateCheckSkipPatch",
          std::vector<std::uint8_t>{1, 0, 0, 0});
    EXPECT_EQ(QueryApplicationSettingDWORD(u"UpdateCheckSkipPatch", true), -1);
}

TEST_F(ApplicationSettingsTest, TheWholeDwordRangeIsNonNegative) {
    // The result is wider than 32 bits, so the largest DWORD comes back as 4294967295 and stays
    // distinct from the -1 for a missing value.
    store(RegistryStore::currentUser, versionedKey, u"Largest", 0xFFFFFFFFu);
    EXPECT_EQ(QueryApplicationSettingDWORD(u"Largest", true), 4294967295);
}

TEST_F(ApplicationSettingsTest, VersionedAndUnversionedKeysAreApart) {
    store(RegistryStore::currentUser, unversionedKey, u"Setting", 7u);
    EXPECT_EQ(QueryApplicationSettingDWORD(u"Setting", false), 7);
    // A query for the versioned key does not fall back to the unversioned one.
    EXPECT_EQ(QueryApplicationSettingDWORD(u"Setting", true), -1);
}

TEST_F(ApplicationSettingsTest, WritingNeedsTheKeyUnderTheCurrentUser) {
    // The key does not exist yet, so the write is dropped without an error and does not create it,
    // as the failing openKey below confirms.
    WriteApplicationSettingDWORD(u"CustomerFeedback", 1, true);
    EXPECT_EQ(QueryApplicationSettingDWORD(u"CustomerFeedback", true), -1);
    RegistryStore::Handle key;
    EXPECT_EQ(RegistryStore::openKey(RegistryStore::currentUser, versionedKey,
                                     RegistryStore::keyRead, key),
              RegistryStore::fileNotFound);

    // Another setting is enough to make the key exist, and the same write now succeeds.
    store(RegistryStore::currentUser, versionedKey, u"Other", 3u);
    store(RegistryStore::localMachine, versionedKey, u"CustomerFeedback", 5u);
    WriteApplicationSettingDWORD(u"CustomerFeedback", 1, true);
    // The 1 comes from the current user's key, which is asked before the local machine's 5.
    EXPECT_EQ(QueryApplicationSettingDWORD(u"CustomerFeedback", true), 1);

    // The local machine's value stays as it was.
    ASSERT_EQ(RegistryStore::openKey(RegistryStore::localMachine, versionedKey,
                                     RegistryStore::keyRead, key),
              RegistryStore::success);
    RegistryValue value;
    EXPECT_EQ(RegistryStore::queryValue(key, u"CustomerFeedback", value), RegistryStore::success);
    EXPECT_EQ(value, RegistryValue(5u));
    RegistryStore::closeKey(key);
}
