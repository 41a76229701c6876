#include "KorvantCore/comm/DdeServer.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/comm/DdeClient.h"
#include "KorvantCore/infoflow/NwData.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/TransientObject.h"
#include "platform/dde/DdeManagement.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using Data = DdeServer::Data;
constexpr std::uint32_t text = DdeManagement::textFormat;
constexpr std::uint32_t unicode = DdeManagement::unicodeTextFormat;

Data narrowData(const std::string& value) {
    return {text, std::vector<std::uint8_t>(value.begin(), value.end() + 1)};
}

Data wideData(const std::u16string& value) {
    Data data{unicode, std::vector<std::uint8_t>((value.size() + 1) * 2)};
    std::memcpy(data.bytes.data(), value.c_str(), data.bytes.size());
    return data;
}

class DdeServerTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        variable = add<NwData>("V");
        ASSERT_TRUE(variable->setDataType("real"));
        TransientObject value;
        value.setNumber(TransientObject::kindReal, 3.5);
        ASSERT_TRUE(variable->assignValue(value));
    }
    double value() const { return variable->valueAttribute().realValue(); }

    NwData* variable = nullptr;
};

TEST_F(DdeServerTest, TheTableItemsAnswerInTheFormatAsked) {
    struct Case {
        const char* topic;
        const char* item;
        const char* answer;
    };
    const Case cases[] = {
        {"System", "Topics", "System\tdata\tinfo"},
        {"System", "SysItems", "Topics\tSysItems\tFormats"},
        {"info", "SysItems", "Model\tVersion\tModelState"},
        {"System", "Formats", "Text\tUnicodetext"},
        {"info", "Model", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.topic) + " " + c.item);
        const std::optional<Data> narrow = DdeServer::request(c.topic, c.item, text);
        ASSERT_TRUE(narrow);
        EXPECT_EQ(narrow->format, text);
        EXPECT_EQ(narrow->bytes, narrowData(c.answer).bytes);
        const std::optional<Data> wide = DdeServer::request(c.topic, c.item, unicode);
        ASSERT_TRUE(wide);
        EXPECT_EQ(wide->bytes, wideData(BaseDLL::toUnicodeString(c.answer)).bytes);
    }
    const std::optional<Data> version = DdeServer::request("info", "Version", text);
    ASSERT_TRUE(version);
    EXPECT_EQ(version->bytes.size(), DdeServer::versionDataSize);
    EXPECT_STREQ(reinterpret_cast<const char*>(version->bytes.data()), "18000002");
    EXPECT_FALSE(DdeServer::request("nowhere", "Topics", text)) << "no such topic";
    EXPECT_FALSE(DdeServer::request("System", "Topics", 2)) << "a format of neither kind";
}

TEST_F(DdeServerTest, TheModelStateIsNamed) {
    const int before = Palete::modelState();
    const std::pair<int, const char*> cases[] = {
        {0, "empty"}, {1, "loaded"}, {2, "loading"}, {3, "unloading"}, {7, "error"}};
    for (const auto& [state, name] : cases) {
        Palete::setModelState(state);
        EXPECT_EQ(DdeServer::request("info", "ModelState", text)->bytes, narrowData(name).bytes);
    }
    Palete::setModelState(before);
}

TEST_F(DdeServerTest, VariablesAreReadByTheirPathsInUnicodeText) {
    const std::optional<Data> read = DdeServer::request("data", ".Model.V", text);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->format, unicode);
    EXPECT_EQ(read->bytes, wideData(u"3.5").bytes);
    EXPECT_EQ(DdeServer::readVariable(".Model.Nothing"), "'.Model.Nothing' is not a valid path.");
    EXPECT_EQ(DdeServer::readVariable(".Model"), "") << "no variable";
}

TEST_F(DdeServerTest, APokeSetsTheVariableOnlyWithATextItsTypeReads) {
    EXPECT_FALSE(DdeServer::poke("data", ".Model.V", narrowData("many")));
    EXPECT_EQ(value(), 3.5);
    EXPECT_FALSE(DdeServer::poke("info", ".Model.V", narrowData("4.5")))
        << "the topic \"data\" only";
    EXPECT_EQ(value(), 3.5);
    EXPECT_TRUE(DdeServer::poke("data", ".Model.V", wideData(u"4.25")));
    EXPECT_EQ(value(), 4.25);
    EXPECT_FALSE(DdeServer::poke("data", ".Model.Nothing", narrowData("1")));
}

TEST_F(DdeServerTest, MethodTextRunsOnTheSystemTopicOnly) {
    EXPECT_FALSE(DdeServer::execute("info", narrowData(".Model.V.Value := 9.5")));
    EXPECT_EQ(value(), 3.5);
    EXPECT_TRUE(DdeServer::execute("System", narrowData(".Model.V.Value := 9.5")));
    EXPECT_EQ(value(), 9.5) << console.output;
}

TEST_F(DdeServerTest, AWildConnectionPairsTheMatchingServicesAndTopics) {
    const std::vector<std::u16string> services = DdeServer::serviceNames();
    ASSERT_EQ(services.size(), 6u);
    const std::u16string id =
        BaseDLL::toUnicodeString(std::to_string(DdeManagement::processId()).c_str());
    EXPECT_EQ(services[0], u"Korvant" + id);
    EXPECT_EQ(services[1], u"Vantrix" + id);
    EXPECT_EQ(services[5], u"Korvant.EXE");
    const auto all = DdeServer::wildConnect(nullptr, nullptr);
    ASSERT_EQ(all.size(), 18u);
    EXPECT_EQ(all[0], std::make_pair(services[0], std::string("System")));
    EXPECT_EQ(all[6], std::make_pair(services[0], std::string("data")));
    const std::u16string wildcard = u"Vantrix";
    const std::string info = "info";
    EXPECT_EQ(DdeServer::wildConnect(&wildcard, &info),
              (std::vector<std::pair<std::u16string, std::string>>{{u"Vantrix", "info"}}));
    const std::u16string other = u"Korvant";
    EXPECT_TRUE(DdeServer::wildConnect(&other, nullptr).empty());
}

TEST_F(DdeServerTest, TheServerSaysOnceThatThisSystemHasNoDde) {
    console.output.clear();
    EXPECT_FALSE(DdeServer::startDdeServer());
    EXPECT_FALSE(DdeServer::startDdeServer());
    EXPECT_FALSE(DdeServer::running());
    // Another test of this program may have started it first.
    const auto first = console.output.find(DdeManagement::unavailableText);
    EXPECT_EQ(console.output.find(DdeManagement::unavailableText, first + 1), std::string::npos);
    DdeServer::stopDdeServer();
    EXPECT_EQ(DdeClient::ddeConnect("Excel", "Sheet1"), -1) << "no server instance";
}

TEST_F(DdeServerTest, AnAdviseMethodIsQueuedByItsPath) {
    auto* method = add<Method>("OnData");
    method->core().setSource("print \"arrived\"");
    EXPECT_TRUE(DdeClient::ddeCallAdviseMethod(u".Model.OnData"));
    EXPECT_EQ(runQueuedCalls().size(), 1u);
    console.output.clear();
    EXPECT_FALSE(DdeClient::ddeCallAdviseMethod(u".Model.V"));
    EXPECT_NE(console.output.find("'.Model.V' is not a valid path."), std::string::npos);
}

TEST_F(DdeServerTest, ChannelsWithoutAConversationAreInvalid) {
    for (std::int32_t channel : {0, 1, 10, 11}) {
        console.output.clear();
        EXPECT_FALSE(DdeClient::ddeDisconnect(channel));
        EXPECT_NE(console.output.find("Invalid DDE channel number."), std::string::npos);
    }
    EXPECT_FALSE(DdeClient::ddeUnadvise(2));
    EXPECT_FALSE(DdeClient::ddeUnadvise(201));
    TransientObject result;
    EXPECT_EQ(DdeClient::ddeRequest(3, "R1C1", result), 0);
    EXPECT_EQ(result.getKind(), TransientObject::kindError);
    EXPECT_EQ(DdeClient::openConversations(), 0);
}

} // namespace
