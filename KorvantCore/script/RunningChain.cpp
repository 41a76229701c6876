/*
 * Follows caller links from the interpreter's current frame to the outermost one, then callee
 * links back down to see whether a frame still uses an object being deleted.
 */
#include "KorvantCore/script/RunningChain.h"

#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/script/CallFrame.h"
#include "KorvantCore/script/Interpreter.h"

CallFrame* RunningChain::head() {
    CallFrame* frame = Interpreter::currentFrame();
    while (frame && frame->caller())
        frame = frame->caller();
    return frame;
}

bool RunningChain::keepDeletedObject(TolvaneObject& object) {
    CallFrame* root = head();
    for (CallFrame* frame = root; frame; frame = frame->callee()) {
        if (frame->self() == &object || frame->trigger() == &object ||
            &frame->method().owner() == &object) {
            // The root frame holds the list, and addOnce keeps a repeated delete from entering the
            // object twice.
            root->pendingDeletion().addOnce(object);
            return true;
        }
    }
    return false;
}
