// Array values made from plain data and read back into it.
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/script/ArrayMemberTable.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/PathVar.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using T = TransientObject;

class ArrayValues : public ObjectModelTest {
protected:
    static std::string text(const T& value) {
        char buffer[200];
        value.printOn(buffer, sizeof buffer);
        return buffer;
    }
};

T* record(const std::function<void(T&)>& make) {
    T* value = T::allocate();
    make(*value);
    return value;
}

TEST_F(ArrayValues, ALiteralTakesTheKindItsValuesShare) {
    TestObject* object = this->object(root, "Thing");
    struct Case {
        const char* what;
        std::vector<std::function<void(T&)>> values;
        std::uint8_t elementKind;
        const char* text;
    } const cases[] = {
        {"integers",
         {[](T& v) { v.setInteger(1); }, [](T& v) { v.setInteger(2); }},
         T::kindInteger,
         "[1, 2]"},
        {"integer and real",
         {[](T& v) { v.setInteger(1); }, [](T& v) { v.setNumber(T::kindReal, 2.5); }},
         T::kindReal,
         "[1, 2.5]"},
        {"integer and text",
         {[](T& v) { v.setInteger(1); }, [](T& v) { v.setString("a"); }},
         T::kindAny,
         "[1, a]"},
        {"one object", {[&](T& v) { v.setObject(object); }}, T::kindPathVar, "[*.Thing]"},
        {"one path", {[&](T& v) { v.setObjectPath(object); }}, T::kindAny, "[*.Thing]"},
        {"a void value",
         {[](T& v) { v.setInteger(1); }, [](T& v) { v.setVoid(); }},
         T::kindAny,
         "[1, ]"},
        {"lengths",
         {[](T& v) { v.setLength(1); }, [](T& v) { v.setLength(2); }},
         T::kindLength,
         "[1, 2]"},
        {"nothing", {}, T::kindAny, "[]"},
    };
    for (const Case& c : cases) {
        std::vector<T*> values;
        for (const auto& make : c.values)
            values.push_back(record(make));
        T array;
        array.makeArray(values.data(), static_cast<std::int32_t>(values.size()));
        EXPECT_EQ(array.elementKind(), c.elementKind) << c.what;
        EXPECT_TRUE(array.openSize()) << c.what;
        EXPECT_EQ(text(array), c.text) << c.what;
        for (T* value : values)
            T::recycle(value);
    }
}

TEST_F(ArrayValues, MatricesTakeRowsWhenTheColumnsDivideTheCount) {
    const double reals[] = {1, 2, 3, 4, 5, 6};
    T matrix;
    matrix.setRealMatrix(reals, 6, 3);
    EXPECT_EQ(matrix.firstSize(), 3);
    EXPECT_EQ(matrix.secondSize(), 2);
    EXPECT_FALSE(matrix.openSize());
    std::vector<double> read;
    std::int32_t columns = 0;
    ASSERT_TRUE(matrix.getRealMatrix(read, columns));
    EXPECT_EQ(read, std::vector<double>(reals, reals + 6));
    EXPECT_EQ(columns, 3);
    EXPECT_FALSE(matrix.getRealVector(read)) << "two dimensions are no vector";
    T row;
    row.setRealMatrix(reals, 6, 4);
    EXPECT_EQ(row.firstSize(), 6);
    EXPECT_EQ(row.secondSize(), 0);
}

TEST_F(ArrayValues, VectorsArePlainDataReadOutOfArrays) {
    const char* words[] = {"a", "bc"};
    T texts;
    texts.setStringArray(words, 2);
    std::vector<const char*> read;
    ASSERT_TRUE(texts.getStringVector(read));
    EXPECT_STREQ(read[1], "bc");
    std::vector<double> numbers;
    EXPECT_FALSE(texts.getRealVector(numbers)) << "texts are no numbers";

    const double coordinates[] = {2.9, -1e12};
    T point;
    point.setPoint(coordinates, 2, T::kindReal);
    std::vector<std::int32_t> integers;
    EXPECT_FALSE(point.getIntVector(integers)) << "-1e12 is beyond the integers";
    double out[3] = {};
    T error;
    EXPECT_TRUE(point.getPoint(out, 2, error));
    EXPECT_EQ(out[0], 2.9);
    EXPECT_FALSE(point.getPoint(out, 3, error));
    EXPECT_EQ(error.getErrorNumber(), 9446u);
    EXPECT_FALSE(texts.getPoint(out, 2, error));
    EXPECT_EQ(error.getErrorNumber(), 9447u);

    TestObject* object = this->object(root, "Thing");
    NwObj* objects[] = {object, nullptr};
    T paths;
    paths.setObjectArray(objects, 2);
    std::vector<NwObj*> resolved;
    ASSERT_TRUE(paths.getObjectVector(resolved, root));
    EXPECT_EQ(resolved, (std::vector<NwObj*>{object, nullptr}));
    ASSERT_TRUE(texts.getObjectVector(resolved, root));
    EXPECT_EQ(resolved, (std::vector<NwObj*>{nullptr, nullptr})) << "texts naming nothing";
}

// What the editor offers for an array type.
TEST_F(ArrayValues, TheMembersOfferedFitTheArrayType) {
    auto offered = [](std::int32_t fixedSize, std::int32_t secondSize, std::uint8_t kind) {
        std::unique_ptr<MemberList> list =
            ArrayMemberTable::offeredFor(fixedSize, secondSize, kind);
        std::vector<std::string> names;
        for (const MemberRow* row : list->rows())
            names.push_back(row->name);
        return names;
    };
    auto has = [](const std::vector<std::string>& names, const char* name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    struct Case {
        std::int32_t fixedSize;
        std::int32_t secondSize;
        std::uint8_t kind;
        const char* name;
        bool offered;
    } const cases[] = {
        {0, 0, T::kindInteger, "append", true}, {2, 0, T::kindInteger, "append", false},
        {2, 0, T::kindReal, "X", true},         {2, 0, T::kindReal, "Z", false},
        {3, 0, T::kindLength, "Z", true},       {3, 0, T::kindString, "X", false},
        {0, 0, T::kindReal, "YDim", false},     {2, 2, T::kindReal, "YDim", true},
        {2, 2, T::kindReal, "XDim", true},      {2, 2, T::kindReal, "Dim", false},
        {2, 2, T::kindReal, "find", false},     {0, 0, T::kindString, "min", true},
        {0, 0, T::kindString, "sum", false},    {0, 0, T::kindDate, "max", true},
        {0, 0, T::kindDate, "sum", false},      {0, 0, T::kindBoolean, "min", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(has(offered(c.fixedSize, c.secondSize, c.kind), c.name), c.offered)
            << c.name << " for " << c.fixedSize << "x" << c.secondSize << " of " << int(c.kind);
}

} // namespace
