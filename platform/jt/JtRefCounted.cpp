#include "platform/jt/JtRefCounted.h"

JtRefCounted::~JtRefCounted() = default;

void JtRefCounted::unref() const {
    // The last holder must see every write the others made before it deletes.
    if (useCount_.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete this;
}
