// Cutting received text into messages: zero bytes end them, frames carry a declared length and
// may arrive in parts, and what only looks like a frame is an ordinary message.
#include "KorvantCore/infoflow/SocketMessageCutter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Messages = std::vector<std::string>;

// Each chunk as a notice hands it over: the bytes and the zero byte placed after them.
Messages cutChunks(SocketMessageCutter& cutter, const std::vector<std::string>& chunks) {
    // The cutter belongs to the caller and keeps its state between chunks, so a frame left open by
    // one chunk is completed by the next. The view handed to the callback need not outlast the
    // call, and received goes at the end of its turn, so emplace_back copies the message into a
    // string.
    Messages messages;
    for (const std::string& chunk : chunks) {
        std::string received = chunk;
        received.push_back('\0');
        cutter.cut(received, [&](std::string_view message) { messages.emplace_back(message); });
    }
    return messages;
}

TEST(SocketMessageCutterTest, ZeroBytesAndFramesEndMessages) {
    using namespace std::string_literals;
    // The zero byte added by cutChunks ends a text that came without its own, as abc does, but
    // makes no empty message after a text already ended. An empty text needs a zero byte with more
    // behind it, as between a and b.
    const struct {
        const char* name;
        // The length digits are hexadecimal: 14, cut between two chunks, asks for 20 bytes, a to
        // t.
        std::vector<std::string> chunks;
        Messages messages;
    } cases[] = {
        {"two texts", {"one\0two\0"s}, {"one", "two"}},
        {"text without its zero byte", {"abc"s}, {"abc"}},
        {"frame", {">SOM3<abc\0"s}, {"abc"}},
        {"frame of length 0 keeps its data", {">SOM0<abc\0"s}, {"abc"}},
        {"longer data than declared", {">SOM2<abcd\0"s}, {"abcd"}},
        {"no digits", {">SOMZZ\0"s}, {">SOMZZ"}},
        {"no closing mark", {">SOM12\0"s}, {">SOM12"}},
        {"frame in three parts", {">SOM9<abc"s, "def"s, "ghi\0"s}, {"abcdefghi"}},
        {"frame, then a text", {">SOM3<ab"s, "c\0next\0"s}, {"abc", "next"}},
        {"empty text between", {"a\0\0b\0"s}, {"a", "", "b"}},
        {"frame whose zero byte comes with the next part",
         {">SOM3<abc"s, "\0next\0"s},
         {"abc", "next"}},
        {"frame in parts, its zero byte alone", {">SOM3<ab"s, "c"s, "\0"s}, {"abc"}},
        {"frame whose header is cut", {">SO"s, "M3<abc\0"s}, {"abc"}},
        {"frame whose length is cut",
         {"a\0>SOM1"s, "4<abcdefghijklmnopqrst\0"s},
         {"a", "abcdefghijklmnopqrst"}},
        {"text that only began like a header", {"x\0>SOM"s, "Z\0"s}, {"x", ">SOMZ"}},
        {"whole header with leading zeros", {">SOM0000000003<abc\0"s}, {"abc"}},
        {"length cut after eight digits", {">SOM00000000"s, "3<abc\0"s}, {"abc"}},
        {"length cut after nine digits",
         {">SOM000000000"s, "3<abc\0"s},
         {">SOM000000000", "3<abc"}},
        {"cut length that grows too long", {">SOM1000"s, "0<abc\0"s}, {">SOM10000<abc"}},
        {"cut length already too long", {">SOM10000"s, "<abc\0"s}, {">SOM10000", "<abc"}},
        {"text whose zero byte comes with the next part", {"abc"s, "\0x\0"s}, {"abc", "", "x"}},
    };
    for (const auto& c : cases) {
        // A new cutter for each case keeps a frame left open by one from taking bytes of the next.
        SocketMessageCutter cutter;
        EXPECT_EQ(cutChunks(cutter, c.chunks), c.messages) << c.name;
        EXPECT_FALSE(cutter.framePending()) << c.name;
    }
}

TEST(SocketMessageCutterTest, AFrameHeaderAboveTheLongestFrameIsAnOrdinaryMessage) {
    using namespace std::string_literals;
    SocketMessageCutter cutter;
    EXPECT_EQ(cutChunks(cutter, {">SOM10000<abc\0"s, ">SOMFFFFFFFF<x\0"s}),
              (Messages{">SOM10000<abc", ">SOMFFFFFFFF<x"}));
    EXPECT_FALSE(cutter.framePending());
    SocketMessageCutter longest;
    // FFFF is 65535, the longest length taken as a frame; 10000 above is 65536, one too many.
    // Three data bytes have come and the added zero byte is not counted, so 65535 - 3 = 65532 are
    // missing.
    EXPECT_TRUE(cutChunks(longest, {">SOMFFFF<abc"s}).empty());
    EXPECT_EQ(longest.missingBytes(), 65532u);
}

TEST(SocketMessageCutterTest, OnlyAZeroByteAfterAFrameIsSkipped) {
    using namespace std::string_literals;
    SocketMessageCutter cutter;
    // X follows the last byte of the frame directly and has to survive as the start of a text. In
    // the next call the zero byte after c belongs to the frame; if it were not skipped, an empty
    // message would come before Y.
    EXPECT_EQ(cutChunks(cutter, {">SOM3<ab"s, "cX\0"s}), (Messages{"abc", "X"}));
    EXPECT_EQ(cutChunks(cutter, {">SOM3<ab"s, "c\0Y\0"s}), (Messages{"abc", "Y"}));
}

} // namespace
