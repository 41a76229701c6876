/*
 * Ties NwQueue to ListNode as its parent runtime class, registers a factory that builds one
 * without a template, and describes it as an ldtQueue kind.
 */
#include "KorvantCore/infoflow/NwQueue.h"

#include "KorvantCore/lists/ListDataType.h"

XQHRuntimeClass NwQueue::myXQHRuntimeClass = {&ListNode::myXQHRuntimeClass, 0, 0, "NwQueue",
                                              sizeof(NwQueue)};

const ClassFactory::Registration NwQueue::factory = {
    "NwQueue", "NwQueue", [](int mode) -> NwObj* { return new NwQueue(nullptr, mode); }};

const ListNode::Kind NwQueue::kind = {"NwQueue", ldtQueue, 240, 430};
