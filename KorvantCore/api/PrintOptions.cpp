#include "KorvantCore/api/PrintOptions.h"

namespace {

bool recursivePrint = false;

} // namespace

bool PrintOptions::recursive() {
    return recursivePrint;
}

void PrintOptions::setRecursive(bool on) {
    recursivePrint = on;
}
