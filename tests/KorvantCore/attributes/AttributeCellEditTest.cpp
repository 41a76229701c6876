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

class AttributeCellEditTest : public ModelTest {};

TEST_F(AttributeCellEditTest, ATextIsTheValueOnlyWhenItReadsAsTheSameValue) {
    Place* place = add<Place>("P1");
    const std::string path = place->getPath().value_or("");
    ASSERT_FALSE(path.empty());
    const struct {
        const char* name;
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
    for (char& ch : upper)
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    TransientObject object;
    object.setObject(place);
    EXPECT_TRUE(AttributeCellEdit::represents(upper.c_str(), object, nullptr));
}

} // namespace
