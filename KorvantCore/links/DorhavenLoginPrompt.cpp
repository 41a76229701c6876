/*
 * Holds one pointer for the whole process, null until install sets it; the prompt is not deleted
 * here.
 */
#include "KorvantCore/links/DorhavenLoginPrompt.h"

namespace {

DorhavenLoginPrompt*& current() {
    static DorhavenLoginPrompt* prompt = nullptr;
    return prompt;
}

} // namespace

void DorhavenLoginPrompt::install(DorhavenLoginPrompt* prompt) {
    current() = prompt;
}

DorhavenLoginPrompt* DorhavenLoginPrompt::installed() {
    return current();
}
