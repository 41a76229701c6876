// The property keys a translator asks to be kept: a list of texts, each once.
#pragma once

#include "platform/mshk/MshkRefCounted.h"
#include "platform/mshk/MshkString.h"

#include <vector>

class MSHK_API MshkPropertyFilter : public MshkRefCounted {
public:
    // 1 when the key is in the filter afterwards; 0 for an empty key.
    int addKey(const MshkString& key);
    int numKeys() const { return static_cast<int>(keys_.size()); }
    // Nonzero when the key was added.
    int hasKey(const MshkString& key) const;

private:
    friend class MshkEntityFactory;
    MshkPropertyFilter() = default;

    std::vector<MshkString> keys_;
};
