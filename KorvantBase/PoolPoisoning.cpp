/*
 * Ends the program on a second give-back, printing the message and the stack before the abort;
 * empty without AddressSanitizer.
 */
#include "KorvantBase/PoolPoisoning.h"

#ifdef KORVANT_POOL_POISONING

#include <cstdio>
#include <cstdlib>

namespace BaseDLL {

void reportPooledTwice(const void* record, const char* poolName) {
    std::fprintf(stderr, "ERROR: record %p given back to the %s twice: it is pooled already\n",
                 record, poolName);
    __sanitizer_print_stack_trace();
    std::abort();
}

} // namespace BaseDLL

#endif
