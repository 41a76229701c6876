/*
 * Settles which GL version a context uses and fills its entry-point tables to match. The version
 * starts at what the driver reports and is then only lowered: by a forced version or else by
 * vendor and board limits, by environment caps, by a group with a missing entry point, and last by
 * a clash over the process's index format. The steps share _iOGLVersion, each taking it as the one
 * before left it, so their order in configure matters. contextLimits reads the driver's strings
 * and limits for the version settled there and must run after it.
 */
#include "Glavern/gl/OGLFcnPtrs.h"

#include "Glavern/gl/OGLDriverAccess.h"
#include "Glavern/gl/VBOIndexFormatSlot.h"
#include "platform/environment/Environment.h"
#include "platform/jt/JtStdException.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>

namespace {

constexpr const char* configureSignature =
    "void __cdecl Jt::OGLFcnPtrs::configure(unsigned int,unsigned char [])";
// contextLimits reports its errors under this signature, not under its own name.
constexpr const char* configureExtensionsSignature =
    "bool __cdecl DaRIRRenderContext::_configureExtensions(void)";
constexpr int argumentOutOfRange = 1;
constexpr int inconsistentState = 5;

// The match is exact: "true", "1" and an unset variable all count as not set.
bool isTrue(const char* variable) {
    const std::optional<std::string> value = Environment::value(variable);
    return value && *value == "True";
}

// The number a text begins with, as strtol reads it; none when it begins with no number.
std::optional<long> leadingInteger(const std::string& text) {
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (end == text.c_str())
        return std::nullopt;
    return value;
}

// The text may stand anywhere in the vendor string, in this exact case; a string that holds
// several of the texts sets several flags.
struct VendorTest {
    const char* text;
    unsigned char flag;
};

constexpr VendorTest vendorTests[] = {
    {"ATI", Jt::OGLFcnPtrs::VENDOR_ATI},
    {"NVIDIA", Jt::OGLFcnPtrs::VENDOR_NVIDIA},
    {"Intel", Jt::OGLFcnPtrs::VENDOR_INTEL},
    {"VMware", Jt::OGLFcnPtrs::VENDOR_VMWARE},
};

// Boards whose drivers report features they render wrongly; their numbers follow the pattern.
constexpr unsigned framebufferBoards[] = {330,  500,  540,  550,  700,  1000, 1100, 1300,
                                          1400, 2000, 3000, 3400, 3450, 4000, 4400};
constexpr unsigned uniformBufferBoards[] = {560, 570};
constexpr unsigned imageTextureBoards[] = {600};

// A rendering feature that can be turned off by its variable or by the board found in the renderer
// string. The cap is the last GL version before the feature became core: 210 for framebuffer
// objects (3.0), 300 for uniform buffers (3.1), 410 for image textures (4.2).
struct RenderingSwitch {
    const char* variable;
    const char* rendererPattern;
    std::span<const unsigned> boards;
    unsigned cap;
};

constexpr RenderingSwitch renderingSwitches[] = {
    {"JT_DISABLE_FBORENDERING", "Quadro FX %u", framebufferBoards, 210},
    {"JT_DISABLE_UBORENDERING", "Quadro FX %u", uniformBufferBoards, 300},
    {"JT_DISABLE_IMAGETEXTURERENDERING", "Quadro %u", imageTextureBoards, 410},
};

// The variable decides first, so it works for any renderer, even a null one. Otherwise the pattern
// must match from the start of the string: "Quadro FX 3450/4000" yields 3450, which is listed,
// while "Quadro FX 560" yields no number for "Quadro %u" because "FX" stands where the digits
// should.
bool switchedOff(const RenderingSwitch& rendering, const char* renderer) {
    if (isTrue(rendering.variable))
        return true;
    unsigned board = 0;
    if (!renderer || std::sscanf(renderer, rendering.rendererPattern, &board) != 1)
        return false;
    return std::find(rendering.boards.begin(), rendering.boards.end(), board) !=
           rendering.boards.end();
}

// The versions of the groups and of the environment's caps, ascending.
constexpr unsigned glVersions[] = {110, 120, 130, 140, 150, 200, 210, 300, 310,
                                   320, 330, 400, 410, 420, 430, 440, 450};

// The highest shading-language version for the GL versions up to each bound.
struct ShadingLanguageRow {
    unsigned upToGlVersion;
    unsigned cap;
};

// Searched from the top for the first bound not below the GL version, so the rows must stay
// ascending. GL 3.2 stops at the row for 320 and gets 150; anything below 2.0 gets 0.
constexpr ShadingLanguageRow shadingLanguageCaps[] = {
    {199, 0},   {200, 110}, {210, 120}, {300, 130}, {310, 140}, {320, 150},
    {330, 330}, {400, 400}, {410, 410}, {420, 420}, {430, 430},
};
constexpr unsigned shadingLanguageCapAbove430 = 440;

template <class EntryPoint>
bool resolve(const Jt::OGLDriverAccess& driver, const char* name, EntryPoint& slot) {
    slot = reinterpret_cast<EntryPoint>(driver.procAddress(name));
    return slot != nullptr;
}

// The call stands left of && so that each name is looked up even after an earlier one has failed.
#define JT_OGL_RESOLVE(name) complete = resolve(driver, #name, group.name) && complete;
// A group is loaded whole or not at all: one missing name sets all its pointers back to null.
// Going through a reference to the group's own base class also keeps names apart that occur in two
// groups, such as the debug-output ones.
#define JT_OGL_LOADER(Group, LIST)                                                                 \
    bool load##Group(Jt::OGLFcnPtrs& all, const Jt::OGLDriverAccess& driver) {                     \
        Jt::Group& group = all;                                                                    \
        bool complete = true;                                                                      \
        LIST(JT_OGL_RESOLVE)                                                                       \
        if (!complete)                                                                             \
            group = Jt::Group{};                                                                   \
        return complete;                                                                           \
    }

JT_OGL_LOADER(OGLFcnPtrs12, JT_OGL_ENTRY_POINTS_12)
JT_OGL_LOADER(OGLFcnPtrs13, JT_OGL_ENTRY_POINTS_13)
JT_OGL_LOADER(OGLFcnPtrs14, JT_OGL_ENTRY_POINTS_14)
JT_OGL_LOADER(OGLFcnPtrs15, JT_OGL_ENTRY_POINTS_15)
JT_OGL_LOADER(OGLFcnPtrs20, JT_OGL_ENTRY_POINTS_20)
JT_OGL_LOADER(OGLFcnPtrs21, JT_OGL_ENTRY_POINTS_21)
JT_OGL_LOADER(OGLFcnPtrs30, JT_OGL_ENTRY_POINTS_30)
JT_OGL_LOADER(OGLFcnPtrs31, JT_OGL_ENTRY_POINTS_31)
JT_OGL_LOADER(OGLFcnPtrs32, JT_OGL_ENTRY_POINTS_32)
JT_OGL_LOADER(OGLFcnPtrs33, JT_OGL_ENTRY_POINTS_33)
JT_OGL_LOADER(OGLFcnPtrs40, JT_OGL_ENTRY_POINTS_40)
JT_OGL_LOADER(OGLFcnPtrs41, JT_OGL_ENTRY_POINTS_41)
JT_OGL_LOADER(OGLFcnPtrs42, JT_OGL_ENTRY_POINTS_42)
JT_OGL_LOADER(OGLFcnPtrs43, JT_OGL_ENTRY_POINTS_43)
JT_OGL_LOADER(OGLFcnPtrs44, JT_OGL_ENTRY_POINTS_44)
JT_OGL_LOADER(OGLFcnPtrs45, JT_OGL_ENTRY_POINTS_45)
JT_OGL_LOADER(OGLFcnPtrs_GL_NV_fence, JT_OGL_ENTRY_POINTS_GL_NV_FENCE)
JT_OGL_LOADER(OGLFcnPtrs_GL_ARB_Debug_Output, JT_OGL_ENTRY_POINTS_GL_ARB_DEBUG_OUTPUT)

#undef JT_OGL_LOADER
#undef JT_OGL_RESOLVE

// OpenGL 1.1 is what the system's library exports itself.
void loadOpenGl11(Jt::OGLFcnPtrs11& group) {
// These addresses are bound at link time, so this group has no lookup that could fail.
#define JT_OGL_DIRECT(name) group.name = &::name;
    JT_OGL_ENTRY_POINTS_11(JT_OGL_DIRECT)
#undef JT_OGL_DIRECT
}

// One step of the version ladder. When load fails, the two fallbacks replace both versions in use:
// a missing 3.3 entry point leaves GL 320 with shading language 150.
struct VersionGroup {
    unsigned version;
    unsigned fallbackGlVersion;
    unsigned fallbackShadingLanguage;
    bool (*load)(Jt::OGLFcnPtrs&, const Jt::OGLDriverAccess&);
};

// Must stay ascending, because loadGroups stops at the first group above the version in use.
constexpr VersionGroup versionGroups[] = {
    {120, 110, 0, loadOGLFcnPtrs12},   {130, 120, 0, loadOGLFcnPtrs13},
    {140, 130, 0, loadOGLFcnPtrs14},   {150, 140, 0, loadOGLFcnPtrs15},
    {200, 150, 0, loadOGLFcnPtrs20},   {210, 200, 100, loadOGLFcnPtrs21},
    {300, 210, 100, loadOGLFcnPtrs30}, {310, 300, 110, loadOGLFcnPtrs31},
    {320, 310, 140, loadOGLFcnPtrs32}, {330, 320, 150, loadOGLFcnPtrs33},
    {400, 330, 150, loadOGLFcnPtrs40}, {410, 400, 400, loadOGLFcnPtrs41},
    {420, 410, 410, loadOGLFcnPtrs42}, {430, 420, 420, loadOGLFcnPtrs43},
    {440, 430, 430, loadOGLFcnPtrs44}, {450, 440, 440, loadOGLFcnPtrs45},
};

} // namespace

void Jt::OGLFcnPtrs::configure(unsigned iForcedGLVersion, unsigned char abExtensions[]) {
    configure(iForcedGLVersion, abExtensions, OGLDriverAccess::current(),
              VBOIndexFormatSlot::process());
}

void Jt::OGLFcnPtrs::configure(unsigned iForcedGLVersion, unsigned char abExtensions[],
                               const OGLDriverAccess& driver, VBOIndexFormatSlot& indexFormat) {
    // Both argument checks come before the first write, so a refused call leaves the tables and
    // versions as they were.
    if (!(iForcedGLVersion == GAPI_VER_UNDEFINED ||
          (iForcedGLVersion >= GAPI_VER_OPENGL_MIN && iForcedGLVersion <= GAPI_VER_OPENGL_MAX)))
        throw makeStdException(configureSignature,
                               "iForcedGLVersion==GAPI_VER_UNDEFINED || ( iForcedGLVersion >= "
                               "GAPI_VER_OPENGL_MIN && iForcedGLVersion <= GAPI_VER_OPENGL_MAX)",
                               argumentOutOfRange);
    if (!abExtensions)
        throw makeStdException(configureSignature, "abExtensions != 0", argumentOutOfRange);
    readDriverVersion(driver);
    _iOGLVersion = _iMaxOGLVersion;
    // A forced version can lower the driver's but not raise it: 450 forced on a 3.3 driver gives
    // 330. Forcing also skips the vendor and board limits, while the environment caps below still
    // apply.
    if (iForcedGLVersion != GAPI_VER_UNDEFINED)
        _iOGLVersion = std::min(_iOGLVersion, iForcedGLVersion);
    else
        applyVendorAndSwitchCaps(driver);
    applyEnvironmentCaps();
    // Needs the capped version, and must precede loadGroups, which overwrites the shading-language
    // version when a group fails.
    decideShadingLanguage(driver);
    loadGroups(driver, abExtensions);
    // A driver newer than the last group passes through the loading with its own number, for
    // example 460 for GL 4.6, and is brought into the supported range here.
    _iOGLVersion = std::min(_iOGLVersion, static_cast<unsigned>(GAPI_VER_OPENGL_MAX));
    decideIndexFormat(indexFormat);
}

// Resets everything that an earlier configure decided, then reads the driver. The minimum version
// set at the start stays in force when the version text does not begin with two numbers.
void Jt::OGLFcnPtrs::readDriverVersion(const OGLDriverAccess& driver) {
    _iMaxOGLVersion = GAPI_VER_OPENGL_MIN;
    _iOGLVersion = GAPI_VER_OPENGL_MIN;
    _iGLSLVersion = 0;
    _uVendorFlags = 0;
    if (const char* vendor = driver.string(GL_VENDOR))
        for (const VendorTest& test : vendorTests)
            if (std::strstr(vendor, test.text))
                _uVendorFlags |= test.flag;

    const char* version = driver.string(GL_VERSION);
    if (!version)
        throw makeStdException(configureSignature, "pGLVersionString != 0", inconsistentState);
    if (std::strstr(version, "OpenGL ES")) {
        _uVendorFlags |= VENDOR_OPENGL_ES;
        // "OpenGL ES " comes first; a text that ends within it has no number after it.
        version += std::min<std::size_t>(10, std::strlen(version));
    }
    unsigned major = 0;
    unsigned minor = 0;
    unsigned release = 0;
    if (std::sscanf(version, "%u.%u.%u", &major, &minor, &release) >= 2) {
        // "4.6.0" gives (4 * 10 + 6) * 10 = 460; the release number plays no part.
        _iMaxOGLVersion = (major * 10 + minor) * 10;
        if (_iMaxOGLVersion < GAPI_VER_OPENGL_MIN)
            throw makeStdException(configureSignature, "_iMaxOGLVersion >= GAPI_VER_OPENGL_MIN",
                                   inconsistentState);
    }
}

// Runs only when no version is forced. Each cap takes the smaller value, so the order of the tests
// does not change the outcome: an ATI driver at 450 ends at 420, or at 210 if framebuffer
// rendering is switched off too.
void Jt::OGLFcnPtrs::applyVendorAndSwitchCaps(const OGLDriverAccess& driver) {
    const auto cap = [this](unsigned version) { _iOGLVersion = std::min(_iOGLVersion, version); };
    // Buffer objects became core in GL 1.5, so 140 is the highest version without them.
    if (_iOGLVersion > 140 && _iMaxOGLVersion > 140 && isTrue("JT_DISABLE_VBORENDERING"))
        cap(140);
    const char* renderer = driver.string(GL_RENDERER);
    for (const RenderingSwitch& rendering : renderingSwitches)
        if (_iOGLVersion > rendering.cap && switchedOff(rendering, renderer))
            cap(rendering.cap);
    if (_uVendorFlags & VENDOR_ATI)
        cap(420);
    if (_uVendorFlags & VENDOR_VMWARE)
        cap(150);
}

// Looks for JT_OGL11, JT_OGL12 and so on, with the lowest version first, so the lowest cap wins
// when several are set. With JT_OGL21 and JT_OGL33 both "1", a 4.5 context ends at 210. "0" and
// text without a leading number leave a cap off.
void Jt::OGLFcnPtrs::applyEnvironmentCaps() {
    for (unsigned version : glVersions) {
        // From here on a cap could no longer lower the version.
        if (version >= _iOGLVersion)
            return;
        char name[16];
        std::snprintf(name, sizeof name, "JT_OGL%u", version / 10);
        const std::optional<std::string> value = Environment::value(name);
        const std::optional<long> number = value ? leadingInteger(*value) : std::nullopt;
        if (number && *number != 0) {
            _iOGLVersion = version;
            return;
        }
    }
}

// Takes the lower of what the driver reports and what the GL version allows. "4.60" reads as 4 *
// 100 + 60 = 460, which GL 3.3 cuts to 330. Below GL 2.0, or when the text is null or unreadable,
// the version stays 0.
void Jt::OGLFcnPtrs::decideShadingLanguage(const OGLDriverAccess& driver) {
    _iGLSLVersion = 0;
    if (_iOGLVersion < 200)
        return;
    const char* text = driver.string(GL_SHADING_LANGUAGE_VERSION);
    unsigned major = 0;
    unsigned minor = 0;
    if (text && std::sscanf(text, "%u.%u", &major, &minor) == 2)
        _iGLSLVersion = std::min(major * 100 + minor, shadingLanguageCap(_iOGLVersion));
}

// Loads upwards from 1.1 until the version in use is reached or a group fails. abExtensions only
// ever receives ones here, so the caller must have cleared it beforehand.
void Jt::OGLFcnPtrs::loadGroups(const OGLDriverAccess& driver, unsigned char abExtensions[]) {
    // A core-profile context returns null for this string, which then counts as an empty list, and
    // neither extension group is loaded.
    const char* extensionText = driver.string(GL_EXTENSIONS);
    const std::string extensions = extensionText ? extensionText : "";
    loadOpenGl11(*this);
    for (const VersionGroup& group : versionGroups) {
        if (_iOGLVersion < group.version)
            break;
        if (!group.load(*this, driver)) {
            _iOGLVersion = group.fallbackGlVersion;
            _iGLSLVersion = group.fallbackShadingLanguage;
            break;
        }
    }
    // The version tested is the one left after any fallback. The flag is set only once all the
    // entry points are found, so a set flag means that the pointers can be called.
    if (_iOGLVersion >= 120 && extensions.find("GL_NV_fence") != std::string::npos &&
        loadOGLFcnPtrs_GL_NV_fence(*this, driver))
        abExtensions[OGLEXT_GL_NV_FENCE] = 1;
    if (extensions.find("GL_ARB_debug_output") != std::string::npos &&
        loadOGLFcnPtrs_GL_ARB_Debug_Output(*this, driver))
        abExtensions[OGLEXT_GL_ARB_DEBUG_OUTPUT] = 1;
}

// Primitive restart is core from GL 3.1 and buffer objects from 1.5, hence the two bounds; below
// 1.5 the format stays undecided unless the switch sets it.
void Jt::OGLFcnPtrs::decideIndexFormat(VBOIndexFormatSlot& indexFormat) {
    VBOIndexFormat format = VBO_INDEX_FORMAT_UNDECIDED;
    if (_iOGLVersion >= 310)
        format = VBO_INDEX_FORMAT_PRIMITIVE_RESTART;
    else if (_iOGLVersion >= 150)
        format = VBO_INDEX_FORMAT_PLAIN;
    if (isTrue("JT_DISABLE_PRIMRESTART"))
        format = VBO_INDEX_FORMAT_PLAIN;
    // If a 3.3 context has fixed primitive restart, a later 2.1 context asks for the plain format,
    // is refused and drops to the minimum, so that isOGL15() and the checks above it answer false.
    if (!indexFormat.agree(format))
        _iOGLVersion = GAPI_VER_OPENGL_MIN;
}

Jt::OGLContextLimits Jt::OGLFcnPtrs::contextLimits() const {
    return contextLimits(OGLDriverAccess::current());
}

// Before configure the version is 0, which the range check refuses. Limits are preset before each
// query, so a preset stands where the driver writes nothing.
Jt::OGLContextLimits Jt::OGLFcnPtrs::contextLimits(const OGLDriverAccess& driver) const {
    if (_iOGLVersion < GAPI_VER_OPENGL_MIN || _iOGLVersion > GAPI_VER_OPENGL_MAX)
        throw makeStdException(configureExtensionsSignature,
                               "_iOGLVersion >= GAPI_VER_OPENGL_MIN && _iOGLVersion <= "
                               "GAPI_VER_OPENGL_MAX",
                               inconsistentState);
    OGLContextLimits limits;
    limits.versionTag = versionTag(_iOGLVersion);
    const auto text = [&driver](unsigned name) {
        const char* value = driver.string(name);
        return std::string(value ? value : "");
    };
    limits.vendor = text(GL_VENDOR);
    limits.renderer = text(GL_RENDERER);
    limits.extensions = text(GL_EXTENSIONS);
    limits.glslVersion = _iGLSLVersion;
    driver.integer(GL_MAX_LIGHTS, limits.maxLights);

    const std::optional<std::string> textureSize = Environment::value("JT_MAX_TEXTURESIZE");
    const std::optional<long> size = textureSize ? leadingInteger(*textureSize) : std::nullopt;
    // A power of two shares no bit with the number below it: 4096 & 4095 is 0, while 3000 & 2999
    // is not. An accepted size replaces the driver's limit without a query; other values fall back
    // to the driver.
    if (size && *size > 0 && *size <= 0x40000000 && (*size & (*size - 1)) == 0)
        limits.maxTextureSize = static_cast<int>(*size);
    else
        driver.integer(GL_MAX_TEXTURE_SIZE, limits.maxTextureSize);

    driver.integer(GL_MAX_CLIP_PLANES, limits.maxClipPlanes);
    limits.fixedFunctionTextureUnits = 1;
    if (_iOGLVersion >= 130) {
        limits.fixedFunctionTextureUnits = 4;
        driver.integer(GL_MAX_TEXTURE_UNITS, limits.fixedFunctionTextureUnits);
    }
    limits.textureCoordSets = limits.fixedFunctionTextureUnits;
    limits.textureUnits = limits.fixedFunctionTextureUnits;
    // From GL 2.0 shaders have their own limits for coordinate sets and image units, so the
    // fixed-function count no longer stands for them.
    if (_iOGLVersion >= 200) {
        limits.textureCoordSets = 8;
        limits.textureUnits = 16;
        driver.integer(GL_MAX_TEXTURE_COORDS, limits.textureCoordSets);
        driver.integer(GL_MAX_TEXTURE_IMAGE_UNITS, limits.textureUnits);
        if (_uVendorFlags & VENDOR_ATI)
            limits.textureUnits = 8;
    }
    if (_iOGLVersion >= 420) {
        // The optional must hold a value before it is dereferenced for the query; below 4.2 it
        // stays empty.
        limits.textureImageUnits = 8;
        driver.integer(GL_MAX_IMAGE_UNITS, *limits.textureImageUnits);
    }
    // A driver that reports 32 sets is recorded with 8.
    limits.textureCoordSets = std::min(limits.textureCoordSets, 8);
    return limits;
}

// Splits the digits: 330 becomes 3, 3 and 0.
bool Jt::OGLFcnPtrs::getOGLVersion(int& major, int& minor, int& release) const {
    major = static_cast<int>(_iOGLVersion / 100);
    minor = static_cast<int>(_iOGLVersion % 100 / 10);
    release = static_cast<int>(_iOGLVersion % 10);
    return true;
}

// Finds the first known version above the given one and steps back: 335 finds 400 and gives 330,
// and 460 runs off the end and gives 450. The cast relies on the tags having the version numbers
// as their values.
Jt::GAPIVersionTag Jt::OGLFcnPtrs::versionTag(unsigned oglVersion) {
    const auto below = std::upper_bound(std::begin(glVersions), std::end(glVersions), oglVersion);
    if (below == std::begin(glVersions))
        return GAPI_VER_OPENGL_MIN;
    return static_cast<GAPIVersionTag>(*(below - 1));
}

unsigned Jt::OGLFcnPtrs::shadingLanguageCap(unsigned oglVersion) {
    for (const ShadingLanguageRow& row : shadingLanguageCaps)
        if (oglVersion <= row.upToGlVersion)
            return row.cap;
    return shadingLanguageCapAbove430;
}
