/*
 * Builds exceptions whose message joins the attempted operation with the name of EGL's error code,
 * looked up in a fixed table.
 */
#include "platform/gl/GlError.h"

#include <EGL/egl.h>
#include <array>
#include <cstdio>
#include <utility>

namespace {

constexpr std::array<std::pair<EGLint, const char*>, 15> errorNames{{
    {EGL_SUCCESS, "EGL_SUCCESS"},
    {EGL_NOT_INITIALIZED, "EGL_NOT_INITIALIZED"},
    {EGL_BAD_ACCESS, "EGL_BAD_ACCESS"},
    {EGL_BAD_ALLOC, "EGL_BAD_ALLOC"},
    {EGL_BAD_ATTRIBUTE, "EGL_BAD_ATTRIBUTE"},
    {EGL_BAD_CONFIG, "EGL_BAD_CONFIG"},
    {EGL_BAD_CONTEXT, "EGL_BAD_CONTEXT"},
    {EGL_BAD_CURRENT_SURFACE, "EGL_BAD_CURRENT_SURFACE"},
    {EGL_BAD_DISPLAY, "EGL_BAD_DISPLAY"},
    {EGL_BAD_MATCH, "EGL_BAD_MATCH"},
    {EGL_BAD_NATIVE_PIXMAP, "EGL_BAD_NATIVE_PIXMAP"},
    {EGL_BAD_NATIVE_WINDOW, "EGL_BAD_NATIVE_WINDOW"},
    {EGL_BAD_PARAMETER, "EGL_BAD_PARAMETER"},
    {EGL_BAD_SURFACE, "EGL_BAD_SURFACE"},
    {EGL_CONTEXT_LOST, "EGL_CONTEXT_LOST"},
}};

} // namespace

GlError::GlError(const std::string& message) : std::runtime_error(message) {}

GlError GlError::fromEgl(const std::string& operation) {
    // eglGetError returns the calling thread's last error and resets it to EGL_SUCCESS. This must
    // therefore run on the failing thread, before another EGL call, and once for each failure.
    return GlError(operation + " failed: " + eglErrorName(eglGetError()));
}

std::string GlError::eglErrorName(int code) {
    for (const auto& [value, name] : errorNames)
        if (value == code)
            return name;
    // The prefix takes 12 characters and an unsigned value at most 8 hexadecimal digits, so 21
    // bytes with the terminator are enough.
    char text[32];
    std::snprintf(text, sizeof text, "EGL error 0x%04X", static_cast<unsigned>(code));
    return text;
}
