// A render context's tables of OpenGL entry points, one class per GL version group and per
// extension the context looks for, with the GL and shading-language versions it uses and what it
// knows of the driver's vendor. configure() fills them once the context's GL context is current;
// every other piece of the render context calls GL through them.
//
// The members carry the entry points' own names, so calls read as GL calls. The debug-output
// entry points are in the 4.3 group and in the GL_ARB_debug_output group alike: name the group
// (OGLFcnPtrs_GL_ARB_Debug_Output::glDebugMessageCallbackARB) to call one of them.
#pragma once

#include "Glavern/GlavernExport.h"
#include "Glavern/gl/OGLEntryPoints.h"
#include "platform/jt/JtGAPITypes.h"

// The types of the entry points come from their declarations, which GL_GLEXT_PROTOTYPES (set for
// Glavern and whatever links it) makes the headers give.
#include <GL/gl.h>
#include <GL/glext.h>
#include <cstddef>
#include <optional>
#include <string>

namespace Jt {

class OGLDriverAccess;
class VBOIndexFormatSlot;

#define JT_OGL_ENTRY_POINT(name) decltype(&::name) name = nullptr;
#define JT_OGL_COUNTED(name) +1
#define JT_OGL_GROUP(Group, LIST)                                                                  \
    struct Group {                                                                                 \
        LIST(JT_OGL_ENTRY_POINT)                                                                   \
        static constexpr std::size_t count = 0 LIST(JT_OGL_COUNTED);                               \
    };

JT_OGL_GROUP(OGLFcnPtrs11, JT_OGL_ENTRY_POINTS_11)
JT_OGL_GROUP(OGLFcnPtrs12, JT_OGL_ENTRY_POINTS_12)
JT_OGL_GROUP(OGLFcnPtrs13, JT_OGL_ENTRY_POINTS_13)
JT_OGL_GROUP(OGLFcnPtrs14, JT_OGL_ENTRY_POINTS_14)
JT_OGL_GROUP(OGLFcnPtrs15, JT_OGL_ENTRY_POINTS_15)
JT_OGL_GROUP(OGLFcnPtrs20, JT_OGL_ENTRY_POINTS_20)
JT_OGL_GROUP(OGLFcnPtrs21, JT_OGL_ENTRY_POINTS_21)
JT_OGL_GROUP(OGLFcnPtrs30, JT_OGL_ENTRY_POINTS_30)
JT_OGL_GROUP(OGLFcnPtrs31, JT_OGL_ENTRY_POINTS_31)
JT_OGL_GROUP(OGLFcnPtrs32, JT_OGL_ENTRY_POINTS_32)
JT_OGL_GROUP(OGLFcnPtrs33, JT_OGL_ENTRY_POINTS_33)
JT_OGL_GROUP(OGLFcnPtrs40, JT_OGL_ENTRY_POINTS_40)
JT_OGL_GROUP(OGLFcnPtrs41, JT_OGL_ENTRY_POINTS_41)
JT_OGL_GROUP(OGLFcnPtrs42, JT_OGL_ENTRY_POINTS_42)
JT_OGL_GROUP(OGLFcnPtrs43, JT_OGL_ENTRY_POINTS_43)
JT_OGL_GROUP(OGLFcnPtrs44, JT_OGL_ENTRY_POINTS_44)
JT_OGL_GROUP(OGLFcnPtrs45, JT_OGL_ENTRY_POINTS_45)
JT_OGL_GROUP(OGLFcnPtrs_GL_NV_fence, JT_OGL_ENTRY_POINTS_GL_NV_FENCE)
JT_OGL_GROUP(OGLFcnPtrs_GL_ARB_Debug_Output, JT_OGL_ENTRY_POINTS_GL_ARB_DEBUG_OUTPUT)

#undef JT_OGL_GROUP
#undef JT_OGL_COUNTED
#undef JT_OGL_ENTRY_POINT

// What a configured context records of its driver besides the entry points.
struct OGLContextLimits {
    GAPIVersionTag versionTag = GAPI_VER_UNDEFINED;
    std::string vendor;
    std::string renderer;
    std::string extensions;
    unsigned glslVersion = 0;
    int maxLights = 8;
    int maxTextureSize = 2048;
    int maxClipPlanes = 0;
    int fixedFunctionTextureUnits = 1;
    int textureCoordSets = 1;
    int textureUnits = 1;
    std::optional<int> textureImageUnits; // from GL 4.2 on
};

class GLAVERN_API OGLFcnPtrs : public OGLFcnPtrs11,
                               public OGLFcnPtrs12,
                               public OGLFcnPtrs13,
                               public OGLFcnPtrs14,
                               public OGLFcnPtrs15,
                               public OGLFcnPtrs20,
                               public OGLFcnPtrs21,
                               public OGLFcnPtrs30,
                               public OGLFcnPtrs31,
                               public OGLFcnPtrs32,
                               public OGLFcnPtrs33,
                               public OGLFcnPtrs40,
                               public OGLFcnPtrs41,
                               public OGLFcnPtrs42,
                               public OGLFcnPtrs43,
                               public OGLFcnPtrs44,
                               public OGLFcnPtrs45,
                               public OGLFcnPtrs_GL_NV_fence,
                               public OGLFcnPtrs_GL_ARB_Debug_Output {
public:
    // Bits of _uVendorFlags.
    enum VendorFlag : unsigned char {
        VENDOR_OPENGL_ES = 0x01,
        VENDOR_ATI = 0x02,
        VENDOR_NVIDIA = 0x04,
        VENDOR_INTEL = 0x08,
        VENDOR_VMWARE = 0x10,
    };

    // Decides the GL version (the driver's, lowered by iForcedGLVersion when not 0, by the
    // environment's switches and the vendor's limits, and by missing entry points), loads the
    // entry points and sets the extension flags of abExtensions (OGLEXT_LAST_EXT of them) that
    // configuration decides; the driver of the current context and the process's index format.
    void configure(unsigned iForcedGLVersion, unsigned char abExtensions[]);
    void configure(unsigned iForcedGLVersion, unsigned char abExtensions[],
                   const OGLDriverAccess& driver, VBOIndexFormatSlot& indexFormat);

    // After configure: the version tag, strings and limits the render context keeps.
    OGLContextLimits contextLimits() const;
    OGLContextLimits contextLimits(const OGLDriverAccess& driver) const;

    bool isOGL11() const { return _iOGLVersion >= 110; }
    bool isOGL12() const { return _iOGLVersion >= 120; }
    bool isOGL13() const { return _iOGLVersion >= 130; }
    bool isOGL14() const { return _iOGLVersion >= 140; }
    bool isOGL15() const { return _iOGLVersion >= 150; }
    bool isOGL20() const { return _iOGLVersion >= 200; }
    bool isOGL21() const { return _iOGLVersion >= 210; }
    bool isOGL30() const { return _iOGLVersion >= 300; }
    bool isOGL31() const { return _iOGLVersion >= 310; }
    bool isOGL32() const { return _iOGLVersion >= 320; }
    bool isOGL33() const { return _iOGLVersion >= 330; }
    bool isOGL40() const { return _iOGLVersion >= 400; }
    bool isOGL41() const { return _iOGLVersion >= 410; }
    bool isOGL42() const { return _iOGLVersion >= 420; }
    bool isOGL43() const { return _iOGLVersion >= 430; }
    bool isOGL44() const { return _iOGLVersion >= 440; }
    bool isOGL45() const { return _iOGLVersion >= 450; }

    // Major, minor and release digits of the version in use; true.
    bool getOGLVersion(int& major, int& minor, int& release) const;

    // The supported version tag at or below a GL version (110 below all).
    static GAPIVersionTag versionTag(unsigned oglVersion);
    // The highest shading-language version a GL version may use (0: none).
    static unsigned shadingLanguageCap(unsigned oglVersion);

    unsigned _iMaxOGLVersion = 0; // the highest version the driver reports
    unsigned _iOGLVersion = 0;    // the version the context uses
    unsigned _iGLSLVersion = 0;   // the shading-language version in use, 0 for none
    unsigned char _uVendorFlags = 0;

private:
    void readDriverVersion(const OGLDriverAccess& driver);
    void applyVendorAndSwitchCaps(const OGLDriverAccess& driver);
    void applyEnvironmentCaps();
    void decideShadingLanguage(const OGLDriverAccess& driver);
    void loadGroups(const OGLDriverAccess& driver, unsigned char abExtensions[]);
    void decideIndexFormat(VBOIndexFormatSlot& indexFormat);
};

} // namespace Jt
