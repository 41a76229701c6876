#include "TypedValue.h"

#include <gtest/gtest.h>

#include <jansson.h>

namespace {

using Metriva::TypedValue;

struct JsonValue {
    explicit JsonValue(json_t* made) : json(made) {}
    ~JsonValue() { json_decref(json); }
    json_t* json;
};

TEST(TypedValueTest, EqualityNeedsCorrespondingTypes) {
    const JsonValue integerOne(json_integer(1));
    const JsonValue realOne(json_real(1.000001));
    const JsonValue realFar(json_real(1.0001));
    const JsonValue tiny(json_real(1e-40));
    const JsonValue text(json_string("1"));
    const TypedValue one = TypedValue::ofNumber(1.0);
    EXPECT_FALSE(one.equalsJson(integerOne.json));
    EXPECT_TRUE(one.equalsJson(realOne.json));
    EXPECT_FALSE(one.equalsJson(realFar.json));
    EXPECT_FALSE(one.equalsJson(text.json));
    EXPECT_FALSE(one.equalsJson(nullptr));
    EXPECT_TRUE(TypedValue::ofNumber(0).equalsJson(tiny.json));
    EXPECT_TRUE(TypedValue::ofText("1").equalsJson(text.json));
    EXPECT_FALSE(TypedValue::ofText("1 ").equalsJson(text.json));
    EXPECT_FALSE(TypedValue::ofText("1").equalsJson(realOne.json));
}

TEST(TypedValueTest, FromJsonTakesStringsAndNumbers) {
    const JsonValue integer(json_integer(42));
    const JsonValue text(json_string("de"));
    const JsonValue truth(json_true());
    EXPECT_EQ(TypedValue::fromJson(integer.json).type, TypedValue::number);
    EXPECT_EQ(TypedValue::fromJson(integer.json).numberValue, 42.0);
    EXPECT_EQ(TypedValue::fromJson(text.json).textValue, "de");
    EXPECT_EQ(TypedValue::fromJson(truth.json).type, TypedValue::none);
    const JsonValue back(TypedValue::ofNumber(2).toJson());
    EXPECT_TRUE(json_is_real(back.json));
}

TEST(TypedValueTest, SessionEnvironmentSizeCountsEntriesAndSeparators) {
    EXPECT_EQ(Metriva::sessionEnvironmentSize(nullptr), 0);
    Metriva::TypedValueMap environment;
    EXPECT_EQ(Metriva::sessionEnvironmentSize(&environment), 0);
    environment["Lang"] = TypedValue::ofText("de");
    EXPECT_EQ(Metriva::sessionEnvironmentSize(&environment), 8 + 4 + 2 + 11);
    environment["Screens"] = TypedValue::ofNumber(2);
    environment["Memory"] = TypedValue::ofNumber(16384);
    environment["Odd"] = TypedValue();
    EXPECT_EQ(Metriva::sessionEnvironmentSize(&environment),
              8 + 17 + (7 + 3 + 7) + (6 + 10 + 7) + 3);
}

} // namespace
