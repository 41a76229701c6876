// What a caller hangs on a hierarchy node for its own later use: the node keeps a counted
// reference. Callers derive their records from it.
#pragma once

#include "platform/mshk/MshkRefCounted.h"

class MSHK_API MshkClientData : public MshkRefCounted {
public:
    MshkClientData() = default;

protected:
    ~MshkClientData() override;
};
