// While a hold lives, what objects tell their observers waits, and goes out in the order told
// once the outermost hold ends: a change that spreads over several objects is whole before any
// observer hears of a part of it, and one that changes it again starts a change of its own after
// it instead of breaking into it.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>

class TolvaneObject;

class KORVANT_CORE_API NotificationHold {
public:
    NotificationHold();
    // What an observer throws as the held notifications go out reaches the holder.
    ~NotificationHold() noexcept(false);
    NotificationHold(const NotificationHold&) = delete;
    NotificationHold& operator=(const NotificationHold&) = delete;

    // Whether the subject's notification of the member is to wait: it is kept until then.
    static bool keeps(TolvaneObject& subject, std::int32_t memberId);

private:
    static void release();
};
