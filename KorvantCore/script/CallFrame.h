// One queued or running call of a method: the method's core, the object that is `self` in it,
// the trigger object (the method language's current object), the arguments, and the error that
// stops it. A call made while an object is being deleted also holds the object whose deletion
// started: that object stays busy until the call has ended.
#pragma once

#include "KorvantBase/FastNewDelete.h"
#include "KorvantCore/KorvantCoreExport.h"

#include <string>
#include <vector>

class MethodCore;
class ObjLink;
class TolvaneObject;
class TransientObject;

class KORVANT_CORE_API CallFrame : public BaseDLL::FastNewDelete {
public:
    // Where the interpreter puts a call in its queue.
    enum class Form {
        ordinary, // behind the queued calls
        first,    // ahead of the queued calls
        deletion, // behind the queued deletion calls, ahead of the others
    };

    static constexpr std::uint32_t controlErrorMessage = 8450;

    // Takes over the arguments (pooled values). A deletion call links the deletion root and
    // raises its busy count. The method counts the frame among its activations while it lives.
    CallFrame(MethodCore& method, TolvaneObject* self, TolvaneObject* trigger, Form form,
              std::vector<TransientObject*> arguments, TolvaneObject* deletionRoot);
    CallFrame(const CallFrame&) = delete;
    CallFrame& operator=(const CallFrame&) = delete;
    // Releases the links and the arguments.
    ~CallFrame();

    MethodCore& method() const { return *method_; }
    // Null once the object is gone.
    TolvaneObject* self() const;
    TolvaneObject* trigger() const;
    TolvaneObject* deletionRoot() const;
    Form form() const { return form_; }
    const std::vector<TransientObject*>& arguments() const { return arguments_; }

    bool failed() const { return failed_; }
    const std::string& errorText() const { return errorText_; }
    // Marks the call as failed with its error; the interpreter stops it.
    void fail(const char* text);

    // Reports the call's error as the failure of a control: "Error in %: %" with the control's
    // name. Answers the report's result (true when the user chose to stop).
    bool reportControlError(int controlIndex) const;

private:
    MethodCore* method_;
    ObjLink* self_;
    ObjLink* trigger_;
    ObjLink* deletionRoot_;
    Form form_;
    std::vector<TransientObject*> arguments_;
    bool failed_ = false;
    std::string errorText_;
};
