/*
 * Checks the running size estimate of an event, the limit that discards it, and how map and list
 * values are stored and merged into product information. An event starts with an estimate from its
 * name and the global size bases, and adding a property raises it or discards the content. Values
 * are plain pointers that the test must dispose of itself, also after a merge.
 */
#include "MetrivaValue.h"

#include "LogCapture.h"

#include <gtest/gtest.h>

#include <jansson.h>

namespace {

using namespace Metriva;

// The size bases are global, so they return to their defaults around a test. The capture is a
// member and thus listens before SetUp runs.
class MetrivaValueTest : public ::testing::Test {
protected:
    void SetUp() override { eventSizeBases() = EventSizeBases(); }
    void TearDown() override { eventSizeBases() = EventSizeBases(); }
    LogCapture log;
};

TEST_F(MetrivaValueTest, ANamedEventCountsItsNameBaseAndSessionEnvironment) {
    eventSizeBases().perEvent = 78;
    eventSizeBases().sessionEnvironment = 40;
    MetrivaEvent_s* named = makeEvent("Open", "", namedEventKind);
    MetrivaEvent_s* place = makeEvent("Open", "", placeKind);
    // With "Open" counting 4, the named event comes to 4 + 78 + 7 + 40 = 129. A place leaves out
    // the session environment and stays at 89.
    EXPECT_EQ(named->sizeEstimate, 4 + 78 + 7 + 40);
    EXPECT_EQ(place->sizeEstimate, 4 + 78 + 7);
    disposeValue(named);
    disposeValue(place);
}

TEST_F(MetrivaValueTest, APropertyReachingTheMaximumExactlyFitsOneByteMoreDiscards) {
    // "e": 1 + 7 = 8; the first text property "n" = "vvvv" adds 1 + 4 + 6 + 6 = 17.
    for (const int extra : {0, 1}) {
        // The event needs 8 + 17 = 25. A maximum of 25 still takes it, while 24 discards it, so
        // the limit itself is allowed.
        eventSizeBases().maximumEventSize = 8 + 17 - extra;
        MetrivaEvent_s* event = makeEvent("e", "", namedEventKind);
        log.lines().clear();
        addTextProperty(*event, "n", "vvvv");
        EXPECT_EQ(event->discarded, extra == 1);
        if (extra == 0) {
            EXPECT_EQ(event->sizeEstimate, 25);
            EXPECT_TRUE(log.lines().empty());
        } else {
            // Discarding drops the content collected so far but leaves the event itself, which
            // still has to be disposed of.
            EXPECT_EQ(event->content, nullptr);
            ASSERT_EQ(log.lines().size(), 1u);
            EXPECT_EQ(log.lines()[0],
                      "warning: JD: AddMetrivaEvent: discarding 'e'. Current size = 8, size to add "
                      "= 17, max size = 24");
            // A discarded event takes nothing more, silently.
            log.lines().clear();
            addNumberProperty(*event, "m", 1);
            EXPECT_TRUE(log.lines().empty());
            EXPECT_EQ(event->content, nullptr);
        }
        disposeValue(event);
    }
}

TEST_F(MetrivaValueTest, NumbersFromAThousandCountTenBytes) {
    struct Case {
        double number;
        int firstAdd;
    };
    // 999.9 counts 3 bytes and gives 14 for the first property, while 1000 counts 10 and gives 21.
    for (const Case c : {Case{999.9, 1 + 3 + 4 + 6}, Case{1000, 1 + 10 + 4 + 6}}) {
        MetrivaEvent_s* event = makeEvent("e", "", namedEventKind);
        addNumberProperty(*event, "n", c.number);
        EXPECT_EQ(event->sizeEstimate, 8 + c.firstAdd) << c.number;
        addNumberProperty(*event, "k", c.number);
        // The 6 is charged once, with the first property. Two properties therefore give 8 + 28 - 6
        // = 30 for 999.9 and 8 + 42 - 6 = 44 for 1000.
        EXPECT_EQ(event->sizeEstimate, 8 + 2 * c.firstAdd - 6) << c.number;
        disposeValue(event);
    }
}

TEST_F(MetrivaValueTest, APropertyOfTheSameNameReplacesItsValue) {
    MetrivaEvent_s* event = makeEvent("e", "", namedEventKind);
    addTextProperty(*event, "n", "old");
    addTextProperty(*event, "n", "new");
    char* text = json_dumps(event->content, JSON_COMPACT);
    EXPECT_STREQ(text, "{\"n\":\"new\"}");
    // The text from json_dumps belongs to the caller.
    free(text);
    disposeValue(event);
}

TEST_F(MetrivaValueTest, FreeingAValueWithContentSaysItWasNotPassedOn) {
    MetrivaValue_s* map = makeMapValue();
    log.lines().clear();
    // Nothing was added to the map, yet its content object exists from the start and is enough to
    // bring the message.
    freeValue(map);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0], "Metriva data was not passed to AddObject method");
}

TEST_F(MetrivaValueTest, AListIsASetOfItems) {
    MetrivaValue_s* list = makeListValue();
    addListItem(*list, "b");
    addListItem(*list, "a");
    addListItem(*list, "b");
    // Items are keys of a JSON object with empty texts as values, so the second "b" adds nothing
    // and the first keeps its place.
    char* text = json_dumps(list->content, JSON_COMPACT | JSON_PRESERVE_ORDER);
    EXPECT_STREQ(text, "{\"b\":\"\",\"a\":\"\"}");
    free(text);
    disposeValue(list);
}

TEST_F(MetrivaValueTest, ProductValuesFlattenAndReplaceTheirEarlierEntries) {
    TypedValueMap information = {{"Sdk", TypedValue::ofText("1")},
                                 {"Screen.Dpi", TypedValue::ofNumber(96)},
                                 {"Screen.Old", TypedValue::ofText("x")},
                                 {"Screens", TypedValue::ofNumber(1)}};
    MetrivaValue_s* map = makeMapValue();
    addMapNumber(*map, "Dpi", 120);
    addMapText(*map, "Name", "left");
    // Entries that begin with "Screen." give way to those of the map: Dpi turns from 96 to 120 and
    // Old vanishes. "Screens" merely shares the letters and stays.
    mergeProductValue(information, "Screen", *map);
    MetrivaValue_s* list = makeListValue();
    addListItem(*list, "3D");
    // List items are joined to the name by a colon, map entries by a dot.
    mergeProductValue(information, "Modules", *list);
    // The keys are gathered before the lookups below, because the index operator would insert an
    // absent key and hide the loss.
    const std::vector<std::string> keys = [&] {
        std::vector<std::string> found;
        for (const auto& entry : information)
            found.push_back(entry.first);
        return found;
    }();
    EXPECT_EQ(keys, (std::vector<std::string>{"Modules:3D", "Screen.Dpi", "Screen.Name", "Screens",
                                              "Sdk"}));
    EXPECT_EQ(information["Screen.Dpi"].numberValue, 120);
    EXPECT_EQ(information["Screen.Name"].textValue, "left");
    EXPECT_EQ(information["Modules:3D"].type, TypedValue::text);
    EXPECT_EQ(information["Modules:3D"].textValue, "");
    disposeValue(map);
    disposeValue(list);
}

} // namespace
