// Array values made from plain data and read back into it.
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/List_1D.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/script/ArrayMemberTable.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/PathVar.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using T = TransientObject;

class ArrayValues : public ObjectModelTest {
protected:
    // Texts are cut to what fits in 200 characters, enough for the short arrays compared here.
    static std::string text(const T& value) {
        char buffer[200];
        value.printOn(buffer, sizeof buffer);
        return buffer;
    }
};

// Takes a value with allocate(), so whoever receives it must give it back with recycle() or hand
// it to an array that keeps it.
T* record(const std::function<void(T&)>& make) {
    T* value = T::allocate();
    make(*value);
    return value;
}

// Equal kinds stay as they are, integer with real widens to real, and a mix that has no common
// kind falls back to any. An object gives path elements, while a value that is already a path
// gives any, though both print the same. An empty literal is an open array of any.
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
        // For the empty case data() may be null, which goes with a count of 0.
        array.makeArray(values.data(), static_cast<std::int32_t>(values.size()));
        EXPECT_EQ(array.elementKind(), c.elementKind) << c.what;
        EXPECT_TRUE(array.openSize()) << c.what;
        EXPECT_EQ(text(array), c.text) << c.what;
        // The values still belong to the test after makeArray, so they are recycled here, once the
        // text has been compared.
        for (T* value : values)
            T::recycle(value);
    }
}

TEST_F(ArrayValues, MatricesTakeRowsWhenTheColumnsDivideTheCount) {
    const double reals[] = {1, 2, 3, 4, 5, 6};
    T matrix;
    // The arguments are the data, the count and the columns: 6 values in 3 columns make 2 rows.
    // Below, 4 columns do not divide 6, so the same data becomes a vector of 6 with a second size
    // of 0.
    matrix.setRealMatrix(reals, 6, 3);
    EXPECT_EQ(matrix.firstSize(), 3);
    EXPECT_EQ(matrix.secondSize(), 2);
    EXPECT_FALSE(matrix.openSize());
    std::vector<double> read;
    std::int32_t columns = 0;
    ASSERT_TRUE(matrix.getRealMatrix(read, columns));
    EXPECT_EQ(read, std::vector<double>(reals, reals + 6));
    EXPECT_EQ(columns, 3);
    // A second size other than 0 is enough to refuse the vector form, even though the elements are
    // plain reals.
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

    // 2.9 would fit an integer once cut, but -1e12 lies far below the 32-bit range of about
    // -2.1e9, so the whole read is refused.
    const double coordinates[] = {2.9, -1e12};
    T point;
    point.setPoint(coordinates, 2, T::kindReal);
    std::vector<std::int32_t> integers;
    EXPECT_FALSE(point.getIntVector(integers)) << "-1e12 is beyond the integers";
    double out[3] = {};
    T error;
    EXPECT_TRUE(point.getPoint(out, 2, error));
    EXPECT_EQ(out[0], 2.9);
    // A point must have exactly the dimensions asked for: two coordinates do not fill three, error
    // 9446. An array whose elements are not numbers gets a different one, 9447.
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
    // A text that names no object is no failure: the call succeeds and puts null in its place, so
    // callers must check each element as well as the answer.
    ASSERT_TRUE(texts.getObjectVector(resolved, root));
    EXPECT_EQ(resolved, (std::vector<NwObj*>{nullptr, nullptr})) << "texts naming nothing";
}

// What the editor offers for an array type.
TEST_F(ArrayValues, TheMembersOfferedFitTheArrayType) {
    // Collects just the names, in the order the member table offers them. The list is owned here
    // and ends with the call, so the names are copied into strings.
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
    // The first size of 0 stands for an open array. append needs an open array, X to Z need a
    // fixed vector of numbers or lengths with enough elements, XDim and YDim need two dimensions
    // and replace Dim, min and max need a kind with an order, and sum is not offered for texts or
    // dates.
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

// One array of each element kind a reader meets, by name.
class ArrayReaders : public ArrayValues {
protected:
    // The base set-up must come first: it provides the root that the object is placed in.
    void SetUp() override {
        ArrayValues::SetUp();
        thing = object(root, "Thing");
    }
    // An open array of any holding the values (null: an absent element).
    static void anyArray(T& array, const std::vector<std::function<void(T&)>>& makes) {
        // An empty function stands for an absent element and becomes a null pointer, which readers
        // must tell apart from an element that is present but void.
        std::vector<T*> values;
        for (const auto& make : makes)
            values.push_back(make ? record(make) : nullptr);
        array.setArray(T::kindAny, static_cast<std::int32_t>(values.size()), 0, true);
        // The pointers go into the block as they are, without a copy. The array holds them from
        // here on, so they are not recycled in this function.
        for (std::size_t i = 0; i < values.size(); ++i)
            static_cast<T**>(array.elementBlock())[i] = values[i];
    }
    TestObject* thing = nullptr;
};

// Integers do not count as booleans, not even 1. Only a one-dimensional array of booleans, or one
// of any whose elements are all present booleans, is read.
TEST_F(ArrayReaders, BooleansComeFromBooleansAlone) {
    const bool flags[] = {true, false, true};
    struct Case {
        const char* what;
        std::function<void(T&)> make;
        bool read;
        std::vector<bool> booleans;
    } const cases[] = {
        {"booleans",
         [&](T& a) { a.setScalarArray(T::kindBoolean, 1, flags, 3); },
         true,
         {true, false, true}},
        {"any of booleans",
         [](T& a) {
             anyArray(a, {[](T& v) { v.setBoolean(false); }, [](T& v) { v.setBoolean(true); }});
         },
         true,
         {false, true}},
        {"any with an integer",
         [](T& a) {
             anyArray(a, {[](T& v) { v.setBoolean(true); }, [](T& v) { v.setInteger(1); }});
         },
         false,
         {true}},
        {"any with an absent element", [](T& a) { anyArray(a, {nullptr}); }, false, {}},
        {"integers", [](T& a) { a.setArray(T::kindInteger, 2, 0, true); }, false, {}},
        {"two dimensions", [](T& a) { a.setArray(T::kindBoolean, 2, 2, false); }, false, {}},
        {"no array", [](T& a) { a.setBoolean(true); }, false, {}},
    };
    for (const Case& c : cases) {
        T array;
        c.make(array);
        std::vector<bool> read;
        // A refused read can leave part of its work behind: for true followed by the integer 1 the
        // answer is false, yet the vector holds the true already read. Callers must go by the
        // answer and not by the contents.
        EXPECT_EQ(array.getBoolVector(read), c.read) << c.what;
        EXPECT_EQ(read, c.booleans) << c.what;
    }
}

TEST_F(ArrayReaders, PathsAreTheElementsOwnOrMadeForTheCaller) {
    T any;
    anyArray(any, {[](T& v) { v.setPathFromText(".A.B"); }, [](T& v) { v.setString("Quay.Dock"); },
                   [&](T& v) { v.setObject(thing); }, [](T& v) { v.setVoid(); }, nullptr});
    std::vector<const PathVar*> paths;
    // paths points either into the array or into made, so both must stay alive and unchanged for
    // as long as the pointers are used.
    std::vector<PathVar> made;
    ASSERT_TRUE(any.getPathVector(paths, made));
    ASSERT_EQ(paths.size(), 5u);
    auto* elements = static_cast<T* const*>(any.elementBlock());
    EXPECT_EQ(paths[0], elements[0]->getPathVar()) << "a path is given itself";
    EXPECT_EQ(paths[1]->getPath(), std::optional<std::string>("Quay.Dock"));
    EXPECT_EQ(paths[2]->linkedObject(), thing);
    EXPECT_TRUE(paths[3]->isVoid());
    EXPECT_TRUE(paths[4]->isVoid());
    // Five elements but four made paths: the first is a path already and is handed out itself,
    // while the text, the object, the void value and the absent element each need one.
    EXPECT_EQ(made.size(), 4u);

    NwObj* objects[] = {thing};
    T links;
    links.setObjectArray(objects, 1);
    ASSERT_TRUE(links.getPathVector(paths, made));
    // An array of objects stores its paths side by side in its block, so the first path answered
    // is the start of that block and nothing has to be made.
    EXPECT_EQ(paths[0], static_cast<const PathVar*>(links.elementBlock()));
    EXPECT_TRUE(made.empty()) << "the paths of the last call are gone";

    // A text that names an object is linked to it, and an empty text becomes a void path instead
    // of failing the read.
    const char* words[] = {"*.Thing", ""};
    T texts;
    texts.setStringArray(words, 2);
    ASSERT_TRUE(texts.getPathVector(paths, made));
    EXPECT_EQ(paths[0]->linkedObject(), thing);
    EXPECT_TRUE(paths[1]->isVoid());

    struct Refused {
        const char* what;
        std::function<void(T&)> make;
    } const refused[] = {
        {"any with an integer", [](T& a) { anyArray(a, {[](T& v) { v.setInteger(1); }}); }},
        {"reals", [](T& a) { a.setArray(T::kindReal, 2, 0, true); }},
        {"two dimensions", [](T& a) { a.setArray(T::kindPathVar, 2, 2, false); }},
        {"a text", [](T& a) { a.setString("A"); }},
    };
    for (const Refused& c : refused) {
        T array;
        c.make(array);
        EXPECT_FALSE(array.getPathVector(paths, made)) << c.what;
    }
}

// An access value stands for a model object only when it holds one.
TEST_F(ArrayReaders, AccessValuesHoldingNoModelObjectGiveNone) {
    // A list that is no part of the model, reached through an access value. The reads still
    // succeed: its place gets null or a void path, and the object after it keeps its own position.
    List_1D list(nullptr, List::copyMode, ldtList);
    T any;
    anyArray(any, {[&](T& v) { v.setObjectOrAccess(&list); }, [&](T& v) { v.setObject(thing); }});
    std::vector<NwObj*> objects;
    ASSERT_TRUE(any.getObjectVector(objects, root));
    EXPECT_EQ(objects, (std::vector<NwObj*>{nullptr, thing}));
    std::vector<const PathVar*> paths;
    std::vector<PathVar> made;
    ASSERT_TRUE(any.getPathVector(paths, made));
    EXPECT_TRUE(paths[0]->isVoid());
    EXPECT_EQ(paths[1]->linkedObject(), thing);
}

TEST_F(ArrayReaders, ValueVectorsAreTheElementsThemselves) {
    T any;
    anyArray(any, {[](T& v) { v.setInteger(4); }, nullptr});
    std::vector<T*> values;
    // No copies are made: the pointers answered are those in the block, with null for an absent
    // element. They must not be recycled by the caller, unlike the records of getValueRecords.
    ASSERT_TRUE(any.getValueVector(values));
    auto* elements = static_cast<T* const*>(any.elementBlock());
    EXPECT_EQ(values, (std::vector<T*>{elements[0], nullptr}));
    T reals;
    reals.setArray(T::kindReal, 2, 0, true);
    EXPECT_FALSE(reals.getValueVector(values)) << "reals hold no values";
}

TEST_F(ArrayReaders, RecordsAreOwnedCopiesOfEveryElement) {
    const std::int32_t integers[] = {1, 2, 3, 4};
    const double dates[] = {86400};
    // A null text becomes a record of the string kind with no letters, while a null element of an
    // array of any becomes a void record. That is why one prints as nothing and the other as VOID.
    const char* words[] = {"ab", nullptr};
    NwObj* objects[] = {thing};
    struct Case {
        const char* what;
        std::function<void(T&)> make;
        std::vector<std::uint8_t> kinds;
        std::string texts;
    } const cases[] = {
        {"integers of two dimensions",
         [&](T& a) {
             // setArray only fixes kind and sizes; the four integers are then copied into the
             // block in storage order, and the records must come out in that same order, 1 2 3 4.
             a.setArray(T::kindInteger, 2, 2, false);
             std::memcpy(a.elementBlock(), integers, sizeof integers);
         },
         {0, 0, 0, 0},
         "1 2 3 4 "},
        {"dates", [&](T& a) { a.setScalarArray(T::kindDate, 8, dates, 1); }, {8}, ""},
        {"texts", [&](T& a) { a.setStringArray(words, 2); }, {12, 12}, "ab  "},
        {"paths", [&](T& a) { a.setObjectArray(objects, 1); }, {14}, "*.Thing "},
        {"any",
         [](T& a) {
             anyArray(a, {[](T& v) { v.setString("x"); }, nullptr});
         },
         {12, 18},
         "x VOID "},
    };
    for (const Case& c : cases) {
        T array;
        c.make(array);
        std::vector<T*> records;
        ASSERT_TRUE(array.getValueRecords(records)) << c.what;
        array.setVoid(); // the records outlive the array
        std::vector<std::uint8_t> kinds;
        std::string texts;
        for (T* r : records) {
            kinds.push_back(r->getKind());
            // Dates are checked by kind alone and add nothing to the text, which is why their
            // expected text is empty.
            if (r->getKind() != T::kindDate)
                texts += text(*r) + " ";
            // The records belong to the caller, so each one is recycled here.
            T::recycle(r);
        }
        EXPECT_EQ(kinds, c.kinds) << c.what;
        EXPECT_EQ(texts, c.texts) << c.what;
    }
    std::vector<T*> records;
    T notArray;
    // A single value is not treated as an array of one; it is refused.
    notArray.setInteger(1);
    EXPECT_FALSE(notArray.getValueRecords(records));
}

// The size passed must be that of the kind: 8 for reals, 4 for integers. Reading 8-byte elements
// as integers is refused, and so are texts and paths, whose elements cannot be copied as bare
// bytes. After a refusal the target is void.
TEST_F(ArrayReaders, ScalarArraysCopyPlainElementsOfTheKindsSize) {
    const double reals[] = {1.5, 2.5};
    const std::int32_t integers[] = {7, 8};
    struct Case {
        const char* what;
        std::uint8_t kind;
        std::size_t size;
        const void* elements;
        bool made;
        const char* text;
    } const cases[] = {
        {"reals", T::kindReal, 8, reals, true, "[1.5, 2.5]"},
        {"integers", T::kindInteger, 4, integers, true, "[7, 8]"},
        {"integers of the size of reals", T::kindInteger, 8, reals, false, "VOID"},
        {"texts", T::kindString, 8, reals, false, "VOID"},
        {"paths", T::kindPathVar, sizeof(PathVar), reals, false, "VOID"},
    };
    for (const Case& c : cases) {
        T array;
        EXPECT_EQ(array.setScalarArray(c.kind, c.size, c.elements, 2), c.made) << c.what;
        EXPECT_EQ(text(array), c.text) << c.what;
        if (c.made) {
            EXPECT_TRUE(array.openSize()) << c.what;
            EXPECT_EQ(array.elementKind(), c.kind) << c.what;
        }
    }
}

TEST_F(ArrayReaders, WideTextsBecomeUtf8Copies) {
    // ü and ß each take two bytes in UTF-8, so the copy is longer than the wide text.
    const char16_t* words[] = {u"Gr\u00fc\u00dfe", nullptr};
    T texts;
    texts.setStringArrayW(words, 2);
    std::vector<const char*> read;
    ASSERT_TRUE(texts.getStringVector(read));
    // The literal is split before the last letter because e is a hexadecimal digit: written in one
    // piece, it would be read as part of the escape \x9f.
    EXPECT_STREQ(read[0], "Gr\xc3\xbc\xc3\x9f"
                          "e");
    // A null entry reads back as an empty text, not as a null pointer.
    EXPECT_STREQ(read[1], "");
    EXPECT_TRUE(texts.openSize());
}

// Each cell gets the count divided by the number of cells, rounded down, and objects left over are
// dropped. With 5 objects, 2 cells take 2 each and E is left out, 5 cells take 1 each, and 6 cells
// take none and stay empty arrays. Zero columns give no cells at all and must not lead to a
// division by zero.
TEST_F(ArrayReaders, CellsTakeEqualRunsOfTheObjects) {
    std::vector<NwObj*> objects;
    for (const char* name : {"A", "B", "C", "D", "E"})
        objects.push_back(object(root, name));
    struct Case {
        std::int32_t columns;
        std::int32_t rows;
        const char* text;
    } const cases[] = {
        {2, 1, "[[*.A, *.B], [*.C, *.D]]"},
        {1, 2, "[[*.A, *.B]][[*.C, *.D]]"},
        {5, 1, "[[*.A], [*.B], [*.C], [*.D], [*.E]]"},
        {3, 2, "[[], [], []][[], [], []]"},
        {0, 3, "[]"},
    };
    for (const Case& c : cases) {
        T cells;
        cells.setCellArrays(objects.data(), 5, c.columns, c.rows);
        EXPECT_EQ(text(cells), c.text) << c.columns << "x" << c.rows;
        // Each cell holds an array of its own, so the outer array is one of any. Its sizes are the
        // columns and rows asked for, and it is fixed even when it has no cells.
        EXPECT_EQ(cells.elementKind(), T::kindAny);
        EXPECT_FALSE(cells.openSize());
        EXPECT_EQ(cells.firstSize(), c.columns);
        EXPECT_EQ(cells.secondSize(), c.rows);
    }
}

} // namespace
