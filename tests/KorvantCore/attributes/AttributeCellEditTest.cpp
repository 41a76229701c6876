// Which typed texts an attribute list takes for the value a cell already shows.
#include "KorvantCore/attributes/AttributeCellEdit.h"

#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/script/TransientObject.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>

namespace {

// Checks how a text typed into a cell is compared with the value the cell holds and turned into
// the value to write. Both tests walk a table of cases in which a function fills a fresh
// TransientObject, so no case sees the value of an earlier one. The comparison also gets a frame,
// against which a short name such as "P1" is resolved; the conversion gets just the text and the
// current value, whose kind decides the result.
class AttributeCellEditTest : public ModelTest {};

TEST_F(AttributeCellEditTest, ATextIsTheValueOnlyWhenItReadsAsTheSameValue) {
    Place* place = add<Place>("P1");
    // The case table below keeps a pointer into this string, so it must stay unchanged until the
    // loop is done; the upper-case variant is therefore made on a copy. A place without a path
    // would give an empty text, which the assertion stops.
    const std::string path = place->getPath().value_or("");
    ASSERT_FALSE(path.empty());
    const struct {
        const char* name;
        // A std::function rather than a plain function pointer, because the object cases capture
        // the place.
        std::function<void(TransientObject&)> value;
        const char* text;
        bool represents;
    } cases[] = {
        {"void by the empty text", [](TransientObject& v) { v.setVoid(); }, "", true},
        {"void by no other", [](TransientObject& v) { v.setVoid(); }, "void", false},
        {"integer", [](TransientObject& v) { v.setInteger(5); }, "5", true},
        {"integer differing", [](TransientObject& v) { v.setInteger(5); }, "6", false},
        {"real within tolerance",
         [](TransientObject& v) { v.setNumber(TransientObject::kindReal, 0.5 + 1e-9); }, "0.5",
         true},
        {"real beyond it", [](TransientObject& v) { v.setNumber(TransientObject::kindReal, 0.5); },
         "0.51", false},
        {"text exactly", [](TransientObject& v) { v.setString("Abc"); }, "Abc", true},
        {"text in another case", [](TransientObject& v) { v.setString("Abc"); }, "abc", false},
        {"boolean", [](TransientObject& v) { v.setBoolean(true); }, "true", true},
        {"boolean differing", [](TransientObject& v) { v.setBoolean(true); }, "false", false},
        {"object by its path", [place](TransientObject& v) { v.setObject(place); }, path.c_str(),
         true},
        {"object by a path from the location", [place](TransientObject& v) { v.setObject(place); },
         "P1", true},
        {"object by another name", [place](TransientObject& v) { v.setObject(place); }, "P2",
         false},
    };
    for (const auto& c : cases) {
        TransientObject current;
        c.value(current);
        EXPECT_EQ(AttributeCellEdit::represents(c.text, current, frame), c.represents) << c.name;
    }
    // The path in other letter case.
    std::string upper = path;
    // The cast to unsigned char is needed because std::toupper is undefined for negative values
    // other than EOF, which a plain char can hold.
    for (char& ch : upper)
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    TransientObject object;
    object.setObject(place);
    // A full path needs no location, hence the null frame. Letter case is ignored for objects,
    // while for texts "abc" does not stand for "Abc".
    EXPECT_TRUE(AttributeCellEdit::represents(upper.c_str(), object, nullptr));
}

// The value written keeps the attribute's kind; an object or void attribute gets the text and
// converts it itself.
TEST_F(AttributeCellEditTest, TheValueWrittenIsTheTextReadAsTheAttributesKind) {
    Place* place = add<Place>("P1");
    const struct {
        const char* name;
        // Gives the kind to read the text as; its content differs from the typed text, so a result
        // copied from it would be noticed.
        std::function<void(TransientObject&)> current;
        const char* text;
        int kind;
        const char* printed;
    } cases[] = {
        {"integer", [](TransientObject& v) { v.setInteger(1); }, "42", TransientObject::kindInteger,
         "42"},
        {"real", [](TransientObject& v) { v.setNumber(TransientObject::kindReal, 1); }, "2.5",
         TransientObject::kindReal, "2.5"},
        {"boolean", [](TransientObject& v) { v.setBoolean(false); }, "true",
         TransientObject::kindBoolean, "true"},
        {"text", [](TransientObject& v) { v.setString("a"); }, "b c", TransientObject::kindString,
         "b c"},
        {"object", [place](TransientObject& v) { v.setObject(place); }, "P2",
         TransientObject::kindString, "P2"},
        {"object emptied", [place](TransientObject& v) { v.setObject(place); }, "",
         TransientObject::kindVoid, "VOID"},
        {"void", [](TransientObject& v) { v.setVoid(); }, "P1", TransientObject::kindString, "P1"},
    };
    for (const auto& c : cases) {
        TransientObject current;
        c.current(current);
        TransientObject value;
        ASSERT_TRUE(AttributeCellEdit::newValue(c.text, current, value)) << c.name;
        // The kind is compared as well as the print, since an integer 42 and a text "42" print
        // alike.
        EXPECT_EQ(value.getKind(), c.kind) << c.name;
        std::string printed;
        value.printOn(printed);
        EXPECT_EQ(printed, c.printed) << c.name;
    }
    TransientObject array;
    const char* texts[] = {"a", "b"};
    array.setStringArray(texts, 2);
    TransientObject value;
    // An array takes no typed text: the call returns false and leaves the result void, as it was
    // constructed.
    EXPECT_FALSE(AttributeCellEdit::newValue("[c, d]", array, value));
    EXPECT_EQ(value.getKind(), TransientObject::kindVoid) << "nothing read";
}

} // namespace
