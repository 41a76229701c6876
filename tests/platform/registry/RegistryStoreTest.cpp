#include "platform/registry/RegistryStore.h"

#include "platform/registry/RegistryFile.h"
#include "platform/registry/RegistryNode.h"
#include "tests/support/FileText.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Store = RegistryStore;
using Names = std::vector<std::u16string>;

constexpr char16_t testKey[] = u"Software\\KorvantTest";

class RegistryStoreTest : public testing::Test {
protected:
    void TearDown() override {
        for (Store::Handle key : opened_)
            Store::closeKey(key);
        for (Store::Handle root : {Store::currentUser, Store::localMachine})
            Store::deleteKey(root, testKey);
        std::filesystem::remove(RegistryFile::folder() / "HKEY_CURRENT_CONFIG.txt");
    }

    // A key below the test key, created with all rights and closed after the test.
    Store::Handle create(std::u16string_view below, Store::Handle root = Store::currentUser) {
        Store::Handle key;
        EXPECT_EQ(Store::createKey(root, std::u16string(testKey) + u"\\" + std::u16string(below),
                                   Store::keyAllAccess, key),
                  Store::success);
        opened_.push_back(key);
        return key;
    }

    Store::Handle open(std::u16string_view path, std::uint32_t access,
                       Store::Handle root = Store::currentUser) {
        Store::Handle key;
        EXPECT_EQ(Store::openKey(root, path, access, key), Store::success);
        opened_.push_back(key);
        return key;
    }

    static void writeStoreFile(const char* name, const std::string& content) {
        std::filesystem::create_directories(RegistryFile::folder());
        std::ofstream(RegistryFile::folder() / name, std::ios::binary) << content;
    }

    static std::string readStoreFile(const char* name) {
        return fileText(RegistryFile::folder() / name);
    }

private:
    std::vector<Store::Handle> opened_;
};

} // namespace

TEST_F(RegistryStoreTest, ValuesOfEveryTypeComeBackUnchanged) {
    const std::u16string awkward = {u'"',   u'\\',  u'\n',  u'\t', u'\u00E9', u'\u6771',
                                    0xD83D, 0xDE00, 0xDC00, u'\0', u'x'};
    const std::vector<std::pair<std::u16string, RegistryValue>> values = {
        {u"", u"default value"},
        {u"Awkward \"name\" \\ \u00FC", awkward},
        {u"Empty", u""},
        {u"Binary", std::vector<std::uint8_t>{0x00, 0xFF, 0x10, 0x7F}},
        {u"EmptyBinary", std::vector<std::uint8_t>{}},
        {u"Zero", 0u},
        {u"Largest", 0xFFFFFFFFu},
    };
    Store::Handle writer = create(u"Values");
    for (const auto& [name, value] : values)
        ASSERT_EQ(Store::setValue(writer, name, value), Store::success);

    Store::Handle reader = open(std::u16string(testKey) + u"\\Values", Store::keyRead);
    for (const auto& [name, value] : values) {
        RegistryValue read;
        ASSERT_EQ(Store::queryValue(reader, name, read), Store::success);
        EXPECT_EQ(read, value);
    }
}

TEST_F(RegistryStoreTest, NamesIgnoreCaseAndKeepTheirFirstSpelling) {
    Store::Handle key = create(u"MixedCase\\\u00C4nderung");
    ASSERT_EQ(Store::setValue(key, u"Value", 1u), Store::success);
    ASSERT_EQ(Store::setValue(key, u"VALUE", 2u), Store::success);

    Store::Handle again = open(u"SOFTWARE\\korvanttest\\MIXEDCASE\\\u00E4NDERUNG", Store::keyRead);
    RegistryValue value;
    ASSERT_EQ(Store::queryValue(again, u"value", value), Store::success);
    EXPECT_EQ(value, RegistryValue(2u));
    Names names;
    ASSERT_EQ(Store::valueNames(again, names), Store::success);
    EXPECT_EQ(names, Names{u"Value"});

    Store::Handle parent = open(testKey, Store::keyRead);
    ASSERT_EQ(Store::subKeyNames(parent, names), Store::success);
    EXPECT_EQ(names, Names{u"MixedCase"});
}

TEST_F(RegistryStoreTest, ListsSubKeysByNameAndValuesInTheOrderSet) {
    for (const char16_t* name : {u"beta", u"Alpha", u"gamma", u"ALPHA"})
        create(name);
    Store::Handle key = open(testKey, Store::keyRead | Store::keyWrite);
    for (const char16_t* name : {u"z", u"a", u"m"})
        ASSERT_EQ(Store::setValue(key, name, u"x"), Store::success);

    Names names;
    ASSERT_EQ(Store::subKeyNames(key, names), Store::success);
    EXPECT_EQ(names, (Names{u"Alpha", u"beta", u"gamma"}));
    ASSERT_EQ(Store::valueNames(key, names), Store::success);
    EXPECT_EQ(names, (Names{u"z", u"a", u"m"}));
}

TEST_F(RegistryStoreTest, DeletesValuesAndKeysWithEverythingBelow) {
    Store::Handle tree = create(u"Tree");
    Store::Handle leaf = create(u"Tree\\Branch\\Leaf");
    ASSERT_EQ(Store::setValue(tree, u"Kept", 1u), Store::success);
    ASSERT_EQ(Store::setValue(tree, u"Gone", 2u), Store::success);

    EXPECT_EQ(Store::deleteValue(tree, u"gone"), Store::success);
    EXPECT_EQ(Store::deleteValue(tree, u"Gone"), Store::fileNotFound);
    Names names;
    ASSERT_EQ(Store::valueNames(tree, names), Store::success);
    EXPECT_EQ(names, Names{u"Kept"});

    EXPECT_EQ(Store::deleteKey(tree, u"Branch"), Store::success);
    EXPECT_EQ(Store::deleteKey(tree, u"Branch"), Store::fileNotFound);
    EXPECT_EQ(Store::deleteKey(tree, u""), Store::badPathname);
    Store::Handle missing;
    EXPECT_EQ(Store::openKey(tree, u"Branch\\Leaf", Store::keyRead, missing), Store::fileNotFound);
    // A handle outlives its key, but reaches nothing.
    RegistryValue value;
    EXPECT_EQ(Store::queryValue(leaf, u"", value), Store::keyDeleted);
    EXPECT_EQ(Store::setValue(leaf, u"", 1u), Store::keyDeleted);
}

TEST_F(RegistryStoreTest, MissingKeysBadPathsAndBadHandles) {
    Store::Handle key = 99;
    EXPECT_EQ(
        Store::openKey(Store::currentUser, u"Software\\KorvantTest\\Nowhere", Store::keyRead, key),
        Store::fileNotFound);
    EXPECT_EQ(key, -1);
    for (const char16_t* path : {u"\\Software", u"Software\\\\KorvantTest"})
        EXPECT_EQ(Store::createKey(Store::currentUser, path, Store::keyAllAccess, key),
                  Store::badPathname);
    EXPECT_EQ(key, -1);
    // The settings file could not hold a key deeper than its limit.
    std::u16string deepest = u"Software\\KorvantTest";
    for (std::size_t depth = 2; depth < RegistryNode::maxDepth; ++depth)
        deepest += u"\\k";
    EXPECT_EQ(Store::createKey(Store::currentUser, deepest + u"\\k", Store::keyAllAccess, key),
              Store::badPathname);
    create(deepest.substr(std::u16string(u"Software\\KorvantTest\\").size()));
    create(u"Trailing\\");
    open(u"Software\\KorvantTest\\Trailing", Store::keyRead);

    RegistryValue value;
    Store::Handle closed = create(u"Closed");
    EXPECT_EQ(Store::closeKey(closed), Store::success);
    EXPECT_EQ(Store::closeKey(closed), Store::invalidHandle);
    EXPECT_EQ(Store::queryValue(closed, u"", value), Store::invalidHandle);
    EXPECT_EQ(Store::queryValue(-1, u"", value), Store::invalidHandle);
    const Store::Handle dynData = 0x80000006;
    EXPECT_EQ(Store::openKey(dynData, u"", Store::keyRead, key), Store::invalidHandle);
    EXPECT_EQ(Store::rootName(dynData), nullptr);
    EXPECT_STREQ(Store::rootName(Store::classesRoot), "HKEY_CLASSES_ROOT");
    EXPECT_STREQ(Store::rootName(Store::currentConfig), "HKEY_CURRENT_CONFIG");
}

TEST_F(RegistryStoreTest, AHandleGrantsOnlyItsAccessRights) {
    create(u"Rights");
    std::u16string path = std::u16string(testKey) + u"\\Rights";
    Store::Handle reader = open(path, Store::keyRead);
    Store::Handle key;
    EXPECT_EQ(Store::setValue(reader, u"x", 1u), Store::accessDenied);
    EXPECT_EQ(Store::deleteValue(reader, u"x"), Store::accessDenied);
    EXPECT_EQ(Store::createKey(reader, u"Child", Store::keyAllAccess, key), Store::accessDenied);
    EXPECT_EQ(key, -1);

    Store::Handle writer = open(path, Store::keyWrite);
    RegistryValue value;
    Names names;
    EXPECT_EQ(Store::setValue(writer, u"x", 1u), Store::success);
    EXPECT_EQ(Store::queryValue(writer, u"x", value), Store::accessDenied);
    EXPECT_EQ(Store::subKeyNames(writer, names), Store::accessDenied);
    EXPECT_EQ(Store::valueNames(writer, names), Store::accessDenied);
    EXPECT_EQ(Store::queryValue(reader, u"x", value), Store::success);
}

TEST_F(RegistryStoreTest, RootKeysAreApart) {
    Store::Handle user = create(u"Apart");
    ASSERT_EQ(Store::setValue(user, u"Where", u"user"), Store::success);
    Store::Handle machine = create(u"Apart", Store::localMachine);
    RegistryValue value;
    EXPECT_EQ(Store::queryValue(machine, u"Where", value), Store::fileNotFound);
    EXPECT_TRUE(std::filesystem::exists(RegistryFile::folder() / "HKEY_CURRENT_USER.txt"));
    EXPECT_TRUE(std::filesystem::exists(RegistryFile::folder() / "HKEY_LOCAL_MACHINE.txt"));
}

TEST_F(RegistryStoreTest, FilesAreForTheOwnerOnlyAndReplacedWhole) {
    Store::Handle key = create(u"Private");
    for (std::uint32_t i = 0; i < 5; ++i)
        ASSERT_EQ(Store::setValue(key, u"Counter", i), Store::success);

    namespace fs = std::filesystem;
    EXPECT_EQ(fs::status(RegistryFile::folder()).permissions(), fs::perms::owner_all);
    for (const fs::directory_entry& entry : fs::directory_iterator(RegistryFile::folder())) {
        // No temporary file is left behind.
        EXPECT_EQ(entry.path().extension(), ".txt") << entry.path();
        EXPECT_EQ(entry.status().permissions(), fs::perms::owner_read | fs::perms::owner_write)
            << entry.path();
    }
}

TEST_F(RegistryStoreTest, ACorruptFileIsReportedAndLeftAlone) {
    for (std::string content : {
             std::string("korvant-registry 1\nkey \"Settings\"\ndword \"Count\" many\n"),
             std::string("\x7F"
                         "ELF\0\0\x01\x02 binary",
                         12),
             std::string(),
         }) {
        writeStoreFile("HKEY_CURRENT_CONFIG.txt", content);
        Store::Handle key;
        EXPECT_EQ(Store::openKey(Store::currentConfig, u"Settings", Store::keyRead, key),
                  Store::registryCorrupt);
        EXPECT_EQ(key, -1);
        EXPECT_EQ(
            Store::createKey(Store::currentConfig, u"Settings\\New", Store::keyAllAccess, key),
            Store::registryCorrupt);
        EXPECT_EQ(Store::setValue(Store::currentConfig, u"x", 1u), Store::registryCorrupt);
        EXPECT_EQ(readStoreFile("HKEY_CURRENT_CONFIG.txt"), content);
        EXPECT_NE(Store::lastFailure().find("HKEY_CURRENT_CONFIG.txt: "), std::string::npos)
            << Store::lastFailure();
    }
    EXPECT_NE(Store::lastFailure().find("the file is empty"), std::string::npos);

    // The other roots go on working.
    Store::Handle key = create(u"Unharmed");
    EXPECT_EQ(Store::setValue(key, u"x", 1u), Store::success);
}

TEST_F(RegistryStoreTest, SettingsOutliveTheProcessThatWroteThem) {
    const std::string helper = REGISTRY_RESTART_HELPER;
    auto run = [&](const std::string& arguments) {
        return std::system(("'" + helper + "' " + arguments).c_str());
    };
    ASSERT_EQ(run("write FromHelper 4711"), 0);
    Store::Handle key = open(testKey, Store::keyAllAccess);
    RegistryValue value;
    ASSERT_EQ(Store::queryValue(key, u"FromHelper", value), Store::success);
    EXPECT_EQ(value, RegistryValue(4711u));

    ASSERT_EQ(Store::setValue(key, u"FromTest", 815u), Store::success);
    EXPECT_EQ(run("expect FromTest 815"), 0);
    EXPECT_NE(run("expect FromTest 816"), 0);
}

TEST(RegistryFile, FolderFollowsTheEnvironment) {
    struct Variable {
        const char* name;
        std::string saved;
        bool set;
    };
    std::vector<Variable> variables;
    for (const char* name : {"KORVANT_CONFIG_DIR", "XDG_CONFIG_HOME", "HOME"}) {
        const char* value = std::getenv(name);
        variables.push_back({name, value ? value : "", value != nullptr});
    }

    setenv("KORVANT_CONFIG_DIR", "/tmp/korvant-elsewhere", 1);
    setenv("XDG_CONFIG_HOME", "/xdg", 1);
    setenv("HOME", "/home/someone", 1);
    EXPECT_EQ(RegistryFile::folder(), "/tmp/korvant-elsewhere/registry");
    unsetenv("KORVANT_CONFIG_DIR");
    EXPECT_EQ(RegistryFile::folder(), "/xdg/Quandrel/registry");
    setenv("XDG_CONFIG_HOME", "relative", 1);
    EXPECT_EQ(RegistryFile::folder(), "/home/someone/.config/Quandrel/registry");
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(RegistryFile::folder(), "/home/someone/.config/Quandrel/registry");
    unsetenv("HOME");
    EXPECT_EQ(RegistryFile::folder(), "");
    Store::Handle key;
    EXPECT_EQ(Store::openKey(Store::currentUser, u"Software", Store::keyRead, key),
              Store::registryIoFailed);
    EXPECT_NE(Store::lastFailure().find("KORVANT_CONFIG_DIR"), std::string::npos);

    for (const Variable& variable : variables) {
        if (variable.set)
            setenv(variable.name, variable.saved.c_str(), 1);
        else
            unsetenv(variable.name);
    }
}
