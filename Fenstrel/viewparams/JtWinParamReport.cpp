/*
 * Forwards a refusal to the toolkit's error state under one fixed class text.
 */
#include "Fenstrel/viewparams/JtWinParamReport.h"

#include "platform/jt/JtErrorState.h"

void JtWinParamReport::report(const char* function, const char* message, std::int32_t code) {
    JtErrorState::throwStdError("JtWinViewParam", function, message, code);
}
