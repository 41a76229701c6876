// The root of the toolkit interface's objects: they live while someone holds a reference. An
// entity shares the count of the scene object it shows (so that a node added to a parent
// lives on with the parent); the other objects keep a count of their own.
#pragma once

#include "platform/mshk/MshkExport.h"

#include <atomic>
#include <cstdint>

class MSHK_API MshkRefCounted {
public:
    MshkRefCounted(const MshkRefCounted&) = delete;
    MshkRefCounted& operator=(const MshkRefCounted&) = delete;

    virtual void ref() const;
    // Deletes the object when this was its last holder.
    virtual void unref() const;
    virtual std::int32_t useCount() const;

    // How many objects with a count of their own exist in the process.
    static std::int64_t liveObjects();

protected:
    MshkRefCounted();
    virtual ~MshkRefCounted();

private:
    mutable std::atomic<std::int32_t> count_{0};
};
