/*
 * Checks the mapping between event codes and their displayed names, from code to name as UTF-16,
 * UTF-8 and text number, and from a name back to its code. The names depend on the language set in
 * StringTable, which is shared by the whole program, so the tests run in a fixture that puts the
 * earlier language back.
 */
#include "KorvantCore/events/EventType.h"

#include "KorvantBase/OLObject.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/util/StringTable.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Codes within the range that have no text. Code 0 is among them, so eventTypeByName can answer 0
// for a name it does not find.
const std::set<std::int32_t> unnamed = {0,  1,  14, 26, 29, 31, 35, 36, 37,
                                        38, 39, 40, 41, 42, 43, 44, 46, 47};

class LanguageChoice : public testing::Test {
protected:
    void TearDown() override { StringTable::setLanguage(previous); }
    // Read when the fixture is constructed, before the test body sets another language.
    int previous = StringTable::getLanguage();
};

TEST_F(LanguageChoice, NamedCodesHaveTextsInBothLanguages) {
    for (int language : {StringTable::english, StringTable::german}) {
        StringTable::setLanguage(language);
        for (std::int32_t code = -1; code <= lastEventType + 1; ++code) {
            SCOPED_TRACE(code);
            const bool named = code >= 0 && code <= lastEventType && !unnamed.count(code);
            EXPECT_EQ(std::u16string(eventTypeName(code)).empty(), !named);
            EXPECT_EQ(std::string(eventTypeNameUtf8(code)).empty(), !named);
            EXPECT_EQ(eventTypeNameId(code) != 0, named);
            if (named) { // every name leads back to a code of that name
                // Compares names and not codes, since two codes may share a name: "Unit event"
                // leads to 5, the higher of its two.
                EXPECT_EQ(std::string(eventTypeNameUtf8(eventTypeByName(eventTypeNameUtf8(code)))),
                          eventTypeNameUtf8(code));
            }
        }
    }
}

TEST_F(LanguageChoice, NamesFollowTheLanguageOfTheTexts) {
    StringTable::setLanguage(StringTable::english);
    EXPECT_EQ(std::string(eventTypeNameUtf8(eventFailureBegins)), "Failure begin");
    EXPECT_EQ(std::u16string(eventTypeName(eventMethodCall)), u"Method call");
    StringTable::setLanguage(StringTable::german);
    EXPECT_EQ(std::string(eventTypeNameUtf8(eventFailureBegins)), "Störungsbeginn");
    EXPECT_EQ(std::u16string(eventTypeName(eventMethodCall)), u"Methodenaufruf");

    OLObject receiver;
    EventRecord* record = (new EventRecord)->init(0, eventFailureEnds, receiver, nullptr);
    EXPECT_EQ(std::string(record->typeName()), "Störungsende");
    record->type = 61;
    EXPECT_EQ(std::string(record->typeName()), "");
    record->release();
}

TEST_F(LanguageChoice, TypesAreFoundByNameInEitherLanguage) {
    struct Case {
        const char* name;
        std::int32_t code;
    };
    StringTable::setLanguage(StringTable::english);
    // Matching ignores case, also for Ö, and wants the whole name: "Failure" alone gives 0 though
    // "Failure begin" is 7.
    for (const Case& c : {Case{"Failure begin", 7}, Case{"FAILURE BEGIN", 7},
                          Case{"STÖRUNGSBEGINN", 7}, Case{"methodenaufruf", 12},
                          // a name that two codes share gives the higher one
                          Case{"Unit event", 5}, Case{"tankereignis", 28}, Case{"Failure", 0},
                          // 32 begins a pause without a planned end, 19 ends it
                          Case{"Pause begin", eventPauseBegins}, Case{"pausenende", 19},
                          Case{"", 0}, Case{nullptr, 0}}) {
        SCOPED_TRACE(c.name ? c.name : "null");
        EXPECT_EQ(eventTypeByName(c.name), c.code);
    }
}

} // namespace
