/*
 * Keeps one unowned pointer to the installed prompts, null until install sets it.
 */
#include "KorvantCore/methods/MethodPrompts.h"

namespace {

MethodPrompts* installedPrompts = nullptr;

} // namespace

MethodPrompts::~MethodPrompts() = default;

MethodPrompts* MethodPrompts::installed() {
    return installedPrompts;
}

void MethodPrompts::install(MethodPrompts* prompts) {
    installedPrompts = prompts;
}
