/*
 * Drives a JtWinViewParam through its numeric keys and checks what its tree stores, refuses or
 * reports. The tree runs from the view to pipes, to rendering context descriptions, to channels,
 * and a call names a node by its index at each level. Many tests start from setDefaultParam, which
 * supplies the nodes that the deeper keys need. Refusals come in two kinds, a silent false and a
 * false with a report, and the fixture's expectNoReport and expectReport tell them apart. The last
 * tests leave the keys and check factory registration and instance creation.
 */
#include "Fenstrel/viewparams/JtWinViewParam.h"
#include "platform/jt/JtFactory.h"
#include "tests/Fenstrel/viewparams/ViewParamErrors.h"
#include "tests/Fenstrel/viewparams/ViewParamSnapshot.h"
#include "tests/platform/jt/PlainRenderContext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// Gives each test a fresh view without pipes. The helpers read unsigned keys and fail the test
// when the getter refuses, so they suit only nodes and keys that are expected to exist.
class JtWinViewParamKeys : public ViewParamErrors {
protected:
    JtRef<JtWinViewParam> view = makeJtRef<JtWinViewParam>();

    std::uint32_t viewValue(std::uint32_t key) const {
        // The value starts at 0xDEAD so that a getter which answers true without writing shows up
        // as a wrong value. A start of 0 would hide that wherever 0 is expected.
        std::uint32_t value = 0xDEADu;
        EXPECT_TRUE(view->getViewParam(key, value)) << "key " << key;
        return value;
    }
    // Without indices this reads the first description of the first pipe, the one setDefaultParam
    // creates on an empty view.
    std::uint32_t rcValue(std::uint32_t key, std::uint32_t pipe = 0, std::uint32_t rc = 0) const {
        std::uint32_t value = 0xDEADu;
        EXPECT_TRUE(view->getRCParam(key, pipe, rc, value)) << "key " << key;
        return value;
    }
    // Pipe and description are fixed at 0, so only channels of the very first description can be
    // read this way.
    std::uint32_t channelValue(std::uint32_t key, std::uint32_t channel = 0) const {
        std::uint32_t value = 0xDEADu;
        EXPECT_TRUE(view->getChannelParam(key, 0, 0, channel, value)) << "key " << key;
        return value;
    }
};

// An empty view still answers the keys of its own level. The pipe, description and channel calls
// tried here find no node and answer false without a report, setters as well as getters.
TEST_F(JtWinViewParamKeys, NewViewIsEmptyAndRefusesEveryNodeQuietly) {
    EXPECT_EQ(viewValue(1), 0u);
    EXPECT_EQ(viewValue(3), 0u);
    EXPECT_EQ(viewValue(4), 0u);
    EXPECT_EQ(viewValue(5), 0u);
    JtString name;
    EXPECT_TRUE(view->getViewParam(2, name));
    EXPECT_EQ(name, JtString("View"));
    EXPECT_TRUE(view->isValid());

    std::uint32_t value = 0;
    // The keys below are valid for their level and given the right type, so the refusals come from
    // the missing node alone.
    EXPECT_FALSE(view->setPipeParam(11, 0, 5u));
    EXPECT_FALSE(view->getPipeParam(12, 0, value));
    EXPECT_FALSE(view->setRCParam(21, 0, 0, 5u));
    EXPECT_FALSE(view->getRCParam(22, 0, 0, value));
    EXPECT_FALSE(view->setChannelParam(42, 0, 0, 0, 5u));
    EXPECT_FALSE(view->getChannelParam(53, 0, 0, 0, value));
    expectNoReport();
}

TEST_F(JtWinViewParamKeys, DefaultTreeHasOnePipeDescriptionAndChannelWithTheirDefaults) {
    ASSERT_TRUE(view->setDefaultParam());
    EXPECT_EQ(viewValue(3), 1u);
    EXPECT_EQ(viewValue(4), 1u);
    EXPECT_EQ(viewValue(5), 1u);
    // The snapshot prints one node per line, indented by depth. 4294967295 is the largest unsigned
    // value; under keys 11, 21 and 42 it stands for an identifier not yet given, which merge and
    // sync refuse. Key 55 shows the sixteen entries of an identity matrix.
    EXPECT_EQ(ViewParamSnapshot::of(*view),
              "view View 1=0 3=1\n"
              " pipe Pipe 11=4294967295 12=1\n"
              "  rc RenderContext 21=4294967295 22=1 25=0 26=0 27=4294967295 28=1 34=0 32=0 "
              "33=0x0 29=0\n"
              "    channel Channel 42=4294967295 53=1 43= 0 0 44= 1 0 45= 0 1 46= 1 1 57= 0 0 "
              "47= 0 0 0 0 56= 0 0 0 0 58= 0 0 0 0 48=0 49=0 50=0 51=0 52=0 54= 0 0 0 0 55= 1 0 "
              "0 0 0 1 0 0 0 0 1 0 0 0 0 1\n");
    // Key 13 counts the channels under one pipe, where key 5 counts those of the whole view.
    std::uint32_t channels = 0;
    EXPECT_TRUE(view->getPipeParam(13, 0, channels));
    EXPECT_EQ(channels, 1u);
}

// setDefaultParam adds to a view and does not reset it. Two pipes become three, but the new
// description and its channel go under pipe 0, so the pipe at index 2 stays empty.
TEST_F(JtWinViewParamKeys, DefaultParamOnAViewWithPipesAddsToTheFirstPipe) {
    ASSERT_TRUE(view->setViewParam(3, 2u));
    ASSERT_TRUE(view->setDefaultParam());
    EXPECT_EQ(viewValue(3), 3u);
    std::uint32_t rcs = 0;
    EXPECT_TRUE(view->getPipeParam(12, 0, rcs));
    EXPECT_EQ(rcs, 1u);
    EXPECT_TRUE(view->getPipeParam(12, 2, rcs));
    EXPECT_EQ(rcs, 0u);
    EXPECT_EQ(viewValue(5), 1u);
}

// Keys 3, 12 and 22 set the length of a child list outright, while 14 and 23 add that many
// children to it. Keys 4, 5 and 13 read totals over the levels below.
TEST_F(JtWinViewParamKeys, CountsGrowAndShrinkAtEveryLevel) {
    ASSERT_TRUE(view->setViewParam(3, 3u));
    ASSERT_TRUE(view->setPipeParam(12, 1, 2u));
    ASSERT_TRUE(view->setPipeParam(14, 2, 3u));
    ASSERT_TRUE(view->setRCParam(22, 1, 1, 4u));
    ASSERT_TRUE(view->setRCParam(23, 2, 0, 2u));
    // Pipe 1 has 2 descriptions and pipe 2 has 3, which gives 5. One description holds 4 channels
    // and another 2, which gives 6.
    EXPECT_EQ(viewValue(4), 5u);
    EXPECT_EQ(viewValue(5), 6u);
    std::uint32_t channels = 0;
    EXPECT_TRUE(view->getPipeParam(13, 1, channels));
    EXPECT_EQ(channels, 4u);

    // Cutting the 4 channels to 1 leaves 1 + 2 = 3 in the view.
    ASSERT_TRUE(view->setRCParam(22, 1, 1, 1u));
    EXPECT_EQ(viewValue(5), 3u);
    // Pipe 2 shrinks from 3 descriptions to 1, so the total is 2 + 1 = 3.
    ASSERT_TRUE(view->setPipeParam(12, 2, 1u));
    EXPECT_EQ(viewValue(4), 3u);
    // Setting the count that is already there succeeds and leaves it alone. A count of 0 is also
    // valid and takes the descriptions below the pipes away with them.
    ASSERT_TRUE(view->setViewParam(3, 3u));
    EXPECT_EQ(viewValue(3), 3u);
    ASSERT_TRUE(view->setViewParam(3, 0u));
    EXPECT_EQ(viewValue(3), 0u);
    EXPECT_EQ(viewValue(4), 0u);
    expectNoReport();
}

TEST_F(JtWinViewParamKeys, RemovingByIndexMovesTheLaterChildrenDown) {
    ASSERT_TRUE(view->setViewParam(3, 3u));
    // The pipes get the identifiers 10, 11 and 12. Removing index 1 drops 11, and index 1 then
    // reads 12, so an index kept from before a removal may name a different node.
    for (std::uint32_t p = 0; p < 3; ++p)
        ASSERT_TRUE(view->setPipeParam(11, p, 10 + p));
    ASSERT_TRUE(view->setViewParam(7, 1u));
    std::uint32_t id = 0;
    EXPECT_TRUE(view->getPipeParam(11, 1, id));
    EXPECT_EQ(id, 12u);
    EXPECT_EQ(viewValue(3), 2u);

    // The same one level down: the second of two descriptions gets identifier 7 and is found at
    // index 0 once key 15 has removed the first.
    ASSERT_TRUE(view->setPipeParam(12, 0, 2u));
    ASSERT_TRUE(view->setRCParam(21, 0, 1, 7u));
    ASSERT_TRUE(view->setPipeParam(15, 0, 0u));
    EXPECT_EQ(rcValue(21), 7u);

    // Key 24 does this for channels: the one marked 9 moves from index 1 to 0, and the count falls
    // from 2 to 1.
    ASSERT_TRUE(view->setRCParam(22, 0, 0, 2u));
    ASSERT_TRUE(view->setChannelParam(42, 0, 0, 1, 9u));
    ASSERT_TRUE(view->setRCParam(24, 0, 0, 0u));
    EXPECT_EQ(channelValue(42), 9u);
    EXPECT_EQ(rcValue(22), 1u);
}

// Keys 7, 15 and 24 each remove a child by index but treat a bad index differently. The view and
// the pipe answer false with a report, while the description answers true, reports nothing and
// removes nothing.
TEST_F(JtWinViewParamKeys, BadIndexIsReportedByViewAndPipeButIgnoredByDescription) {
    ASSERT_TRUE(view->setDefaultParam());
    EXPECT_FALSE(view->setViewParam(7, 1u));
    expectReport("JtWinViewParam::setViewParam", "(index >=0) && (index < _vpPipeParams.length())",
                 5);
    EXPECT_FALSE(view->setPipeParam(15, 0, 1u));
    expectReport("JtWinPipeParam::setPipeParam", "(index >= 0) && (index < _vpRCParams.length())",
                 5);
    // An index that a signed reading takes as negative is below 0.
    EXPECT_FALSE(view->setViewParam(7, 0xFFFFFFFFu));
    expectReport("JtWinViewParam::setViewParam", "(index >=0) && (index < _vpPipeParams.length())",
                 5);

    // Index 1 lies just past the single channel, and 0xFFFFFFFF is -1 in a signed reading. The
    // count is read after each call because the true result does not tell whether a channel was
    // removed.
    for (std::uint32_t index : {1u, 0xFFFFFFFFu}) {
        EXPECT_TRUE(view->setRCParam(24, 0, 0, index));
        expectNoReport();
        EXPECT_EQ(rcValue(22), 1u);
    }
    EXPECT_EQ(viewValue(3), 1u);
    EXPECT_EQ(viewValue(4), 1u);
}

// One call that an unsigned setter must reject, with the function name, condition text and code
// its report has to carry. In the rows below, code 1 goes with an invalid key and code 5 with a
// rejected value.
struct Refusal {
    int level; // 0 view, 1 pipe, 2 description
    std::uint32_t key;
    std::uint32_t value;
    const char* function;
    const char* message;
    int code;
};

TEST_F(JtWinViewParamKeys, UnsignedSettersReportTheirRefusals) {
    // Invalid key covers totals that can only be read, such as 4, 5 and 13, names such as 2, 10
    // and 20, which take a string, and numbers outside the level's keys. Keys 6, 14 and 23 add
    // children and need at least 1, whereas the counts 3, 12 and 22 also take 0, hence the two
    // different conditions.
    const Refusal refusals[] = {
        {0, 2, 1, "JtWinViewParam::setViewParam", "Invalid key", 1},
        {0, 4, 1, "JtWinViewParam::setViewParam", "Invalid key", 1},
        {0, 5, 1, "JtWinViewParam::setViewParam", "Invalid key", 1},
        {0, 8, 1, "JtWinViewParam::setViewParam", "Invalid key", 1},
        {0, 6, 0, "JtWinViewParam::setViewParam", "value > 0", 5},
        {0, 6, 0x80000000u, "JtWinViewParam::setViewParam", "value > 0", 5},
        {1, 10, 1, "JtWinPipeParam::setPipeParam", "Invalid key", 1},
        {1, 13, 1, "JtWinPipeParam::setPipeParam", "Invalid key", 1},
        {1, 16, 1, "JtWinPipeParam::setPipeParam", "Invalid key", 1},
        {1, 14, 0, "JtWinPipeParam::setPipeParam", "value > 0", 5},
        {2, 20, 1, "JtWinRCParam::setRCParam", "Invalid key", 1},
        {2, 29, 1, "JtWinRCParam::setRCParam", "Invalid key", 1},
        {2, 32, 1, "JtWinRCParam::setRCParam", "Invalid key", 1},
        {2, 33, 1, "JtWinRCParam::setRCParam", "Invalid key", 1},
        {2, 35, 1, "JtWinRCParam::setRCParam", "Invalid key", 1},
        {2, 23, 0, "JtWinRCParam::setRCParam", "value > 0", 5},
        // A count that a signed reading makes negative.
        {0, 3, 0x80000000u, "JtWinViewParam::setViewParam", "value >= 0", 5},
        {1, 12, 0xFFFFFFFFu, "JtWinPipeParam::setPipeParam", "value >= 0", 5},
        {2, 22, 0x80000001u, "JtWinRCParam::setRCParam", "value >= 0", 5},
    };
    // The nodes must exist first: a pipe or description call on a missing node answers false
    // without a report, and the expected reports would not appear.
    ASSERT_TRUE(view->setDefaultParam());
    // One snapshot serves the whole table, since no refused call may change the tree.
    const std::string before = ViewParamSnapshot::of(*view);
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.key);
        const bool result = refusal.level == 0 ? view->setViewParam(refusal.key, refusal.value)
                            : refusal.level == 1
                                ? view->setPipeParam(refusal.key, 0, refusal.value)
                                : view->setRCParam(refusal.key, 0, 0, refusal.value);
        EXPECT_FALSE(result);
        expectReport(refusal.function, refusal.message, refusal.code);
    }
    EXPECT_EQ(ViewParamSnapshot::of(*view), before);
}

// With keepErrors off, a refusal is thrown as Jt::StdException instead of coming back as false.
// The exception carries the same condition text and code that the kept report has.
TEST_F(JtWinViewParamKeys, RefusalsRaiseUnlessTheErrorStateKeepsThem) {
    JtErrorState::setKeepErrors(false);
    try {
        view->setViewParam(2, 1u);
        FAIL() << "no exception";
    } catch (const Jt::StdException& error) {
        EXPECT_EQ(error.condition(), "Invalid key");
        EXPECT_EQ(error.code(), 1);
    }
}

// Unlike the unsigned setters, the getters and the setters for other types refuse silently. Asking
// for a key with the wrong type is answered the same way as reading keys 6, 7, 14 and 15, which
// act on a child list and have no value to give.
TEST_F(JtWinViewParamKeys, GettersAndTypedSettersAnswerFalseWithoutReport) {
    ASSERT_TRUE(view->setDefaultParam());
    std::uint32_t value = 0;
    JtString text;
    EXPECT_FALSE(view->getViewParam(2, value));
    EXPECT_FALSE(view->getViewParam(6, value));
    EXPECT_FALSE(view->getViewParam(7, value));
    EXPECT_FALSE(view->setViewParam(1, JtString("x")));
    EXPECT_FALSE(view->getViewParam(1, text));
    EXPECT_FALSE(view->getPipeParam(14, 0, value));
    EXPECT_FALSE(view->getPipeParam(15, 0, value));
    EXPECT_FALSE(view->setPipeParam(11, 0, JtString("x")));
    // Key 20 holds a name, 29 a context, 32 a flag and 33 a size, so an unsigned read does not
    // match them. Keys 23, 24, 30 and 31 carry out an action and have nothing to read.
    for (std::uint32_t key : {20u, 23u, 24u, 29u, 30u, 31u, 32u, 33u})
        EXPECT_FALSE(view->getRCParam(key, 0, 0, value)) << key;
    bool flag = false;
    JtWinViewParam::Size size{};
    JtRenderContext* context = nullptr;
    EXPECT_FALSE(view->setRCParam(33, 0, 0, true));
    EXPECT_FALSE(view->getRCParam(33, 0, 0, flag));
    EXPECT_FALSE(view->setRCParam(32, 0, 0, JtWinViewParam::Size{1, 1}));
    EXPECT_FALSE(view->getRCParam(32, 0, 0, size));
    // The cast selects the context overload, so this refusal is about key 28 being given the wrong
    // type.
    EXPECT_FALSE(view->setRCParam(28, 0, 0, static_cast<JtRenderContext*>(nullptr)));
    EXPECT_FALSE(view->getRCParam(28, 0, 0, context));
    EXPECT_FALSE(view->setRCParam(21, 0, 0, JtString("x")));
    expectNoReport();
}

TEST_F(JtWinViewParamKeys, ViewAndPipeKeysSetAndReadBack) {
    ASSERT_TRUE(view->setDefaultParam());
    ASSERT_TRUE(view->setViewParam(1, 4u));
    ASSERT_TRUE(view->setViewParam(2, JtString("Wall")));
    ASSERT_TRUE(view->setPipeParam(10, 0, JtString("Left")));
    ASSERT_TRUE(view->setPipeParam(11, 0, 3u));
    EXPECT_EQ(viewValue(1), 4u);
    JtString text;
    EXPECT_TRUE(view->getViewParam(2, text));
    EXPECT_EQ(text, JtString("Wall"));
    EXPECT_TRUE(view->getPipeParam(10, 0, text));
    EXPECT_EQ(text, JtString("Left"));
    std::uint32_t id = 0;
    EXPECT_TRUE(view->getPipeParam(11, 0, id));
    EXPECT_EQ(id, 3u);
}

TEST_F(JtWinViewParamKeys, DescriptionKeysSetAndReadBack) {
    ASSERT_TRUE(view->setDefaultParam());
    struct Case {
        std::uint32_t key;
        std::uint32_t value;
    };
    // The values differ from the defaults of these keys, so a setter that answered true without
    // storing would be caught.
    for (const Case& c : {Case{21, 8}, Case{27, 2}, Case{34, 7}}) {
        ASSERT_TRUE(view->setRCParam(c.key, 0, 0, c.value));
        EXPECT_EQ(rcValue(c.key), c.value) << c.key;
    }
    ASSERT_TRUE(view->setRCParam(20, 0, 0, JtString("Main")));
    JtString name;
    EXPECT_TRUE(view->getRCParam(20, 0, 0, name));
    EXPECT_EQ(name, JtString("Main"));
    // Key 32 is reached only through the flag overload; the unsigned setter reports the same key
    // as invalid.
    ASSERT_TRUE(view->setRCParam(32, 0, 0, true));
    bool option = false;
    EXPECT_TRUE(view->getRCParam(32, 0, 0, option));
    EXPECT_TRUE(option);
    ASSERT_TRUE(view->setRCParam(33, 0, 0, JtWinViewParam::Size{640, 480}));
    JtWinViewParam::Size size{};
    EXPECT_TRUE(view->getRCParam(33, 0, 0, size));
    EXPECT_EQ(size, (JtWinViewParam::Size{640, 480}));
}

// Keys 25 and 26 gather bits instead of replacing the word: 4 and then 2 reads back as 6. To end
// up with 2 alone, the word has to be cleared in between.
TEST_F(JtWinViewParamKeys, BufferBitsAccumulateUntilCleared) {
    ASSERT_TRUE(view->setDefaultParam());
    for (std::uint32_t key : {25u, 26u}) {
        ASSERT_TRUE(view->setRCParam(key, 0, 0, 4u));
        ASSERT_TRUE(view->setRCParam(key, 0, 0, 2u));
        EXPECT_EQ(rcValue(key), 6u);
        // Adding 5 gives the clearing key, 30 for 25 and 31 for 26. Its argument does not end up
        // in the word: 99 still leaves 0.
        ASSERT_TRUE(view->setRCParam(key + 5, 0, 0, 99u));
        EXPECT_EQ(rcValue(key), 0u);
    }
}

// Key 28 also writes its value to key 53 of the channels that exist at that moment. A channel
// added later starts from its own default, so the third one reads 1 and not 7; the order of adding
// channels and setting key 28 matters.
TEST_F(JtWinViewParamKeys, DescriptionChannelSettingReachesItsPresentChannels) {
    ASSERT_TRUE(view->setDefaultParam());
    ASSERT_TRUE(view->setRCParam(22, 0, 0, 2u));
    ASSERT_TRUE(view->setRCParam(28, 0, 0, 7u));
    EXPECT_EQ(rcValue(28), 7u);
    EXPECT_EQ(channelValue(53, 0), 7u);
    EXPECT_EQ(channelValue(53, 1), 7u);
    ASSERT_TRUE(view->setRCParam(23, 0, 0, 1u));
    EXPECT_EQ(channelValue(53, 2), 1u);
}

// The view takes its own reference to the context, which together with the test's reference makes
// 2. The getter hands out a plain pointer without adding a reference, so the count is still 2
// after reading.
TEST_F(JtWinViewParamKeys, HandedContextIsHeldUntilReplacedOrDropped) {
    ASSERT_TRUE(view->setDefaultParam());
    auto context = makeJtRef<PlainRenderContext>();
    ASSERT_TRUE(view->setRCParam(29, 0, 0, context.get()));
    EXPECT_EQ(context->useCount(), 2);
    JtRenderContext* held = nullptr;
    EXPECT_TRUE(view->getRCParam(29, 0, 0, held));
    EXPECT_EQ(held, context.get());
    EXPECT_EQ(context->useCount(), 2);

    // Clearing the buffer words leaves the context in place.
    ASSERT_TRUE(view->setRCParam(30, 0, 0, 0u));
    EXPECT_EQ(context->useCount(), 2);

    // Handing over a null context is valid and is the way to make the view release the one it
    // holds.
    ASSERT_TRUE(view->setRCParam(29, 0, 0, static_cast<JtRenderContext*>(nullptr)));
    EXPECT_EQ(context->useCount(), 1);
    EXPECT_TRUE(view->getRCParam(29, 0, 0, held));
    EXPECT_EQ(held, nullptr);
}

TEST_F(JtWinViewParamKeys, OptionAndSizeDropTheContextOnlyWhenTheyChange) {
    ASSERT_TRUE(view->setDefaultParam());
    auto context = makeJtRef<PlainRenderContext>();
    JtRenderContext* held = nullptr;

    ASSERT_TRUE(view->setRCParam(29, 0, 0, context.get()));
    // A size of 0x0 and an option of false repeat the defaults, so nothing changes and the context
    // stays.
    ASSERT_TRUE(view->setRCParam(33, 0, 0, JtWinViewParam::Size{0, 0}));
    ASSERT_TRUE(view->setRCParam(32, 0, 0, false));
    EXPECT_TRUE(view->getRCParam(29, 0, 0, held));
    EXPECT_EQ(held, context.get());

    // Going from 0x0 to 8x8 is a real change. The view lets go of the context and only the test's
    // reference is left.
    ASSERT_TRUE(view->setRCParam(33, 0, 0, JtWinViewParam::Size{8, 8}));
    EXPECT_TRUE(view->getRCParam(29, 0, 0, held));
    EXPECT_EQ(held, nullptr);
    EXPECT_EQ(context->useCount(), 1);

    ASSERT_TRUE(view->setRCParam(29, 0, 0, context.get()));
    // The size is already 8x8, so the context handed over again survives this call. The option
    // then changes from false to true and drops it.
    ASSERT_TRUE(view->setRCParam(33, 0, 0, JtWinViewParam::Size{8, 8}));
    EXPECT_TRUE(view->getRCParam(29, 0, 0, held));
    EXPECT_EQ(held, context.get());
    ASSERT_TRUE(view->setRCParam(32, 0, 0, true));
    EXPECT_TRUE(view->getRCParam(29, 0, 0, held));
    EXPECT_EQ(held, nullptr);
    EXPECT_EQ(context->useCount(), 1);
}

// Every channel key tried here belongs to one value type, and the loops group the keys by that
// type. Each value is read straight after it is written.
TEST_F(JtWinViewParamKeys, ChannelKeysSetAndReadBackTheirOwnTypeOnly) {
    ASSERT_TRUE(view->setDefaultParam());
    const JtWinViewParam::Pair pair{0.25f, 0.75f};
    const JtWinViewParam::Quad quad{1, 2, 3, 4};
    const JtWinViewParam::IntQuad integers{-1, 2, -3, 4};
    JtWinViewParam::Matrix matrix;
    // The entry of 5 sets the matrix apart from the channel's default, whose entries are 0 and 1,
    // so reading back an untouched default would fail.
    matrix(3, 0) = 5;

    for (std::uint32_t key : {43u, 44u, 45u, 46u, 57u}) {
        ASSERT_TRUE(view->setChannelParam(key, 0, 0, 0, pair)) << key;
        JtWinViewParam::Pair read{};
        EXPECT_TRUE(view->getChannelParam(key, 0, 0, 0, read));
        EXPECT_EQ(read, pair) << key;
    }
    for (std::uint32_t key : {47u, 56u, 58u}) {
        ASSERT_TRUE(view->setChannelParam(key, 0, 0, 0, quad)) << key;
        JtWinViewParam::Quad read{};
        EXPECT_TRUE(view->getChannelParam(key, 0, 0, 0, read));
        EXPECT_EQ(read, quad) << key;
    }
    for (std::uint32_t key : {48u, 49u, 50u, 51u, 52u}) {
        // The products are whole or half numbers, such as 72 for key 48 and 73.5 for key 49. A
        // float holds them exactly, so plain equality is enough.
        ASSERT_TRUE(view->setChannelParam(key, 0, 0, 0, key * 1.5f)) << key;
        float read = 0;
        EXPECT_TRUE(view->getChannelParam(key, 0, 0, 0, read));
        EXPECT_EQ(read, key * 1.5f) << key;
    }
    for (std::uint32_t key : {42u, 53u}) {
        ASSERT_TRUE(view->setChannelParam(key, 0, 0, 0, key + 1)) << key;
        EXPECT_EQ(channelValue(key), key + 1);
    }
    ASSERT_TRUE(view->setChannelParam(54, 0, 0, 0, integers));
    JtWinViewParam::IntQuad readIntegers{};
    EXPECT_TRUE(view->getChannelParam(54, 0, 0, 0, readIntegers));
    EXPECT_EQ(readIntegers, integers);
    ASSERT_TRUE(view->setChannelParam(55, 0, 0, 0, matrix));
    JtWinViewParam::Matrix readMatrix;
    EXPECT_TRUE(view->getChannelParam(55, 0, 0, 0, readMatrix));
    EXPECT_EQ(readMatrix, matrix);
    ASSERT_TRUE(view->setChannelParam(41, 0, 0, 0, JtString("Front")));
    JtString name;
    EXPECT_TRUE(view->getChannelParam(41, 0, 0, 0, name));
    EXPECT_EQ(name, JtString("Front"));

    // The same keys with other types, and keys outside the table.
    JtWinViewParam::IntQuad wrongIntegers{};
    // IntQuad and Quad both hold four numbers, yet key 47 answers only to Quad: the type has to
    // match and no conversion takes place.
    EXPECT_FALSE(view->getChannelParam(47, 0, 0, 0, wrongIntegers));
    float wrongReal = 0;
    EXPECT_FALSE(view->getChannelParam(53, 0, 0, 0, wrongReal));
    std::uint32_t wrongUnsigned = 0;
    EXPECT_FALSE(view->getChannelParam(48, 0, 0, 0, wrongUnsigned));
    EXPECT_FALSE(view->setChannelParam(43, 0, 0, 0, quad));
    EXPECT_FALSE(view->setChannelParam(47, 0, 0, 0, pair));
    EXPECT_FALSE(view->setChannelParam(55, 0, 0, 0, 1.0f));
    // 40 and 59 lie just outside the channel keys 41 to 58. Here even the unsigned setter refuses
    // an unknown key silently, unlike those of the view, pipe and description.
    EXPECT_FALSE(view->setChannelParam(40, 0, 0, 0, 1u));
    EXPECT_FALSE(view->setChannelParam(59, 0, 0, 0, quad));
    EXPECT_FALSE(view->setChannelParam(42, 0, 0, 0, JtString("x")));
    expectNoReport();
}

TEST_F(JtWinViewParamKeys, NodesBeyondTheListsAreMissing) {
    ASSERT_TRUE(view->setDefaultParam());
    JtString name;
    // Each list has one node, so 1 is the first missing index. 0x7FFFFFFF is the largest signed
    // value, and the last two turn negative in a signed reading, so the lookup has to hold at both
    // ends of the range.
    for (std::uint32_t index : {1u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu}) {
        EXPECT_FALSE(view->getPipeParam(10, index, name)) << index;
        EXPECT_FALSE(view->getRCParam(20, 0, index, name)) << index;
        EXPECT_FALSE(view->getChannelParam(41, 0, 0, index, name)) << index;
        EXPECT_FALSE(view->setRCParam(21, index, 0, 1u)) << index;
    }
    expectNoReport();
}

TEST(JtWinViewParamType, RegistersWithTheFactoryUnderItsIdentifier) {
    constexpr JtTypeId id = JtTypeId::fromGuid(0xDF168C43u, 0x8BEA, 0x4220,
                                               {0x9F, 0x84, 0xD5, 0xA0, 0x52, 0x16, 0xFA, 0xE2});
    // The lookup and the creation by identifier below depend on this registration having run.
    JtWinViewParam::constructType();
    EXPECT_EQ(JtFactory::findType(id), JtWinViewParam::classType());
    EXPECT_TRUE(JtWinViewParam::classType()->isA(JtBase::classType()));
    EXPECT_EQ(JtWinViewParam::classType()->size(), sizeof(JtWinViewParam));
    JtRef<JtBase> made = JtFactory::create(id);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->type(), JtWinViewParam::classType());
    // Starting from 1 shows that the 0 comes from the new view, which has no pipes.
    std::uint32_t pipes = 1;
    EXPECT_TRUE(static_cast<JtWinViewParam*>(made.get())->getViewParam(3, pipes));
    EXPECT_EQ(pipes, 0u);

    // destructType undoes the registration: the identifier is no longer found, the base is cleared
    // and the type creates nothing. classType can still be called afterwards.
    JtWinViewParam::destructType();
    EXPECT_EQ(JtFactory::findType(id), nullptr);
    EXPECT_EQ(JtWinViewParam::classType()->base(), nullptr);
    EXPECT_FALSE(JtWinViewParam::classType()->create());
}

// createInstance returns an object that nobody holds yet, with a use count of 0. The caller has to
// put it in a JtRef, as done here, to take ownership.
TEST(JtWinViewParamType, CreateInstanceHandsOverAnUnheldView) {
    JtBase* made = JtWinViewParam::createInstance();
    EXPECT_EQ(made->useCount(), 0);
    JtRef<JtBase> held(made);
    EXPECT_EQ(made->type()->name(), "JtWinViewParam");
}

} // namespace
