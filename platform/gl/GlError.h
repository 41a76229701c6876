// A failure of the window-system layer under OpenGL: what was attempted and, where EGL gave one,
// the name of EGL's error code.
#pragma once

#include "platform/gl/GlExport.h"

#include <stdexcept>
#include <string>

class KORVANT_GL_API GlError : public std::runtime_error {
public:
    explicit GlError(const std::string& message);

    // The error of the operation that EGL just refused, read from EGL's error state.
    static GlError fromEgl(const std::string& operation);
    // "EGL_BAD_MATCH" and the like; "EGL error 0x..." for a code EGL does not define.
    static std::string eglErrorName(int code);
};
