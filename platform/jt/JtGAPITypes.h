// The toolkit's words for the graphics API under a render context: GL versions as whole numbers
// (major × 100 + minor × 10), the tags of the optional GL and window-system features a context
// records, and the process's choice of index-buffer format.
#pragma once

namespace Jt {

enum GAPIVersionTag : unsigned {
    GAPI_VER_UNDEFINED = 0,
    GAPI_VER_OPENGL_MIN = 110,
    GAPI_VER_OPENGL_MAX = 450,
};

enum OpenGLExtTag : unsigned {
    OGLEXT_GL_NV_FENCE = 0,
    OGLEXT_GL_ARB_DEBUG_OUTPUT = 1,
    OGLEXT_WGL_EXTENSIONS_STRING = 3,
    OGLEXT_WGL_ARB_PIXEL_FORMAT = 4,
    OGLEXT_WGL_MULTISAMPLE = 5,
    OGLEXT_WGL_ARB_PBUFFER = 6,
    OGLEXT_WGL_NV_SWAP_GROUP = 7,
    OGLEXT_WGL_I3D_GENLOCK = 8,
    OGLEXT_WGL_ARB_CREATE_CONTEXT = 10,
    OGLEXT_WGL_ARB_CREATE_CONTEXT_PROFILE = 11,
    OGLEXT_COMMAND_STREAM = 13,
    OGLEXT_WGL_NV_GPU_AFFINITY = 14,
    OGLEXT_WGL_AMD_GPU_ASSOCIATION = 15,
    OGLEXT_LAST_EXT = 16,
};

enum VBOIndexFormat : unsigned {
    VBO_INDEX_FORMAT_UNDECIDED = 0,
    VBO_INDEX_FORMAT_PLAIN = 1,
    VBO_INDEX_FORMAT_PRIMITIVE_RESTART = 2,
};

// The stages of a shader handle.
enum ShaderType : unsigned {
    VtxShader = 0,
    FragShader = 1,
    GeomShader = 2,
};

} // namespace Jt
