/*
 * Checks which texts are evaluated as formulas on behalf of an object and which come back
 * unchanged, by running one table of inputs against the object Press in the folder Hall.
 */
#include "KorvantCore/reports/FormulaTexts.h"

#include "tests/KorvantCore/objects/ObjectModelFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using FormulaTextsTest = ObjectModelTest;

TEST_F(FormulaTextsTest, AFormulaTextGivesItsValueAndAnyOtherTextItself) {
    NwObjFolder* hall = folder(root, "Hall");
    TestObject* press = object(hall, "Press");
    object(hall, "Helper");
    // The limit counts the string between the quotes, not the formula around it: with its equals
    // sign and two quotes, the longest text that still evaluates has 258 characters.
    const std::u16string longest(FormulaTexts::maxLength, u'x');
    const struct {
        std::u16string text;
        std::u16string shown;
        const char* what;
    } cases[] = {
        {u"Start", u"Start", "a plain text"},
        {u"", u"", "the empty text"},
        {u"=\"Run\" + \" all\"", u"Run all", "\"=\" starts a formula"},
        {u"?\"Stop\"", u"Stop", "so does \"?\""},
        {u"=?.Name", u"Press", "the object is \"?\""},
        {u"=Helper.Name", u"Helper", "names are found from the nearest folder"},
        {u"=1 +", u"=1 +", "a formula that does not compile"},
        {u"=\"" + longest + u"\"", longest, "255 characters fit"},
        {u"=\"" + longest + u"x\"", u"=\"" + longest + u"x\"", "256 do not"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormulaTexts::computeUiStringFromFormula(c.text, press), c.shown) << c.what;
}

} // namespace
