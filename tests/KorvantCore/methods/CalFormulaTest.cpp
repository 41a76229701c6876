#include "KorvantCore/methods/CalFormula.h"

#include "tests/KorvantCore/script/ScriptRunFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using T = TransientObject;

// Gives ten times the number of each name and notes which numbers were asked for.
class TenTimes : public CalFormula::Provider {
public:
    T* parameterValue(std::int32_t number) override {
        asked.push_back(number);
        T* value = T::allocate();
        value->setInteger(number * 10);
        return value;
    }
    std::vector<std::int32_t> asked;
};

class CalFormulaTest : public ScriptRunTest {
protected:
    // The value as text, or "error".
    std::string evaluated(CalFormula& formula) {
        const T* value = CalFormula::evaluate(formula, root, nullptr, nullptr);
        if (!value)
            return "error";
        std::string text;
        value->printOn(text);
        return text;
    }
};

// The names the holder gives are known to the expression only once they are bound; each
// evaluation takes the holder's values for them, in their order.
TEST_F(CalFormulaTest, TheHoldersNamesStandForTheValuesItGives) {
    CalFormula formula(T::kindInteger);
    formula.setText("a + b * 2");
    EXPECT_EQ(evaluated(formula), "error");

    TenTimes provider;
    formula.bindNames(&provider, {"a", "b"});
    EXPECT_EQ(evaluated(formula), "50");
    EXPECT_EQ(provider.asked, (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(evaluated(formula), "50");
    EXPECT_EQ(provider.asked.size(), 4u);

    formula.bindNames(&provider, {"b", "a"});
    EXPECT_EQ(evaluated(formula), "40");
    formula.setText("c");
    EXPECT_EQ(evaluated(formula), "error");

    // A clone is a plain formula: the names are not its own.
    formula.setText("a");
    std::unique_ptr<Formula> clone(formula.clone());
    EXPECT_EQ(dynamic_cast<CalFormula*>(clone.get()), nullptr);
    EXPECT_STREQ(clone->text(), "a");
    EXPECT_EQ(Formula::evaluate(*clone, root, nullptr, nullptr), nullptr);
}

} // namespace
