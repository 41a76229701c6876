/*
 * Checks how a TransientObject holds objects and paths, and how values pass into and out of a
 * PathVar. The fixture builds a small tree, .Models.Frame with Station and Run inside, and the
 * tests resolve paths against it. Most tests go through a table of cases, each with a function
 * that sets up the value and the result expected from it. The first three tests cover direct
 * objects, owned paths and the resolving of a path into an object; the last two cover storing a
 * value into an existing path and making a new path from a value.
 */
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/PathVar.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

namespace {

class ObjectValueTest : public ObjectModelTest {
protected:
    // The base class must be set up first, since the folders are created below its root.
    void SetUp() override {
        ObjectModelTest::SetUp();
        models = folder(root, "Models");
        frame = folder(models, "Frame");
        station = object(frame, "Station");
        run = method(frame, "Run");
    }

    NwObjFolder* models = nullptr;
    NwObjFolder* frame = nullptr;
    TestObject* station = nullptr;
    TestMethod* run = nullptr;
};

TEST_F(ObjectValueTest, ObjectValuesHoldTheObjectAndNullGivesVoid) {
    TransientObject value;
    // The value holds a string first, so setObject has to replace content of another kind and not
    // just fill an empty value.
    value.setString("replaced");
    value.setObject(station);
    EXPECT_EQ(value.getKind(), TransientObject::kindObject);
    EXPECT_FALSE(value.ownsValue());
    EXPECT_EQ(value.getObjectIfObject(), station);
    EXPECT_EQ(value.getPathVar(), nullptr);

    value.setObject(nullptr);
    EXPECT_EQ(value.getKind(), TransientObject::kindVoid);
    EXPECT_EQ(value.getObjectIfObject(), nullptr);
}

TEST_F(ObjectValueTest, PathValuesAreOwnedAndFollowTheirObject) {
    struct Case {
        const char* name;
        std::function<void(TransientObject&)> set;
        std::optional<std::string> printed;
        NwObj* named; // without context, after the station was renamed
    };
    // The station is renamed from Station to Quay after the value is set. Links follow it: the
    // null-safe setter and a text starting with "*" both print "*.Models.Frame.Quay". Plain path
    // text stays as written, so ".Models.Frame.Station" then names nothing. Null and empty input
    // still give a path value, but one without text.
    const Case cases[] = {
        {"link", [this](TransientObject& v) { v.setObjectPath(station); }, "*.Models.Frame.Quay",
         station},
        {"null link", [](TransientObject& v) { v.setObjectPath(nullptr); }, std::nullopt, nullptr},
        {"path text", [](TransientObject& v) { v.setPathFromText(".Models.Frame.Station"); },
         ".Models.Frame.Station", nullptr},
        {"reference text", [](TransientObject& v) { v.setPathFromText("*.Models.Frame.Station"); },
         "*.Models.Frame.Quay", station},
        {"empty text", [](TransientObject& v) { v.setPathFromText(""); }, std::nullopt, nullptr},
        {"null text", [](TransientObject& v) { v.setPathFromText(nullptr); }, std::nullopt,
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round renames the station at its end, so the old name has to be restored before the
        // next case refers to it.
        station->setName("Station", 0);
        TransientObject* value = TransientObject::allocate();
        value->setString("replaced");
        c.set(*value);
        // Must come after the value is set, because the difference between a link and plain text
        // shows only when the object changes its name afterwards.
        station->setName("Quay", 0);
        EXPECT_EQ(value->getKind(), TransientObject::kindPathVar);
        EXPECT_TRUE(value->ownsValue());
        ASSERT_NE(value->getPathVar(), nullptr);
        EXPECT_EQ(value->getPathVar()->getPath(), c.printed);
        EXPECT_EQ(value->getObjectIfObject(), c.named);
        // The pooled path goes with the value; the leak check of the sanitizer sees the rest.
        TransientObject::recycle(value);
    }
}

TEST_F(ObjectValueTest, APathResolvesRelativeToItsContext) {
    PathVar relative;
    relative.assignText("Frame.Station");
    PathVar absolute;
    absolute.assignText(".Models.Frame.Run");
    PathVar missing;
    missing.assignText("Frame.Nowhere");
    struct Case {
        const char* name;
        const PathVar* path;
        NwObj* context;
        NwObj* expected;
    };
    // "Frame.Station" is looked up from the context: from Models it leads to the station, from
    // Frame it fails, as Frame holds no further Frame. A leading dot starts at the root, so the
    // station serves as context there without effect. A null path gives void, like a path that
    // names nothing.
    const Case cases[] = {
        {"relative", &relative, models, station},
        {"relative, wrong context", &relative, frame, nullptr},
        {"absolute", &absolute, station, run},
        {"names nothing", &missing, models, nullptr},
        {"no path", nullptr, models, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TransientObject value;
        value.setString("replaced");
        value.setObjectFromPath(c.path, c.context);
        EXPECT_EQ(value.getKind(),
                  c.expected ? TransientObject::kindObject : TransientObject::kindVoid);
        EXPECT_EQ(value.getObjectIfObject(), c.expected);
    }
}

TEST_F(ObjectValueTest, StoringIntoAPathTakesTextsMethodsAndVoidOnly) {
    struct Case {
        const char* name;
        std::function<void(TransientObject&)> set;
        bool stored;
        std::optional<std::string> printed;
    };
    // An object is stored when it is a method, and then as a link. A path value is refused even
    // though it names the method. The refused cases expect "Old", the text put in beforehand: a
    // refusal must leave the path unchanged.
    const Case cases[] = {
        {"path text", [](TransientObject& v) { v.setString("~.Run"); }, true, "~.Run"},
        {"reference text", [](TransientObject& v) { v.setString("*.Models.Frame"); }, true,
         "*.Models.Frame"},
        {"empty text", [](TransientObject& v) { v.setString(""); }, true, std::nullopt},
        {"method", [this](TransientObject& v) { v.setObject(run); }, true, "*.Models.Frame.Run"},
        {"void", [](TransientObject& v) { v.setVoid(); }, true, std::nullopt},
        {"other object", [this](TransientObject& v) { v.setObject(station); }, false, "Old"},
        {"integer", [](TransientObject& v) { v.setInteger(3); }, false, "Old"},
        {"path value", [this](TransientObject& v) { v.setObjectPath(run); }, false, "Old"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PathVar path;
        path.assignText("Old");
        TransientObject value;
        c.set(value);
        EXPECT_EQ(value.storeInPathVar(path), c.stored);
        EXPECT_EQ(path.getPath(), c.printed);
    }
}

TEST_F(ObjectValueTest, PathValuesAreMadeFromMethodLanguageValues) {
    struct Case {
        const char* name;
        std::function<void(TransientObject&)> set;
        PathVar::Kind kind;
        std::optional<std::string> printed;
    };
    // A string is taken by its form: with "*" it becomes a link, otherwise it stays path text,
    // even without a context to resolve it. A path value is resolved instead, so ".Models.Frame"
    // becomes a link to the folder and ".Models.X", which names nothing, becomes void. Other
    // values, such as an integer, give void as well.
    const Case cases[] = {
        {"path text", [](TransientObject& v) { v.setString("Frame.Station"); }, PathVar::kindPath,
         "Frame.Station"},
        {"reference text", [](TransientObject& v) { v.setString("*.Models.Frame.Station"); },
         PathVar::kindLink, "*.Models.Frame.Station"},
        {"object", [this](TransientObject& v) { v.setObject(station); }, PathVar::kindLink,
         "*.Models.Frame.Station"},
        {"path value", [](TransientObject& v) { v.setPathFromText(".Models.Frame"); },
         PathVar::kindLink, "*.Models.Frame"},
        {"path naming nothing", [](TransientObject& v) { v.setPathFromText(".Models.X"); },
         PathVar::kindVoid, std::nullopt},
        {"integer", [](TransientObject& v) { v.setInteger(1); }, PathVar::kindVoid, std::nullopt},
        {"void", [](TransientObject& v) { v.setVoid(); }, PathVar::kindVoid, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TransientObject value;
        c.set(value);
        PathVar made = PathVar::fromValue(value);
        EXPECT_EQ(made.kind(), c.kind);
        EXPECT_EQ(made.getPath(), c.printed);

        // Assigning to a path already in use must give the same as making a new one. The old text
        // would show up here if a case, such as the integer, left it in place.
        PathVar assigned;
        assigned.assignText("Old.Content");
        assigned.assignValue(value);
        EXPECT_EQ(assigned, made);
    }
}

} // namespace
