// The files of the swept-volume simplifier's classes: a data stream over a file byte stream,
// opened and locked for the work and unlocked and closed again on every way out, with the
// exceptions of opening and closing reported as the class's errors.
#pragma once

#include "platform/jt/JtDataStream.h"

#include <functional>

namespace Jt {

// Reports the exception being handled as the class's error of the function.
void reportCaughtAs(const char* className, const char* function);

bool withFileStream(const char* className, const char* fileName, bool forReading,
                    const char* function, const std::function<bool(JtDataStream&)>& work);

} // namespace Jt
