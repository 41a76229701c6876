// The OPC UA client object's session against the stack double: the set-up calls in order,
// subscriptions per read interval, failures of each phase, changed values arriving on the
// stack's thread and handed over as method calls and variable values, reads, writes at once
// and in write cycles, a lost channel and the order in which deactivation takes it all down.
#include "KorvantBase/PhysDate.h"
#include "KorvantCore/comm/OpcUaStackBinding.h"
#include "KorvantCore/displays/NwCheckbox.h"
#include "KorvantCore/infoflow/NwData.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/startup/HiddenMessageWindow.h"
#include "KorvantCore/startup/SimulationPump.h"
#include "tests/KorvantCore/comm/OpcUaClientFixture.h"
#include "tests/KorvantCore/comm/OpcUaStackDouble.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// The braces zero the whole value, so a test that sets only the type gets a 0 of that type.
OpcUa_Variant variant(std::uint8_t type) {
    OpcUa_Variant v{};
    v.builtInType = type;
    return v;
}

OpcUa_Variant real64(double value) {
    OpcUa_Variant v = variant(OpcUaType_Double);
    v.value.doubleValue = value;
    return v;
}

OpcUa_Variant boolean(bool value) {
    OpcUa_Variant v = variant(OpcUaType_Boolean);
    v.value.boolean = value ? 1 : 0;
    return v;
}

// The variant borrows the text and does not copy it. That suffices because OpcUaDouble_SetNode
// stores its own copy, but the text must live until then.
OpcUa_Variant stringValue(const char* text) {
    OpcUa_Variant v = variant(OpcUaType_String);
    v.value.string = {text, static_cast<std::int32_t>(std::strlen(text))};
    return v;
}

// The session stays down after SetUp, so that a test can first lay out nodes, groups and staged
// failures and then call activate().
class OpcUaSessionTest : public OpcUaClientTest {
protected:
    void SetUp() override {
        OpcUaClientTest::SetUp();
        OpcUaDouble_Reset();
        OpcUaStackBinding::setLibraryPath(OPCUA_STACK_DOUBLE);
        client->setServerName("opc.tcp://double:4840");
    }
    // Deactivating here is harmless for a test that has already done so, and it makes the two
    // counts below a leak check for every test of the fixture: a binding or channel still held
    // after deactivation fails the test.
    void TearDown() override {
        client->deactivate();
        EXPECT_EQ(OpcUaStackBinding::activeCount(), 0);
        EXPECT_EQ(OpcUaDouble_OpenChannels(), 0);
        OpcUaClientTest::TearDown();
        OpcUaStackBinding::setLibraryPath("");
    }

    // Works on a snapshot of the double's log. Each entry ends in a newline, so getline yields one
    // line per call and no empty line at the end.
    static Lines log() {
        Lines lines;
        std::istringstream in(OpcUaDouble_Log());
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
    // The lines of the calls that begin with the prefix.
    static Lines calls(const std::string& prefix) {
        Lines found;
        // rfind with start position 0 can only match at the beginning of the line, so a name that
        // appears further on, in the arguments, does not count.
        for (const std::string& line : log())
            if (line.rfind(prefix, 0) == 0)
                found.push_back(line);
        return found;
    }
    // Each line's first word.
    static Lines callNames() {
        Lines names;
        // For a call logged without arguments, such as P_Clean, find returns npos and substr keeps
        // the whole line.
        for (const std::string& line : log())
            names.push_back(line.substr(0, line.find(' ')));
        return names;
    }
    // Nodes go into namespace 2 with a string identifier, so the groups of these tests have to be
    // added with namespace 2 to reach them.
    void node(const char* identifier, OpcUa_Variant value) {
        OpcUaDouble_SetNode(2, OpcUa_IdentifierType_String, identifier, value, OpcUa_Good);
    }
    // Activation goes through a script, so messages and errors come back as lines; an empty result
    // means that it succeeded without a message.
    Lines activate() { return runText(".Model.C.Active := true"); }
};

// The channel is connected twice: once without a certificate to ask for the endpoints, then again
// with the certificate the chosen endpoint supplied. Nodes are registered and read before they are
// monitored, and one subscription leads to two waiting publish requests.
TEST_F(OpcUaSessionTest, ActivatingRunsTheSessionSetUpInOrder) {
    node("Line1.Temp", real64(21.5));
    addItem(addGroup("Line1", 2, 1000), "Temp", "Line1.Temp");
    ASSERT_EQ(activate(), Lines{});
    EXPECT_TRUE(client->isActive());
    EXPECT_EQ(callNames(), (Lines{"P_Initialize", "ProxyStub_Initialize", "PKIProvider_Create",
                                  "Channel_Create", "Channel_Connect", "GetEndpoints",
                                  "Channel_Disconnect", "Channel_Connect", "CreateSession",
                                  "ActivateSession", "RegisterNodes", "Read", "CreateSubscription",
                                  "CreateMonitoredItems", "BeginPublish", "BeginPublish"}));
    // The indexes below follow the list of names above, so a call added to or dropped from the
    // set-up shifts all that come after it.
    const Lines lines = log();
    EXPECT_EQ(lines[1], "ProxyStub_Initialize trace=32 depth=2147483647");
    // The lifetime of 3600000 milliseconds is one hour. The certificate length is 0 because the
    // server's certificate is not known yet.
    EXPECT_EQ(lines[4], "Channel_Connect opc.tcp://double:4840 "
                        "policy=http://opcfoundation.org/UA/SecurityPolicy#None mode=1 "
                        "lifetime=3600000 timeout=5000 certificate=0 with data");
    // The double's endpoint carries a certificate of 3 bytes, so this length proves that the
    // second connect uses what GetEndpoints returned.
    EXPECT_NE(lines[7].find("certificate=3"), std::string::npos) << lines[7];
    EXPECT_EQ(lines[8].rfind("CreateSession Korvant Session", 0), 0u);
    // The server URI comes from the endpoint description, not from the configured server name.
    EXPECT_NE(lines[8].find("server=urn:double:server nonce=32"), std::string::npos);
    // Both names were handed out by the double: the policy id with the endpoint and the
    // authentication token with the CreateSession response. Seeing them here shows that the client
    // passes them on.
    EXPECT_EQ(lines[9], "ActivateSession token=321 policy=anonymous-policy "
                        "authentication=session-token");
    EXPECT_EQ(lines[11], "Read maxAge=0 timestamps=3 ns=2;s=Line1.Temp");
    // The counts fit 30000 divided by the interval for keepAlive and ten times that for lifetime:
    // 30000 / 1000 = 30, and 30 * 10 = 300.
    EXPECT_EQ(lines[12], "CreateSubscription 1000 lifetime=300 keepAlive=30 perPublish=0 "
                         "enabled=1 priority=0");
    // The number after # is the client handle, by which a later notification names the item.
    EXPECT_EQ(lines[13], "CreateMonitoredItems subscription=1 timestamps=3 ns=2;s=Line1.Temp#0");
    EXPECT_EQ(lines[14], "BeginPublish handle=0x80000001 acks=0");
    EXPECT_EQ(client->groups()[0]->items[0].dataType, OpcUaType_Double);
    // The double sends no publish answer on its own, so the value is available before any change
    // has been reported.
    EXPECT_EQ(runText("print .Model.C.getItemValue(\"Temp\")"), Lines{"21.5"});
    EXPECT_EQ(client->stateBits(), NwOPC_UA::activeStateBit);
    EXPECT_EQ(OpcUaStackBinding::activeCount(), 1);
}

// Groups A and B share the interval 500, so four groups need only three subscriptions. At 40000
// milliseconds the whole-number division 30000 / 40000 gives 0, and so keepAlive and lifetime are
// both 0.
TEST_F(OpcUaSessionTest, EachDistinctReadIntervalHasASubscription) {
    for (const char* name : {"a", "b", "c", "d"})
        node(name, real64(1));
    addItem(addGroup("A", 2, 500), "a", "a");
    addItem(addGroup("B", 2, 500), "b", "b");
    addItem(addGroup("C", 2, 1000), "c", "c");
    addItem(addGroup("D", 2, 40000), "d", "d");
    ASSERT_EQ(activate(), Lines{});
    EXPECT_EQ(calls("CreateSubscription"),
              (Lines{"CreateSubscription 500 lifetime=600 keepAlive=60 perPublish=0 enabled=1 "
                     "priority=0",
                     "CreateSubscription 1000 lifetime=300 keepAlive=30 perPublish=0 enabled=1 "
                     "priority=0",
                     "CreateSubscription 40000 lifetime=0 keepAlive=0 perPublish=0 enabled=1 "
                     "priority=0"}));
    // The items of both groups with the same interval travel in one call, and the client handles
    // count on across the groups: a is 0 and b is 1.
    EXPECT_EQ(calls("CreateMonitoredItems").front(),
              "CreateMonitoredItems subscription=1 timestamps=3 ns=2;s=a#0 ns=2;s=b#1");
    EXPECT_EQ(calls("BeginPublish").size(), 4u) << "one per subscription and one more";
    // Nothing has changed yet, so the double still holds all four requests.
    EXPECT_EQ(OpcUaDouble_PendingPublishes(), 4);
}

// Both requested intervals are revised to the same 250 milliseconds, yet each keeps its own line,
// since the note goes by the interval asked for. The activation succeeds in spite of the messages.
TEST_F(OpcUaSessionTest, RevisedReadIntervalsAreNoted) {
    node("a", real64(1));
    node("b", real64(1));
    OpcUaDouble_ReviseInterval(100, 250);
    OpcUaDouble_ReviseInterval(200, 250);
    addItem(addGroup("A", 2, 100), "a", "a");
    addItem(addGroup("B", 2, 200), "b", "b");
    EXPECT_EQ(activate(),
              (Lines{"Revised read interval(s) in '.Model.C':", "   from 100 to 250 milliseconds.",
                     "   from 200 to 250 milliseconds."}));
    EXPECT_EQ(OpcUaStackBinding::lastReportedText(),
              "Revised read interval(s) in '.Model.C':\n   from 100 to 250 milliseconds.\n   "
              "from 200 to 250 milliseconds.");
}

// GetEndpoints itself succeeds here. The double offers a single endpoint with security mode 3, so
// the failure comes from the client finding none it can use.
TEST_F(OpcUaSessionTest, OnlySecuredEndpointsFailTheActivation) {
    OpcUaDouble_SetEndpointPolicy("http://opcfoundation.org/UA/SecurityPolicy#Basic256");
    const Lines lines = activate();
    EXPECT_TRUE(isError(lines, "Connecting to the OPC server failed:\nThe security mode does not "
                               "meet the server requirements. (GetEndpoints)"))
        << (lines.empty() ? "" : lines.back());
    EXPECT_FALSE(client->isActive());
    EXPECT_EQ(OpcUaDouble_Platforms(), 0) << "the stack is released again";
}

// One staged failure: the name becomes part of the test's name, call is the key under which the
// double looks up the status, and text is what must follow the common first line of the error.
struct PhaseCase {
    const char* name;
    const char* call;
    OpcUa_StatusCode status;
    const char* text;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PhaseCase; otherwise a failing case is printed as raw bytes.
void PrintTo(const PhaseCase& c, std::ostream* out) {
    *out << c.name;
}

class OpcUaPhaseFailureTest : public OpcUaSessionTest,
                              public testing::WithParamInterface<PhaseCase> {};

// The group with a read interval is needed for the last case: without it there would be no reason
// to create a subscription, and the staged failure would never be met.
TEST_P(OpcUaPhaseFailureTest, AFailedPhaseIsNamedAndEverythingIsReleased) {
    node("a", real64(1));
    addItem(addGroup("A", 2, 100), "a", "a");
    OpcUaDouble_Fail(GetParam().call, GetParam().status);
    const Lines lines = activate();
    EXPECT_TRUE(
        isError(lines, std::string("Connecting to the OPC server failed:\n") + GetParam().text))
        << (lines.empty() ? "" : lines.back());
    EXPECT_FALSE(client->isActive());
    // Whatever the phase, the steps already done must be undone. A failed CreateSession, for
    // example, leaves a connected channel and an initialized platform to release.
    EXPECT_EQ(OpcUaDouble_Platforms(), 0);
    EXPECT_EQ(OpcUaDouble_OpenChannels(), 0);
}

// The first four texts end with the name of the phase in parentheses, the subscription text does
// not. The last argument builds the test names, which may not contain blanks or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Phases, OpcUaPhaseFailureTest,
    testing::Values(PhaseCase{"ChannelCreate", "Channel_Create", 0x80810000,
                              "There are not enough resources to process the request. "
                              "(ChannelCreate)"},
                    PhaseCase{"ChannelConnect", "Channel_Connect", 0x80AC0000,
                              "Connection rejected (ChannelConnect)"},
                    PhaseCase{"CreateSession", "CreateSession", 0x80560000,
                              "Too many sessions. (CreateSession)"},
                    PhaseCase{"ActivateSession", "ActivateSession", 0x80210000,
                              "The server rejected the user identity token. (ActivateSession)"},
                    PhaseCase{"Subscription", "CreateSubscription", 0x80770000,
                              "The server has reached its maximum number of subscriptions."}),
    [](const testing::TestParamInfo<PhaseCase>& info) { return std::string(info.param.name); });

// The double registers any node without checking it, so the missing one is only noticed when its
// Read result comes back bad. The item has no alias, and so the message falls back on its
// identifier.
TEST_F(OpcUaSessionTest, AnItemWhoseNodeIsMissingFailsTheActivationByItsIdentifier) {
    node("a", real64(1));
    OpcUaItemGroup& group = addGroup("A", 2, 100);
    addItem(group, "A", "a");
    addItem(group, "", "Missing");
    const Lines lines = activate();
    EXPECT_TRUE(isError(lines, "Connecting to the OPC server failed:\nError at OPC item "
                               "'ID=Missing': The item ID refers to a node that does not exist "
                               "in the server address space."))
        << (lines.empty() ? "" : lines.back());
    EXPECT_EQ(group.items[1].dataType, OpcUaItem::unrecognizedType);
    // The first item was in order, but a failed activation must not leave it with a registration
    // from a session that is gone.
    EXPECT_FALSE(group.items[0].registered()) << "the nodes registered are released";
    EXPECT_EQ(OpcUaStackBinding::failedItem(), nullptr);
}

// Traces a change through its stages: the stack's thread stores it in the item, handOverBatch
// turns it into a queued method call, and only running the queue executes the method.
TEST_F(OpcUaSessionTest, ChangedValuesFromTheStackThreadBecomeMethodCallsAtTheHandOver) {
    add<Method>("React")->core().setSource("param alias: string, value: real\n"
                                           "print alias, \" \", value");
    node("Line1.Temp", real64(20));
    node("Line1.Level", real64(3));
    OpcUaItemGroup& group = addGroup("Line1", 2, 500);
    addItem(group, "Temp", "Line1.Temp").control.assignText("React");
    addItem(group, "Level", "Line1.Level").control.assignText("React");
    ASSERT_EQ(activate(), Lines{});
    ASSERT_EQ(group.items[0].binding, OpcUaItem::bindingMethod);
    // The double does not compare values and notifies for an equal one too, hence the 1. It is the
    // client that drops it.
    EXPECT_EQ(OpcUaDouble_ChangeValue(2, 1, "Line1.Temp", real64(20)), 1);
    EXPECT_FALSE(OpcUaStackBinding::handOverPending()) << "an equal value is no change";
    EXPECT_EQ(OpcUaDouble_ChangeValue(2, 1, "Line1.Temp", real64(21.5)), 1);
    EXPECT_TRUE(OpcUaStackBinding::handOverPending());
    // The item already holds the new value before the hand-over. No waiting is needed, as the
    // double joins its thread before it returns.
    EXPECT_EQ(group.items[0].value.real64, 21.5);
    // Set-up used handles 1 and 2, and each of the two notifications is followed by a new request,
    // giving 3 and 4. The acknowledgement 1:2 means subscription 1, sequence number 2.
    EXPECT_EQ(calls("BeginPublish").back(), "BeginPublish handle=0x80000004 acks=1 1:2");
    OpcUaStackBinding::handOverBatch();
    EXPECT_FALSE(OpcUaStackBinding::handOverPending());
    EXPECT_EQ(runQueuedCalls(), Lines{"Temp 21.5@0"});
    EXPECT_EQ(runText("print .Model.C.getItemValue(\"Temp\")"), Lines{"21.5"});
}

// Neither handOverBatch nor the queue is called by the test; one pass of the pump must do both. A
// change to 4 makes the method store 4 * 2 = 8.
TEST_F(OpcUaSessionTest, TheMainLoopHandsTheBatchOverAndRunsTheCalls) {
    auto* seen = add<NwData>("Seen");
    ASSERT_TRUE(seen->setDataType("real"));
    add<Method>("React")->core().setSource("param alias: string, value: real\n"
                                           ".Model.Seen.Value := value * 2");
    node("a", real64(1));
    addItem(addGroup("G", 2, 500), "A", "a").control.assignText("React");
    ASSERT_EQ(activate(), Lines{});
    OpcUaDouble_ChangeValue(2, 1, "a", real64(4));
    SimulationPump::pass();
    EXPECT_FALSE(OpcUaStackBinding::handOverPending());
    TransientObject value;
    seen->valueRecord().getValue(value, seen);
    EXPECT_EQ(value.getNumber(), 8.0);
}

// Each change is handed over by itself, so two batches of one entry are waiting when the queue
// runs, and A has to come out ahead of B.
TEST_F(OpcUaSessionTest, TheCallsOfOneBatchRunFromItsLastEntryToItsFirst) {
    add<Method>("React")->core().setSource("param alias: string, value: any\nprint alias");
    node("a", real64(1));
    node("b", real64(1));
    OpcUaItemGroup& group = addGroup("G", 2, 500);
    addItem(group, "A", "a").control.assignText("React");
    addItem(group, "B", "b").control.assignText("React");
    ASSERT_EQ(activate(), Lines{});
    OpcUaDouble_ChangeValue(2, 1, "a", real64(2));
    OpcUaStackBinding::handOverBatch();
    OpcUaDouble_ChangeValue(2, 1, "b", real64(2));
    OpcUaStackBinding::handOverBatch();
    EXPECT_EQ(runQueuedCalls(), (Lines{"A@0", "B@0"}))
        << "beneath the calls waiting already: the earlier batch runs first";
}

// An unknown control name is only a message, unlike a missing node, which fails the activation.
// The item stays without a binding, but its value is still kept up to date by the monitoring.
TEST_F(OpcUaSessionTest, AControlThatNamesNothingIsReportedAndTheItemStillMonitored) {
    node("a", real64(1));
    addItem(addGroup("G", 2, 500), "A", "a").control.assignText("Nothing");
    const std::string text =
        "The Callback Method 'Nothing' specified in the object '.Model.C' does not exist.";
    EXPECT_EQ(activate(), Lines{text});
    EXPECT_TRUE(client->isActive());
    EXPECT_EQ(client->groups()[0]->items[0].binding, OpcUaItem::bindingNone);
    EXPECT_EQ(calls("CreateMonitoredItems").size(), 1u);
}

// Variables and check boxes are set by the hand-over itself, so no queued call has to run before
// the values are checked.
TEST_F(OpcUaSessionTest, BoundVariablesAndCheckBoxesTakeChangedValues) {
    auto* stamp = add<NwData>("Stamp");
    ASSERT_TRUE(stamp->setDataType("datetime"));
    auto* box = add<NwCheckbox>("Box");
    const OpcUa_DateTime base = OpcUaStackBinding::baseTicks();
    OpcUa_Variant at = variant(OpcUaType_DateTime);
    at.value.dateTime = 0;
    OpcUaDouble_SetNode(2, 1, "Stamp", at, OpcUa_Good);
    node("Run", boolean(false));
    OpcUaItemGroup& group = addGroup("G", 2, 500);
    addItem(group, "Stamp", "Stamp").control.assignText("Stamp");
    addItem(group, "Run", "Run").control.assignText("Box");
    ASSERT_EQ(activate(), Lines{});
    // A tick is 100 nanoseconds, so 36000000000 ticks are 3600 seconds.
    at.value.dateTime = OpcUaStackBinding::baseTicks() + 36000000000;
    OpcUaDouble_ChangeValue(2, 1, "Stamp", at);
    OpcUaStackBinding::handOverBatch();
    OpcUaDouble_ChangeValue(2, 1, "Run", boolean(true));
    OpcUaStackBinding::handOverBatch();
    TransientObject value;
    stamp->valueRecord().getValue(value, stamp);
    EXPECT_EQ(value.getKind(), TransientObject::kindDateTime);
    EXPECT_EQ(value.getNumber(), 3600.0) << "an hour after the start of the base year";
    EXPECT_TRUE(box->isChecked());
    // With a base other than 0, the starting value of 0 ticks cannot be mistaken for the start of
    // the base year.
    EXPECT_NE(base, 0);
}

TEST_F(OpcUaSessionTest, ReadsAndWritesConvertByTheItemsDataType) {
    OpcUa_Variant u32 = variant(OpcUaType_UInt32);
    // Too large for a signed 32-bit integer, so the script sees 4000000000 - 4294967296 =
    // -294967296.
    u32.value.uint32 = 4000000000u;
    OpcUa_Variant u64 = variant(OpcUaType_UInt64);
    // 2 to the power of 63 is just beyond the signed 64-bit range but exact as a real, so the
    // script can compare it for equality.
    u64.value.uint64 = 1ull << 63;
    OpcUa_Variant i64 = variant(OpcUaType_Int64);
    OpcUa_Variant i16 = variant(OpcUaType_Int16);
    node("U32", u32);
    node("U64", u64);
    node("I64", i64);
    node("I16", i16);
    node("D", real64(0));
    node("S", stringValue("old"));
    OpcUaItemGroup& group = addGroup("G", 2);
    for (const char* name : {"U32", "U64", "I64", "I16", "D", "S"})
        addItem(group, name, name);
    ASSERT_EQ(activate(), Lines{});
    // Clears away the Read of the activation, which has maxAge=0; the first Read found below is
    // then the one getItemValue makes.
    OpcUaDouble_ClearLog();
    EXPECT_EQ(runText("print .Model.C.getItemValue(\"U32\")\n"
                      "print .Model.C.getItemValue(\"U64\") = 9223372036854775808.0"),
              (Lines{"-294967296", "true"}));
    EXPECT_EQ(calls("Read").front(), "Read maxAge=10 timestamps=3 ns=2;s=U32")
        << "an item without reads is read at once";
    // The item's type decides the conversion: the real 3.7 is cut to 3 for the Int64 item, and the
    // integer 5 is sent as a Double.
    ASSERT_EQ(runText(".Model.C.setItemValue(\"I64\", 3.7)\n.Model.C.setItemValue(\"D\", 5)\n"
                      ".Model.C.setItemValue(\"S\", \"new\")"),
              Lines{});
    EXPECT_EQ(calls("Write"),
              (Lines{"Write ns=2;s=I64=3", "Write ns=2;s=D=5", "Write ns=2;s=S=\"new\""}));
    EXPECT_TRUE(isError(runText(".Model.C.setItemValue(\"I16\", \"x\")"), "Type mismatch."));
    EXPECT_TRUE(isError(runText(".Model.C.getItemValue(\"Nothing\")"),
                        "An item with the alias 'Nothing' was not found."));
    EXPECT_GT(client->timing().totalWrite, 0);
    EXPECT_GE(client->timing().totalWrite, client->timing().longestWrite);
}

// Converting a real that is out of range to an integer is undefined in C++, so the value has to be
// limited first. For the unsigned item the lower end is 0, which is what -5.5 becomes.
TEST_F(OpcUaSessionTest, RealsBeyondTheRangeOf64BitItemsAreSentAsTheNearestEnd) {
    OpcUa_Variant i64 = variant(OpcUaType_Int64);
    OpcUa_Variant u64 = variant(OpcUaType_UInt64);
    node("I64", i64);
    node("U64", u64);
    OpcUaItemGroup& group = addGroup("G", 2);
    addItem(group, "I64", "I64");
    addItem(group, "U64", "U64");
    ASSERT_EQ(activate(), Lines{});
    OpcUaDouble_ClearLog();
    ASSERT_EQ(runText(".Model.C.setItemValue(\"I64\", 1e30)\n"
                      ".Model.C.setItemValue(\"I64\", -1e30)\n"
                      ".Model.C.setItemValue(\"U64\", -5.5)\n"
                      ".Model.C.setItemValue(\"U64\", 1e30)"),
              Lines{});
    EXPECT_EQ(calls("Write"), (Lines{"Write ns=2;s=I64=9223372036854775807",
                                     "Write ns=2;s=I64=-9223372036854775808", "Write ns=2;s=U64=0",
                                     "Write ns=2;s=U64=18446744073709551615"}));
}

// A node that can be read but has an unsupported type does not stop the activation; the item is
// marked, and the error comes when a script uses it.
TEST_F(OpcUaSessionTest, AValueOfAnUnsupportedTypeIsKeptOutOfTheModel) {
    node("Odd", variant(22));
    addItem(addGroup("G", 2), "Odd", "Odd");
    ASSERT_EQ(activate(), Lines{});
    EXPECT_EQ(client->groups()[0]->items[0].dataType, OpcUaItem::unrecognizedType);
    EXPECT_TRUE(isError(runText("print .Model.C.getItemValue(\"Odd\")"),
                        "The OPC server sent a value with an incompatible data type."));
    // A failed Read call is reported as such, ahead of the complaint about the type. The staged
    // failure covers Read only, so the write error below comes from the item's unknown type.
    OpcUaDouble_Fail("Read", 0x800A0000);
    EXPECT_TRUE(isError(runText("print .Model.C.getItemValue(\"Odd\")"), "The operation failed."));
    EXPECT_TRUE(isError(runText(".Model.C.setItemValue(\"Odd\", 1)"), "Illegal data type."));
}

TEST_F(OpcUaSessionTest, AFailedWriteNamesTheObjectAndTheStatus) {
    node("D", real64(0));
    addItem(addGroup("G", 2), "D", "D");
    ASSERT_EQ(activate(), Lines{});
    OpcUaDouble_Fail("Write", 0x803B0000);
    EXPECT_TRUE(isError(runText(".Model.C.setItemValue(\"D\", 1.5)"),
                        "Error in 'C':\nThe access level does not allow writing to the Node."));
}

// The fourth argument of addGroup is the write interval. Between two ticks each new value replaces
// the one waiting, so 1 and 2 are never sent.
TEST_F(OpcUaSessionTest, AWriteCycleSendsTheLastValueOfEachPendingItemOnce) {
    node("D", real64(0));
    OpcUaItemGroup& group = addGroup("G", 2, 0, 200);
    addItem(group, "D", "D");
    ASSERT_EQ(activate(), Lines{});
    EXPECT_EQ(OpcUaStackBinding::writeTimerCount(), 1u);
    ASSERT_EQ(runText(".Model.C.setItemValue(\"D\", 1.0)\n.Model.C.setItemValue(\"D\", 2.0)\n"
                      ".Model.C.setItemValue(\"D\", 3.0)"),
              Lines{});
    EXPECT_EQ(calls("Write"), Lines{});
    // The timer handler is called directly, which keeps the test independent of real time. The
    // second tick finds nothing pending and must not write again.
    OpcUaStackBinding::onWriteTimer(200);
    OpcUaStackBinding::onWriteTimer(200);
    EXPECT_EQ(calls("Write"), Lines{"Write ns=2;s=D=3"});
    EXPECT_FALSE(group.items[0].writePending);
}

// DropChannels runs the client's callback on another thread and waits for it. The object must
// still be active afterwards, because the teardown belongs to the handler of the posted message,
// called here by hand.
TEST_F(OpcUaSessionTest, ALostChannelDeactivatesTheObjectOnTheUserInterfaceThread) {
    node("a", real64(1));
    addItem(addGroup("A", 2, 100), "a", "a");
    ASSERT_EQ(activate(), Lines{});
    OpcUaDouble_DropChannels();
    EXPECT_TRUE(client->isActive()) << "the stack's thread only posts the loss";
    HiddenMessageWindow::handle(HiddenMessageWindow::opcUaChannelLost, {}, false);
    EXPECT_FALSE(client->isActive());
    EXPECT_EQ(OpcUaStackBinding::activeCount(), 0);
}

// Only group A has a read interval, so there is one subscription to delete, while each group gives
// back its own node. The parts are released in the reverse of the order in which they were set up.
TEST_F(OpcUaSessionTest, DeactivationTakesDownMonitoringSessionChannelAndStackInOrder) {
    node("a", real64(1));
    node("b", real64(1));
    addItem(addGroup("A", 2, 100), "a", "a");
    addItem(addGroup("B", 2, 0, 300), "b", "b");
    ASSERT_EQ(activate(), Lines{});
    OpcUaDouble_ClearLog();
    ASSERT_EQ(runText(".Model.C.Active := false"), Lines{});
    EXPECT_EQ(log(),
              (Lines{"DeleteSubscriptions 1", "UnregisterNodes 1", "UnregisterNodes 1",
                     "CloseSession deleteSubscriptions=1", "Channel_Disconnect", "Channel_Delete",
                     "PKIProvider_Delete", "ResponseHeader_Clear", "ProxyStub_Clear", "P_Clean"}));
    EXPECT_EQ(OpcUaStackBinding::writeTimerCount(), 0u);
    EXPECT_EQ(OpcUaDouble_PendingPublishes(), 0);
    EXPECT_EQ(OpcUaStackBinding::state(), OpcUaStackBinding::notInitialized);
    // The subscription's monitored items are gone and the deleted channel took its publish
    // requests along, so the double has nobody to notify.
    EXPECT_EQ(OpcUaDouble_ChangeValue(2, 1, "a", real64(5)), 0) << "nothing listens any more";
}

// Loading restores the wish to be active but does not connect. The session is opened only when the
// observers are notified.
TEST_F(OpcUaSessionTest, AnObjectSavedActiveActivatesAfterLoading) {
    node("a", real64(1));
    addItem(addGroup("A", 2, 100), "a", "a");
    ASSERT_EQ(activate(), Lines{});
    const std::string text = reload();
    EXPECT_NE(text.find("activ"), std::string::npos);
    // The reloaded model has a new object, so client must be looked up again; TearDown deactivates
    // through this pointer as well.
    client = dynamic_cast<NwOPC_UA*>(frame->findChild("C"));
    ASSERT_NE(client, nullptr);
    EXPECT_FALSE(client->isActive());
    client->notifyAttributeObservers(0);
    EXPECT_TRUE(client->isActive());
}

} // namespace
