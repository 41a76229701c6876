/*
 * Keeps a plain pointer to the installed prompt, null until one is installed and never deleted
 * here.
 */
#include "KorvantCore/links/DorhavenActionPrompt.h"

namespace {

DorhavenActionPrompt*& installedPrompt() {
    static DorhavenActionPrompt* prompt = nullptr;
    return prompt;
}

} // namespace

void DorhavenActionPrompt::install(DorhavenActionPrompt* prompt) {
    installedPrompt() = prompt;
}

DorhavenActionPrompt* DorhavenActionPrompt::installed() {
    return installedPrompt();
}
