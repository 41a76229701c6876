/*
 * Describes the two-dimensional list to the runtime: a class derived from ListNode, a factory that
 * creates it without a template, and the table data type.
 */
#include "KorvantCore/infoflow/NwList2D.h"

#include "KorvantCore/lists/ListDataType.h"

XQHRuntimeClass NwList2D::myXQHRuntimeClass = {&ListNode::myXQHRuntimeClass, 0, 0, "NwList2D",
                                               sizeof(NwList2D)};

const ClassFactory::Registration NwList2D::factory = {
    "NwList2D", "NwList2D", [](int mode) -> NwObj* { return new NwList2D(nullptr, mode); }};

const ListNode::Kind NwList2D::kind = {"NwList2D", ldtTable, 550, 400};
