#include "KorvantCore/infoflow/NwStack.h"

#include "KorvantCore/lists/ListDataType.h"

XQHRuntimeClass NwStack::myXQHRuntimeClass = {&ListNode::myXQHRuntimeClass, 0, 0, "NwStack",
                                              sizeof(NwStack)};

const ClassFactory::Registration NwStack::factory = {
    "NwStack", "NwStack", [](int mode) -> NwObj* { return new NwStack(nullptr, mode); }};

const ListNode::Kind NwStack::kind = {"NwStack", ldtStack, 240, 430};
