// What configuring a render context reads of the OpenGL driver: its strings, its limits and its
// entry points by name through the window system's procedure lookup. current() is the driver of
// the context current on this thread.
#pragma once

#include "Glavern/GlavernExport.h"

namespace Jt {

class GLAVERN_API OGLDriverAccess {
public:
    virtual ~OGLDriverAccess() = default;

    // glGetString; null when the driver has no such string.
    virtual const char* string(unsigned name) const;
    // glGetIntegerv into value, which keeps what it held where the driver writes nothing.
    virtual void integer(unsigned name, int& value) const;
    virtual void* procAddress(const char* name) const;

    static const OGLDriverAccess& current();
};

} // namespace Jt
