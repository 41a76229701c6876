// Performs the members of a method for its core, whether a `Method` object or a user-defined
// attribute of type method holds it: scheduled and nested calls, the cancelling of scheduled
// calls, the argument check and the program text.
#pragma once

#include <cstdint>

class MethodCore;
struct MemberAccess;

class MethodMemberAccess {
public:
    // The member of the id, its arguments checked against its row. Errors go into the result.
    static void perform(MethodCore& core, std::int32_t id, MemberAccess& request);

    static constexpr std::uint32_t encryptedMessage = 8034;
    static constexpr std::uint32_t byReferenceScheduledMessage = 8556;
    static constexpr std::uint32_t cannotReadMessage = 8291;
    static constexpr std::uint32_t incompatibleArgumentMessage = 9211;
    static constexpr std::uint32_t noRunningMethodMessage = 9221;
    static constexpr std::uint32_t objectsExpectedMessage = 8973;
};
