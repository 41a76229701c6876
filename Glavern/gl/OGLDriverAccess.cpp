/*
 * Forwards driver queries straight to OpenGL and the window system, so they answer for the context
 * current on the calling thread; one stateless object serves all callers.
 */
#include "Glavern/gl/OGLDriverAccess.h"

#include "platform/gl/GlContext.h"

#include <GL/gl.h>

const char* Jt::OGLDriverAccess::string(unsigned name) const {
    return reinterpret_cast<const char*>(glGetString(name));
}

void Jt::OGLDriverAccess::integer(unsigned name, int& value) const {
    glGetIntegerv(name, &value);
}

void* Jt::OGLDriverAccess::procAddress(const char* name) const {
    return GlContext::procAddress(name);
}

const Jt::OGLDriverAccess& Jt::OGLDriverAccess::current() {
    static const OGLDriverAccess driver;
    return driver;
}
