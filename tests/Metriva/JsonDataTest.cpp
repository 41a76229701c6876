/*
 * Builds JSON records with JsonData and the record layout functions and checks their text,
 * compressed form, size estimates and error reports. A record is opened with begin(), filled by
 * adding values and stepping into arrays or objects, which up() leaves again, then closed by
 * end(). The tree can be dumped as text before finish() compresses it, which lets a test compare
 * the two.
 */
#include "JsonData.h"

#include "LogCapture.h"
#include "RecordLayout.h"

#include <gtest/gtest.h>

#include <jansson.h>
#include <zlib.h>

namespace {

using namespace Metriva;

// json_dumps returns memory the caller must free, or null on failure, which becomes an empty
// string here and so fails the comparison.
std::string compactText(const json_t* root) {
    char* text = json_dumps(root, JSON_COMPACT | JSON_PRESERVE_ORDER);
    std::string result = text == nullptr ? std::string() : std::string(text);
    free(text);
    return result;
}

// Inflates one gzip member as a receiver would (window bits 31).
std::string inflateGzip(const std::vector<std::uint8_t>& compressed) {
    z_stream stream{};
    EXPECT_EQ(inflateInit2(&stream, 31), Z_OK);
    stream.next_in = const_cast<Bytef*>(compressed.data());
    stream.avail_in = static_cast<uInt>(compressed.size());
    std::string result;
    char buffer[256];
    int status = Z_OK;
    // Each round adds what was written to the buffer, 256 bytes less avail_out. Cut or damaged
    // input ends the loop with another status than Z_STREAM_END and fails the check below.
    while (status == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof buffer;
        status = inflate(&stream, Z_NO_FLUSH);
        result.append(buffer, sizeof buffer - stream.avail_out);
    }
    EXPECT_EQ(status, Z_STREAM_END);
    // Nothing may follow the single gzip member.
    EXPECT_EQ(stream.avail_in, 0u);
    inflateEnd(&stream);
    return result;
}

const RecordHeader header{"Korvant", "14.0", "0123abcd"};
constexpr const char* headerText =
    R"("pn":"Korvant","pv":"14.0","pp":"win-x64","tv":3,"ep":"0123abcd")";

TEST(JsonDataTest, ARecordOfEventsIsCompactJsonInTheGivenOrder) {
    JsonData json;
    json.begin();
    addRecordHeader(json, header);
    json.addArray("rt");
    MetrivaEvent_s* named = makeEvent("Open", "s-1", namedEventKind);
    addTextProperty(*named, "file", "a b");
    addNumberProperty(*named, "count", 2.5);
    MetrivaEvent_s* place = makeEvent("$b", "s-1", placeKind);
    const TypedValueMap environment = {{"Lang", TypedValue::ofText("de")},
                                       {"Screens", TypedValue::ofNumber(2)}};
    addEventObject(json, *named, "2027-01-03T09:00:00+01:00", &environment);
    // The place event gets the same environment, yet the expected text shows neither "v" nor "se"
    // for it.
    addEventObject(json, *place, "2027-01-03T09:00:01+01:00", &environment);
    json.up();
    EXPECT_EQ(
        compactText(json.root()),
        std::string("{") + headerText +
            R"(,"rt":[{"t":"2027-01-03T09:00:00+01:00","s":"s-1","m":"Open","v":{"file":"a b","count":2.5},)"
            R"("se":{"Lang":"de","Screens":2.0}},{"t":"2027-01-03T09:00:01+01:00","s":"s-1","g":"$b"}]})");
    // Adding the event took its properties over into the record, so disposing of it later does not
    // touch them.
    EXPECT_EQ(named->content, nullptr);
    disposeValue(named);
    disposeValue(place);
    json.end();
}

TEST(JsonDataTest, WithoutSessionEnvironmentNamedEventsHaveNoSe) {
    JsonData json;
    json.begin();
    json.addArray("rt");
    MetrivaEvent_s* named = makeEvent("Open", "s-1", namedEventKind);
    // An empty environment and a null one have to give the same text, without "se".
    const TypedValueMap empty;
    addEventObject(json, *named, "T", &empty);
    addEventObject(json, *named, "T", nullptr);
    json.up();
    EXPECT_EQ(compactText(json.root()),
              R"({"rt":[{"t":"T","s":"s-1","m":"Open"},{"t":"T","s":"s-1","m":"Open"}]})");
    disposeValue(named);
}

TEST(JsonDataTest, FinishedRecordInflatesToTheSameText) {
    JsonData json;
    json.begin();
    addRecordHeader(json, header);
    json.addObject("pe");
    // Long enough that the compressor fills more than one output buffer.
    for (int index = 0; index < 2000; ++index)
        json.addText("key" + std::to_string(index), std::to_string(index * 7919));
    json.up();
    // Taken before finish(), as the text the inflated record has to equal.
    const std::string written = compactText(json.root());
    std::unique_ptr<JsonRecord> record = json.finish();
    ASSERT_NE(record, nullptr);
    EXPECT_GT(record->length(), 4096u);
    EXPECT_LT(record->length(), written.size());
    ASSERT_GE(record->length(), 10u);
    EXPECT_EQ(record->data[0], 0x1f); // the gzip wrapper
    EXPECT_EQ(record->data[1], 0x8b);
    EXPECT_EQ(inflateGzip(record->data), written);
}

TEST(JsonDataTest, EstimatesFollowTheValueTypes) {
    JsonData json;
    json.begin();
    // The estimate is the name, 5 more, then the value: for text its length and 2 for the quotes,
    // so 2 + 5 + 3 + 2 = 12. The integer 12345 has five digits but counts 3, so that part is not
    // measured.
    EXPECT_EQ(json.addText("ab", "xyz"), 2 + 5 + 3 + 2);
    EXPECT_EQ(json.addInteger("ab", 12345), 2 + 5 + 3);
    EXPECT_EQ(json.addNumber("ab", 1.5), 2 + 5 + 10);
    EXPECT_EQ(json.add("ab", json_false(), false), 2 + 5 + 5);
    EXPECT_EQ(json.addArray("list"), 4 + 5 + 2);
    // The array opened just before is now the current container, so a value without a name is
    // allowed and no name is counted.
    EXPECT_EQ(json.addText("", "x"), 2 + 3);
    EXPECT_EQ(json.add("", nullptr, false), 0);
}

TEST(JsonDataTest, MisuseIsReportedAndHarmless) {
    LogCapture log;
    JsonData json;
    json.begin();
    json.up();
    json.addText("", "nameless");
    // The first array goes into the root map under a name, the rest lie inside one another without
    // names. Five attempts give a single overflow report, so four fit below the root.
    for (int depth = 0; depth < 5; ++depth)
        json.addArray(depth == 0 ? "a" : "");
    json.addText("named", "in an array");
    // The arrays are still open, which is what end() reports. finish() then returns null and adds
    // no message.
    json.end();
    EXPECT_EQ(json.finish(), nullptr);
    const std::vector<std::string> expected = {
        "error: Cannot move up json object",
        "error: Object must have a name to put in a map",
        "error: Json stack overflow",
        "error: Cannot add named objects to json array",
        "error: Forgot to call MoveUp after adding an array or map",
    };
    EXPECT_EQ(log.lines(), expected);
}

} // namespace
