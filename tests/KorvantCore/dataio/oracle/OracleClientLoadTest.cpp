// Loading the Oracle client libraries: without any, every generation's login fails with its
// own text; a library without all entry points is refused; the 10g and 11g objects fall back
// to the call interface's library and its thread-context entry points; and the product
// setting that makes "nw_oracle" objects use the 8.0 client.
#include "KorvantCore/dataio/NwOracle.h"
#include "KorvantCore/dataio/NwOracle100.h"
#include "KorvantCore/dataio/NwOracle110.h"
#include "KorvantCore/dataio/NwOracle80.h"
#include "KorvantCore/dataio/NwOracle92.h"
#include "KorvantCore/dataio/OracleClient.h"
#include "KorvantCore/infoflow/NwList2D.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/registry/ClassFactory.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/Preferences.h"
#include "platform/registry/RegistryStore.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/dataio/oracle/OracleDoubleControls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

class OracleClientLoadTest : public ModelTest {
protected:
    void TearDown() override {
        ModelTest::TearDown();
        OracleClient::setLibraryFolder("");
    }
    // The lines of a login, without the warning that the first password of a process gives.
    Lines login(const char* object) {
        Lines lines =
            runText(std::string("print .Model.") + object + ".login(\"\", \"scott\", \"tiger\")");
        std::erase_if(lines, [](const std::string& line) { return line.starts_with("Warning:"); });
        return lines;
    }
};

// One test, in order: the libraries stay loaded once they are.
TEST_F(OracleClientLoadTest, EachGenerationLoadsItsOwnLibraryOrSaysWhy) {
    OracleClient::setLibraryFolder("/nonexistent/oracle");
    const struct {
        const char* name;
        DataBaseOra* object;
        const char* text;
    } cases[] = {
        {"A", add<NwOracle>("A"), "orasql8.dll: "},
        {"B", add<NwOracle80>("B"), "LoadLibrary(\"sqllib80.dll\"): "},
        {"C", add<NwOracle92>("C"), "LoadLibrary(\"orasql9.dll\"): "},
        {"D", add<NwOracle100>("D"), "LoadLibrary(\"orasql10.dll/oci.dll\"): "},
        {"E", add<NwOracle110>("E"), "LoadLibrary(\"orasql11.dll\"): "},
    };
    for (const auto& c : cases) {
        const Lines lines = login(c.name);
        ASSERT_EQ(lines.size(), 2u) << c.name << ": " << testing::PrintToString(lines);
        EXPECT_EQ(lines[0].rfind(c.text, 0), 0u) << lines[0];
        EXPECT_GT(lines[0].size(), std::string(c.text).size()) << "the system's reason follows";
        EXPECT_EQ(lines[1], "false");
        EXPECT_FALSE(c.object->isConnected());
        // Nothing is remembered: the next attempt tries again.
        EXPECT_EQ(login(c.name).size(), 2u);
    }

    OracleClient::setLibraryFolder(ORACLE_CALL_INTERFACE_FOLDER);
    const Lines refused = login("C");
    ASSERT_EQ(refused.size(), 2u);
    EXPECT_EQ(refused[0], "LoadLibrary(\"orasql9.dll\"): entry point sqlald missing");
    EXPECT_EQ(refused[1], "false");

    OracleDoubleControls controls(std::string(ORACLE_CALL_INTERFACE_FOLDER) + "/liboci.so");
    controls.reset();
    controls.addAccount("scott", "tiger");
    const OracleDoubleColumn column = {"X", 2, 0, 5, 0};
    controls.addTable("T", &column, 1);
    const char* row[] = {"17"};
    controls.addRow("T", row);
    add<NwList2D>("R");
    EXPECT_EQ(login("E"), Lines{"true"});
    EXPECT_TRUE(NwOracle110::sharedClient().usesThreadContext());
    EXPECT_EQ(runText("print .Model.E.readTable(.Model.R, \"t\")"), Lines{"0"});
    EXPECT_GT(controls.contextCalls(), 0);
    Table& result = *static_cast<Table*>(static_cast<NwList2D*>(frame->findChild("R"))->list());
    TransientObject cell;
    result.getCell(1, 1, cell);
    EXPECT_EQ(cell.getInteger(), 17);
    // The 10g objects share the library, and with it the client's default connection.
    runText(".Model.E.logout");
    EXPECT_EQ(login("D"), Lines{"true"});
    EXPECT_TRUE(NwOracle100::sharedClient().usesThreadContext());
    EXPECT_TRUE(std::string(controls.log()).ends_with("COMMIT RELEASE 0\nCONNECT 0 scott@\n"))
        << controls.log();
}

TEST_F(OracleClientLoadTest, TheProductSettingMakesOracleObjectsUseThe80Client) {
    RegistryStore::Handle key = 0;
    ASSERT_EQ(RegistryStore::createKey(RegistryStore::currentUser, Preferences::productKey,
                                       RegistryStore::keyAllAccess, key),
              RegistryStore::success);
    ASSERT_EQ(RegistryStore::setValue(key, u"UseOracle80Client", RegistryValue(std::u16string())),
              RegistryStore::success);
    RegistryStore::closeKey(key);
    const ClassFactory::Creator create = ClassFactory::find("nw_oracle");
    ASSERT_NE(create, nullptr);
    NwObj* object = create(NwObj::modeDerive);
    ASSERT_NE(dynamic_cast<NwOracle80*>(object), nullptr);
    place(object, "Eighty");
    const std::string text = reload();
    EXPECT_NE(text.find("nw_oracle {"), std::string::npos) << text;
    EXPECT_NE(dynamic_cast<NwOracle80*>(frame->findChild("Eighty")), nullptr);
}

} // namespace
