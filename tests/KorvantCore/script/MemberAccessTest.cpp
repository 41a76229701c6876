// Assigning values to members that hold a method path.
#include "KorvantCore/script/MemberAccess.h"

#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/PathVar.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

namespace {

using T = TransientObject;

// Assigns values of several kinds to a member that holds a method path and checks the path, the
// error number and who owns the path afterwards. The model offers a method, an object that is no
// method and a shared path standing for one inherited from an origin. The shared path belongs to
// the fixture, so an assignment must leave it alone and give the member a path of its own.
class MethodPathMember : public ObjectModelTest {
protected:
    void SetUp() override {
        ObjectModelTest::SetUp();
        run = method(root, "Run");
        station = object(root, "Station");
        shared.assignText(".Shared");
    }
    TestMethod* run = nullptr;
    TestObject* station = nullptr;
    PathVar shared; // a path the member borrows from its origin
};

TEST_F(MethodPathMember, TextsMethodsAndVoidAreStoredOthersRefused) {
    // The member's state before the assignment: no path object, the fixture's shared one without
    // owning it, or a newly created one that it owns.
    enum Holding { none, borrowed, own };
    struct Case {
        const char* what;
        std::function<void(T&)> value;
        Holding holding;
        std::optional<std::string> path; // nullopt: the member holds no path
        std::uint32_t error;
    } const cases[] = {
        {"text into none", [](T& v) { v.setString(".Annex.Winch"); }, none, ".Annex.Winch", 0},
        {"text into a borrowed path", [](T& v) { v.setString("Winch"); }, borrowed, "Winch", 0},
        {"text into its own path", [](T& v) { v.setString("Winch"); }, own, "Winch", 0},
        {"method object", [this](T& v) { v.setObject(run); }, borrowed, "*.Run", 0},
        {"method value", [this](T& v) { v.setMethod(&run->core(), nullptr); }, none, "*.Run", 0},
        {"empty text", [](T& v) { v.setString(""); }, own, std::nullopt, 0},
        {"void", [](T& v) { v.setVoid(); }, borrowed, std::nullopt, 0},
        {"other object", [this](T& v) { v.setObject(station); }, borrowed, ".Shared", 8048},
        {"integer", [](T& v) { v.setInteger(3); }, own, ".Own", 8048},
        {"integer into none", [](T& v) { v.setInteger(3); }, none, std::nullopt, 8048},
    };
    for (const Case& c : cases) {
        PathVar* holder = c.holding == none       ? nullptr
                          : c.holding == borrowed ? &shared
                                                  : PathVar::create();
        if (c.holding == own)
            holder->assignText(".Own");
        bool owns = c.holding == own;
        T assigned;
        c.value(assigned);
        T result;
        MemberAccess request;
        request.mode = MemberAccess::assignment;
        request.assigned = &assigned;
        request.result = &result;
        // Both the pointer and the ownership flag are updated by the call. A borrowed path is
        // given up even when the value is refused: assigning the station reports 8048, yet the
        // member ends with its own copy of ".Shared".
        MemberAccess::assignPath(request, holder, owns);

        EXPECT_EQ(holder ? holder->getPath() : std::nullopt, c.path) << c.what;
        EXPECT_EQ(result.getErrorNumber(), c.error) << c.what;
        EXPECT_EQ(shared.getPath(), std::optional<std::string>(".Shared"))
            << c.what << ": the borrowed path stays as it was";
        EXPECT_NE(holder, &shared) << c.what << ": the member has its own path or none";
        EXPECT_EQ(owns, holder != nullptr) << c.what;
        // An owned path was created here or by the assignment, and either way the test has to
        // destroy it.
        if (owns)
            PathVar::destroy(holder);
    }
}

} // namespace
