// Values read back as the objects, targets, lists and cell payloads they stand for.
#include "KorvantCore/lists/ErrorString.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListVar.h"
#include "KorvantCore/lists/List_1D.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/methods/Formula.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/PathVar.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace {

using T = TransientObject;

class ValueReferences : public ObjectModelTest {
protected:
    void SetUp() override {
        ObjectModelTest::SetUp();
        models = folder(root, "Models");
        station = object(models, "Station");
        run = method(models, "Run");
    }
    NwObjFolder* models = nullptr;
    TestObject* station = nullptr;
    TestMethod* run = nullptr;
};

TEST_F(ValueReferences, ByNameGivesTheObjectElseVoid) {
    struct Case {
        const char* path;
        bool found;
        NwObj* object;
    } const cases[] = {
        {"Station", true, station},
        {"self", true, station},
        {"Run", true, run},
        {"Missing", false, nullptr},
    };
    for (const Case& c : cases) {
        PathVar path;
        path.assignText(c.path);
        T value;
        value.setString("replaced");
        EXPECT_EQ(value.setByName(&path, models, station), c.found) << c.path;
        EXPECT_EQ(value.getKind(), c.found ? T::kindObject : T::kindVoid) << c.path;
        EXPECT_EQ(value.getObjectIfObject(), c.object) << c.path;
    }
    T value;
    EXPECT_FALSE(value.setByName(nullptr, models, nullptr));
    EXPECT_EQ(value.getKind(), T::kindVoid);
}

TEST_F(ValueReferences, ObjectsAndTargetsOfEachKind) {
    List_1D list(nullptr, List::copyMode, ldtList);
    struct Case {
        const char* what;
        std::function<void(T&)> set;
        NwObj* object;
        TolvaneObject* target;
    } const cases[] = {
        {"object", [&](T& v) { v.setObject(station); }, station, station},
        {"path", [&](T& v) { v.setObjectPath(station); }, station, station},
        {"path of names", [](T& v) { v.setPathFromText(".Models.Station"); }, station, station},
        {"text", [](T& v) { v.setString("Models.Station"); }, station, station},
        {"reference text", [](T& v) { v.setString("*.Models.Station"); }, station, station},
        {"text naming nothing", [](T& v) { v.setString("Nowhere"); }, nullptr, nullptr},
        {"list", [&](T& v) { v.setList(&list); }, nullptr, &list},
        {"integer", [](T& v) { v.setInteger(1); }, nullptr, nullptr},
        {"void", [](T& v) { v.setVoid(); }, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        T value;
        c.set(value);
        EXPECT_EQ(value.getObjectInContext(), c.object) << c.what;
        EXPECT_EQ(value.getTargetInContext(), c.target) << c.what;
    }
}

TEST_F(ValueReferences, ListsAndTablesBehindValues) {
    Table table(nullptr, List::copyMode);
    List_1D list(nullptr, List::copyMode, ldtList);
    List_1D unread(nullptr, List::copyMode, ldtList);
    std::unique_ptr<ListVar> variable(ListVar::withNewList(ldtTable, "V"));
    std::unique_ptr<ListVar> empty(new ListVar(ldtList, "E"));
    struct Case {
        const char* what;
        std::function<void(T&)> set;
        List* list;
        Table* table;
        bool listOrNull;
    } const cases[] = {
        {"table", [&](T& v) { v.setList(&table); }, &table, &table, true},
        {"list", [&](T& v) { v.setList(&list); }, &list, nullptr, true},
        {"list variable", [&](T& v) { v.setOwnedObject(T::kindListVar, variable.get(), false); },
         variable->list(), static_cast<Table*>(variable->list()), true},
        {"list variable without list",
         [&](T& v) { v.setOwnedObject(T::kindListVar, empty.get(), false); }, nullptr, nullptr,
         true},
        {"void", [](T& v) { v.setVoid(); }, nullptr, nullptr, true},
        {"object", [&](T& v) { v.setObject(station); }, nullptr, nullptr, false},
        {"text", [](T& v) { v.setString("Table"); }, nullptr, nullptr, false},
    };
    for (const Case& c : cases) {
        T value;
        c.set(value);
        EXPECT_EQ(value.getList(), c.list) << c.what;
        EXPECT_EQ(value.getTable(), c.table) << c.what;
        List* read = &unread; // shows whether the reader wrote it
        EXPECT_EQ(value.getListOrNull(read), c.listOrNull) << c.what;
        EXPECT_EQ(read, c.listOrNull ? c.list : &unread) << c.what;
    }
}

TEST_F(ValueReferences, TemporariesGiveUpWhatTheyOwnOthersGiveCopies) {
    for (std::uint8_t storage : {T::storageTemporary, T::storageVariable}) {
        bool handed = storage == T::storageTemporary;
        T path;
        path.setObjectPath(station);
        path.setStorage(storage);
        const PathVar* own = path.getPathVar();
        PathVar* taken = path.takePath();
        EXPECT_EQ(taken == own, handed);
        EXPECT_EQ(path.ownsValue(), !handed);
        EXPECT_EQ(taken->linkedObject(), station);
        PathVar::destroy(taken);

        T cell;
        cell.setOwnedObject(T::kindErrorCell, new ErrorString("12x", ErrorString::format), true);
        cell.setStorage(storage);
        const void* ownCell = cell.getPointer();
        std::unique_ptr<Object> object(cell.takeCellObject());
        EXPECT_EQ(object.get() == ownCell, handed);
        EXPECT_STREQ(static_cast<ErrorString*>(object.get())->text(),
                     static_cast<const ErrorString*>(ownCell)->text());

        T formula;
        formula.setOwnedObject(T::kindFormula, new Formula("1 + 2", T::kindInteger), true);
        formula.setStorage(storage);
        const void* ownFormula = formula.getPointer();
        std::unique_ptr<Object> formulaObject(formula.takeCellObject());
        EXPECT_EQ(formulaObject.get() == ownFormula, handed);
        EXPECT_STREQ(static_cast<Formula*>(formulaObject.get())->text(), "1 + 2");

        T variable;
        variable.setOwnedObject(T::kindListVar, ListVar::withNewList(ldtList, "V"), true);
        variable.setStorage(storage);
        const void* ownVariable = variable.getPointer();
        std::unique_ptr<ListVar> takenVariable(variable.takeListVar());
        EXPECT_EQ(takenVariable.get() == ownVariable, handed);
        EXPECT_EQ(takenVariable->list(), variable.getList());
        EXPECT_EQ(variable.ownsValue(), !handed);
    }
    T text;
    text.setString("a");
    EXPECT_EQ(text.takePath(), nullptr);
    EXPECT_EQ(text.takeCellObject(), nullptr);
    EXPECT_EQ(text.takeListVar(), nullptr);
}

TEST_F(ValueReferences, MethodValuesStoreTheirOwnerOrTheirPathName) {
    MethodCore held(*station, true);
    struct Case {
        const char* what;
        MethodCore* core;
        bool stored;
        std::optional<std::string> path;
    } const cases[] = {
        {"a method's core", &run->core(), true, "*.Models.Run"},
        {"a core an attribute holds", &held, true, ".Models.Station"},
        {"no core", nullptr, false, ".Kept"},
    };
    for (const Case& c : cases) {
        PathVar path;
        path.assignText(".Kept");
        T value;
        value.setMethod(c.core, nullptr);
        EXPECT_EQ(value.storeInPathVar(path), c.stored) << c.what;
        EXPECT_EQ(path.getPath(), c.path) << c.what;
    }
}

} // namespace
