// Values of the settings store as methods read them, in a store of the test's own folder.
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/util/ResMessage.h"
#include "platform/registry/RegistryStore.h"
#include "tests/KorvantCore/script/ScriptRunFixture.h"
#include "tests/support/ComputerAccessSwitch.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using Store = RegistryStore;

class RegistryBuiltinsTest : public ScriptRunTest {
protected:
    void SetUp() override {
        ScriptRunTest::SetUp();
        setenv("KORVANT_CONFIG_DIR", folder_.path().c_str(), 1);
        write(Store::currentUser, u"Software\\Korvant Test", u"name", std::u16string(u"Ä b"));
        write(Store::currentUser, u"Software\\Korvant Test", u"bytes",
              std::vector<std::uint8_t>{0x01, 0x02, 0x0A, 0xFF});
        write(Store::currentUser, u"Software\\Korvant Test", u"count", std::uint32_t{4000000000});
        write(Store::localMachine, u"Software\\Korvant Machine", u"", std::u16string(u"m"));
    }
    void TearDown() override {
        // Back to the program's own settings: without them, the later tests would write the
        // user's.
        setenv("KORVANT_CONFIG_DIR", programSettings_.c_str(), 1);
        ScriptRunTest::TearDown();
    }

    static void write(Store::Handle root, std::u16string_view path, std::u16string_view name,
                      const RegistryValue& value) {
        Store::Handle key = 0;
        ASSERT_EQ(Store::createKey(root, path, Store::keyAllAccess, key), Store::success);
        EXPECT_EQ(Store::setValue(key, name, value), Store::success);
        Store::closeKey(key);
    }

    std::string read(const std::string& key, const std::string& name) {
        RunOutcome outcome =
            runSource("-> any\nreturn getRegistry(\"" + key + "\", \"" + name + "\")\n");
        if (!outcome.result)
            return "error: " + outcome.error;
        if (outcome.result->getKind() == TransientObject::kindVoid)
            return "void";
        char printed[300];
        outcome.result->printOn(printed, sizeof printed);
        return std::string(TransientObject::kindTypeNames[outcome.result->getKind()]) + " " +
               printed;
    }

    const TempFolder folder_;
    // The main program sets each test program's own settings folder.
    const std::string programSettings_ = std::getenv("KORVANT_CONFIG_DIR");
    ComputerAccessSwitch computerAccess;
};

TEST_F(RegistryBuiltinsTest, ValuesAreReadByRootKeyAndName) {
    struct Case {
        const char* key;
        const char* name;
        const char* answer;
    };
    const Case cases[] = {
        {"hkey_current_user\\\\Software\\\\Korvant Test", "name", "string Ä b"},
        {"HKEY_CURRENT_USER\\\\software\\\\korvant test", "bytes", "string 01020aff"},
        {"HKEY_CURRENT_USER\\\\Software\\\\Korvant Test", "count", "integer -294967296"},
        {"Software\\\\Korvant Machine", "", "string m"},
        {"HKEY_LOCAL_MACHINE/Software\\\\Korvant Machine", "", "string m"},
        {"HKEY_CURRENT_USER\\\\Software\\\\Korvant Test", "missing", "void"},
        {"HKEY_CURRENT_USER\\\\Software\\\\Missing", "name", "void"},
        {"HKEY_CLASSES_ROOT", "name", "void"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(read(c.key, c.name), c.answer) << c.key << " " << c.name;
}

TEST_F(RegistryBuiltinsTest, TheSettingRefusesReading) {
    Interpreter::setComputerAccessProhibited(true);
    EXPECT_EQ(read("Software\\\\Korvant Machine", ""),
              "error: Error in 'getRegistry':\n" + std::string(loadResourceStringUtf8(9811)));
}

} // namespace
