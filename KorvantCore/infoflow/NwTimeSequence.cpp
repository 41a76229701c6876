#include "KorvantCore/infoflow/NwTimeSequence.h"

#include "KorvantCore/infoflow/ActiveTimeSequence.h"
#include "KorvantCore/lists/ListDataType.h"

XQHRuntimeClass NwTimeSequence::myXQHRuntimeClass = {&ListNode::myXQHRuntimeClass, 0, 0,
                                                     "NwTimeSequence", sizeof(NwTimeSequence)};

const ClassFactory::Registration NwTimeSequence::factory = {
    "NwTimeSequence", "NwTimeSequence",
    [](int mode) -> NwObj* { return new NwTimeSequence(nullptr, mode); }};

const ListNode::Kind NwTimeSequence::kind = {
    "NwTimeSequence", ldtSequence, 400, 430, []() -> std::unique_ptr<List> {
        return std::make_unique<ActiveTimeSequence>(nullptr, List::copyMode);
    }};

ActiveTimeSequence* NwTimeSequence::recorder() const {
    List* held = list();
    return held && held->isKindOf(ActiveTimeSequence::Class())
               ? static_cast<ActiveTimeSequence*>(held)
               : nullptr;
}

bool NwTimeSequence::handleMenuCommand(std::int32_t command) {
    ActiveTimeSequence* sequence = recorder();
    if (!sequence || (command != enableCommand && command != disableCommand))
        return ListNode::handleMenuCommand(command);
    sequence->applySettings(command == enableCommand);
    return true;
}
