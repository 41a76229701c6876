/*
 * Starts the core with the test classes, builds a fresh model under a root folder for a test, and
 * tears it down again. The helpers make an object and hand it to a location, so destroying the
 * root has to free the whole tree, and the live count taken in SetUp is compared at the end.
 * Scripts run either at once through evaluate(), or as queued calls that a test lists and then
 * answers.
 */
#include "tests/KorvantCore/objects/ObjectModelFixture.h"

#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/script/CallFrame.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/CoreRegistration.h"
#include "tests/KorvantCore/methods/DeclaredParameters.h"
#include "tests/KorvantCore/objects/NodeTestClasses.h"

XQHRuntimeClass TestObject::myXQHRuntimeClass = {&NwObj::myXQHRuntimeClass, 0, 0, "TestObject",
                                                 sizeof(TestObject)};
XQHRuntimeClass TestMethod::myXQHRuntimeClass = {&Method::myXQHRuntimeClass, 0, 0, "TestMethod",
                                                 sizeof(TestMethod)};
std::function<void(TestObject*)> TestObject::destroyed;

namespace UnbuiltMember {
enum Id : std::int32_t { glaze = 1, location = 2 };
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(glaze, "Glaze", english, dtReal).writable().notInThisVersion(),
    member(location, "Location", english, dtObject).notInThisVersion(),
    endOfRows(unbuiltMembers),
};
// clang-format on
} // namespace UnbuiltMember

constinit MemberTable unbuiltMembers("TestUnbuilt", UnbuiltMember::rows);

namespace {

// The test's own classes, behind the core's.
const ClassRegistration testRegistrations[] = {
    {.members = &unbuiltMembers},
    {.record = &TestObject::myXQHRuntimeClass},
    {.record = &TestMethod::myXQHRuntimeClass},
    {.record = &TestIcon::myXQHRuntimeClass},
    {.record = &TestNode::myXQHRuntimeClass, .classFactory = &TestNode::factory},
};

} // namespace

// SetUp calls this for each test, so the check keeps the classes from being registered a second
// time in the same process.
void startObjectModel() {
    if (!CoreRegistration::started())
        CoreRegistration::start(testRegistrations);
}

TestObject::~TestObject() {
    if (destroyed)
        destroyed(this);
}

bool TestObject::setName(const char* name, int mode) {
    std::string oldName = name_;
    // Sent while name_ still holds the old text, so anyone who calls getName() during the
    // notification gets the old name. The copy in oldName doesn't depend on name_.
    notifyRenamed(oldName.c_str(), name, mode);
    name_ = name;
    // The folder is told after the assignment, so childRenamed() finds the new name in place.
    if (NwObj* container = location(); container && container->isKindOf(NwObjFolder::Class()))
        static_cast<NwObjFolder*>(container)->childRenamed();
    return true;
}

TestMethod::TestMethod(const char* name, std::vector<std::uint8_t> parameters)
    : Method(nullptr, modeDerive), name_(name) {
    declareParameters(core(), parameters);
}

void ObjectModelTest::SetUp() {
    BoxesOff::SetUp();
    startObjectModel();
    // Counted before the root folder is made, so the root must be gone too when TearDown compares,
    // while objects that were alive earlier don't matter.
    liveAtStart = NwObj::liveCount();
    root = new NwObjFolder("Basis", false);
    NwObjFolder::setRootFolder(root);
}

void ObjectModelTest::TearDown() {
    Interpreter::discardPending();
    // The hook is static and outlives the test body. It is cleared before the tree is freed,
    // because a lambda set by a test may refer to locals that no longer exist.
    TestObject::destroyed = nullptr;
    // A test that destroys the root itself must set root to null, or it would be destroyed twice.
    if (root)
        root->destroyNow();
    EXPECT_EQ(NwObjFolder::rootFolder(), nullptr);
    EXPECT_EQ(NwObj::liveCount(), liveAtStart) << "objects left behind";
    BoxesOff::TearDown();
}

NwObjFolder* ObjectModelTest::folder(NwObj* location, const char* name) {
    auto* made = new NwObjFolder(name, false);
    location->adopt(made, false);
    return made;
}

TestObject* ObjectModelTest::object(NwObj* location, const char* name) {
    auto* made = new TestObject(name);
    location->adopt(made, false);
    return made;
}

TestMethod* ObjectModelTest::method(NwObj* location, const char* name,
                                    std::vector<std::uint8_t> parameters) {
    auto* made = new TestMethod(name, std::move(parameters));
    location->adopt(made, false);
    return made;
}

// The method made here stays in the location as a child named "evaluated", so a test that counts
// children should evaluate somewhere else.
ObjectModelTest::Answer ObjectModelTest::evaluate(const std::string& source, NwObj* location) {
    TestMethod* made = method(location ? location : root, "evaluated");
    made->core().setSource(source.c_str());
    Answer answer;
    TransientObject* result = Interpreter::executeSynchronously(made->core(), made);
    if (result) {
        char text[400];
        result->printOn(text, sizeof text);
        // Text and object are taken out before the result is recycled and must not be read from it
        // later.
        answer.text = text;
        answer.object = result->getObjectIfObject();
        TransientObject::recycle(result);
    } else {
        answer.error = Interpreter::lastSynchronousError();
    }
    return answer;
}

std::vector<std::string> ObjectModelTest::queuedCalls() const {
    std::vector<std::string> calls;
    for (std::size_t i = 0; i < Interpreter::pendingCount(); ++i) {
        CallFrame* frame = Interpreter::pendingAt(i);
        TolvaneObject* self = frame->self();
        std::string selfName =
            self && self->isKindOf(NwObj::Class()) ? static_cast<NwObj*>(self)->getName() : "?";
        calls.push_back(std::string(frame->method().owner().getName()) + "(" + selfName + ")");
    }
    return calls;
}

void ObjectModelTest::answerQueuedCalls(bool answer) {
    TransientObject result;
    result.setBoolean(answer);
    // Only the calls queued now: ending them may queue further calls.
    std::vector<CallFrame*> frames;
    for (std::size_t i = 0; i < Interpreter::pendingCount(); ++i)
        frames.push_back(Interpreter::pendingAt(i));
    for (CallFrame* frame : frames)
        Interpreter::finishCall(frame, result);
}
