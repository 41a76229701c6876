/*
 * Gives NwRandom its runtime class below ListNode, a factory that builds one without a template,
 * and a kind of type ldtList.
 */
#include "KorvantCore/infoflow/NwRandom.h"

#include "KorvantCore/lists/ListDataType.h"

XQHRuntimeClass NwRandom::myXQHRuntimeClass = {&ListNode::myXQHRuntimeClass, 0, 0, "NwRandom",
                                               sizeof(NwRandom)};

const ClassFactory::Registration NwRandom::factory = {
    "NwRandom", "NwRandom", [](int mode) -> NwObj* { return new NwRandom(nullptr, mode); }};

const ListNode::Kind NwRandom::kind = {"NwRandom", ldtList, 240, 430};
