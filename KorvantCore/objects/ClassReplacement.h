// One class taking the place of another, as when a newer version of a library comes in: the
// objects derived from the old class derive from the new one from now on, and inside frames
// the objects derived from the old class's contents derive from the new class's contents of the
// same name and class (connectors: of the same ends). A frame class is merged: objects new in
// it are handed to the frames derived from it, under names free there, and the inherited
// contents it lacks go, as the merge report tells. The caller deletes the old class afterwards.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>

class NwObj;
class TransientObject;

class KORVANT_CORE_API ClassReplacement {
public:
    // Only a class of the same kind can take over the objects derived from another.
    static bool canReplace(const NwObj& replacement, const NwObj& old);
    // Interfaces, connectors and event controllers are replaced only by, and replace only,
    // objects of their own kind: the message number saying so, 0 when the kinds allow it.
    static std::uint32_t kindRefusal(const NwObj& replacement, const NwObj& old);
    static void takeOver(NwObj& replacement, NwObj& old);
    // For a class of another kind: every object derived from the old class is made anew from
    // the replacement in its place, under its name and, when it had its own, at its position;
    // with `copyValues` the new object takes the values of the members both kinds have. The
    // old objects stay derived from the old class, which takes them along when it goes.
    static void recreateDerivatives(NwObj& replacement, NwObj& old, bool copyValues);
    // The derived object made anew from the new origin in its place, and what derives from it
    // from the new object; null when the new origin makes no copy.
    static NwObj* replaceDerived(NwObj& newOrigin, NwObj& derived, bool copyValues);
    // The instance made anew from the class in its place, the old one destroyed; with
    // `copyValues` the new one takes the values of the members both kinds have. False, with the
    // reason in the result, when the class may not take the instance's place: it is the
    // instance or holds it, a class for an instance its location refuses, a moving unit on
    // either side, a kind that only its own kind may replace, or a busy instance.
    static bool replaceInstance(NwObj& objectClass, NwObj& instance, TransientObject& result,
                                bool copyValues);
};
