// Test support for the object model: the core started once per process with the test's own
// classes, named objects and method objects (the classes that give names are built on top of
// the object model, so the tests bring their own), and a fixture that makes a fresh root folder
// for each test and checks that every object it made is freed again.
#pragma once

#include "KorvantCore/methods/Method.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/registry/MemberTable.h"
#include "tests/KorvantCore/util/BoxesOff.h"

#include <functional>
#include <string>
#include <vector>

void startObjectModel();

// A table of members this version does not have, registered with the test's classes: "Glaze"
// is a member of no other table, "Location" is also every object's own.
extern MemberTable unbuiltMembers;

// A model object with a name of its own.
class TestObject : public NwObj {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    // Told of every test object before it is freed.
    static std::function<void(TestObject*)> destroyed;

    explicit TestObject(const char* name) : NwObj(nullptr, modeDerive), name_(name) {}
    TestObject(TestObject* templateObject, int mode)
        : NwObj(templateObject, mode), name_(templateObject->name_) {}
    ~TestObject() override;

    const XQHRuntimeClass* getClass() const override { return &myXQHRuntimeClass; }
    NwObj* cloneObject(int mode) override { return new TestObject(this, mode); }
    const char* getName() const override { return name_.c_str(); }
    bool hasOwnName() const override { return true; }
    bool setName(const char* name, int mode) override;

private:
    std::string name_;
};

// A method object with a name, whose declaration the test chooses.
class TestMethod : public Method {
public:
    static XQHRuntimeClass myXQHRuntimeClass;

    explicit TestMethod(const char* name, std::vector<std::uint8_t> parameters = {});

    const XQHRuntimeClass* getClass() const override { return &myXQHRuntimeClass; }
    const char* getName() const override { return name_.c_str(); }
    bool hasOwnName() const override { return true; }

private:
    std::string name_;
};

class ObjectModelTest : public BoxesOff {
protected:
    void SetUp() override;
    // Drops the queued calls, frees the model and checks that no object is left.
    void TearDown() override;

    // A folder adopted by the location.
    NwObjFolder* folder(NwObj* location, const char* name);
    TestObject* object(NwObj* location, const char* name);
    TestMethod* method(NwObj* location, const char* name,
                       std::vector<std::uint8_t> parameters = {});
    // What a method of the text answers when run at once in the location (the root folder
    // without one): its result as printed and the object it names, or its error text.
    struct Answer {
        std::string text;
        std::string error;
        NwObj* object = nullptr;
    };
    Answer evaluate(const std::string& source, NwObj* location = nullptr);
    // The queued calls of methods, in queue order, as "method name(self name)".
    std::vector<std::string> queuedCalls() const;
    // Ends the calls queued now with the boolean answer.
    void answerQueuedCalls(bool answer);

    NwObjFolder* root = nullptr;
    std::int64_t liveAtStart = 0;
};
