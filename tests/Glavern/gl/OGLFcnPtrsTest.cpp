/*
 * Checks how OGLFcnPtrs turns a driver's strings and entry points into the version it runs at, the
 * function groups it loads, the vertex index format and the context limits. FakeOGLDriver plays
 * the driver, so no GL context is needed to reach old versions, odd texts or missing entry points.
 * A test builds a fake, hands it to configure() and then reads the resulting table, extension
 * flags and index-format slot. Environment variables also steer configure(), so the fixture unsets
 * the ones it lists before a test sets its own. Versions are written as major times 100 plus minor
 * times 10, so 4.5 is 450.
 */
#include "Glavern/gl/OGLFcnPtrs.h"

#include "Glavern/gl/VBOIndexFormatSlot.h"
#include "platform/jt/JtStdException.h"
#include "tests/Glavern/gl/FakeOGLDriver.h"
#include "tests/support/ScopedEnvironmentVariable.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

namespace {

using Jt::OGLFcnPtrs;

// Keeps a table together with the two outputs that configure() fills beside it. The flags start at
// zero, and a new slot holds no format yet, so what one case decides about index buffers can't
// lower the version of the next.
struct Configured {
    std::unique_ptr<OGLFcnPtrs> ptrs = std::make_unique<OGLFcnPtrs>();
    std::array<unsigned char, Jt::OGLEXT_LAST_EXT> extensions{};
    Jt::VBOIndexFormatSlot indexFormat;
};

// Runs a whole configuration against the fake and hands the results over to the caller. A forced
// version of 0 means that none is asked for, and the version then comes from the driver, the
// vendor limits and the environment.
std::unique_ptr<Configured> configure(const FakeOGLDriver& driver, unsigned forced = 0) {
    auto result = std::make_unique<Configured>();
    result->ptrs->configure(forced, result->extensions.data(), driver, result->indexFormat);
    return result;
}

// A null argument stands for a string that the driver does not supply. The extension list names
// neither the fence nor the debug-output extension, so a test that wants those groups has to give
// its own GL_EXTENSIONS text before configuring.
FakeOGLDriver driver(const char* vendor, const char* renderer, const char* version,
                     const char* shadingLanguage) {
    FakeOGLDriver fake;
    fake.with(GL_VENDOR, vendor)
        .with(GL_RENDERER, renderer)
        .with(GL_VERSION, version)
        .with(GL_SHADING_LANGUAGE_VERSION, shadingLanguage)
        .with(GL_EXTENSIONS, "GL_ARB_multitexture GL_ARB_vertex_buffer_object");
    return fake;
}

// A variable that a test sets or that could change an expected version belongs in this list. One
// left out would let the environment of the machine running the tests leak into the results.
const char* const switches[] = {"JT_DISABLE_VBORENDERING",
                                "JT_DISABLE_FBORENDERING",
                                "JT_DISABLE_UBORENDERING",
                                "JT_DISABLE_IMAGETEXTURERENDERING",
                                "JT_DISABLE_PRIMRESTART",
                                "JT_MAX_TEXTURESIZE",
                                "JT_OGL11",
                                "JT_OGL12",
                                "JT_OGL13",
                                "JT_OGL14",
                                "JT_OGL15",
                                "JT_OGL20",
                                "JT_OGL21",
                                "JT_OGL30",
                                "JT_OGL31",
                                "JT_OGL32",
                                "JT_OGL33",
                                "JT_OGL40",
                                "JT_OGL41",
                                "JT_OGL42",
                                "JT_OGL43",
                                "JT_OGL44",
                                "JT_OGL45"};

// Every switch is unset for the test and restored afterwards; a case sets its own.
class OGLFcnPtrsTest : public ::testing::Test {
protected:
    // The guards stay alive in cleared_ for the whole test. A guard made inside a test is nested
    // in them: when it goes, the variable returns to being unset, not to the machine's own value.
    void SetUp() override {
        for (const char* name : switches)
            cleared_.push_back(std::make_unique<ScopedEnvironmentVariable>(name, nullptr));
    }
    // Destroying the guards restores the variables. The names differ from one another, so the
    // order of destruction doesn't matter.
    void TearDown() override { cleared_.clear(); }

private:
    std::vector<std::unique_ptr<ScopedEnvironmentVariable>> cleared_;
};

// maxVersion is what the driver's text says, versionInUse what remains after the limits or the
// forced version. A text of 4.6 gives 460 and 450: the first is recorded as read, the second stops
// at the highest supported version. A shading language of 0 means none is in use.
struct VersionCase {
    const char* name;
    const char* vendor;
    const char* renderer;
    const char* version;
    const char* shadingLanguage;
    unsigned forced;
    unsigned maxVersion;
    unsigned versionInUse;
    unsigned shadingLanguageInUse;
    // Compared as a whole, so an extra vendor bit fails a case just as a missing one does.
    unsigned char vendorFlags;
};

constexpr unsigned char es = OGLFcnPtrs::VENDOR_OPENGL_ES;
constexpr unsigned char ati = OGLFcnPtrs::VENDOR_ATI;
constexpr unsigned char nvidia = OGLFcnPtrs::VENDOR_NVIDIA;
constexpr unsigned char intel = OGLFcnPtrs::VENDOR_INTEL;
constexpr unsigned char vmware = OGLFcnPtrs::VENDOR_VMWARE;

const VersionCase versionCases[] = {
    {"Mesa compatibility text", "Mesa", "llvmpipe (LLVM 15.0.6, 256 bits)",
     "4.5 (Compatibility Profile) Mesa 22.3.6", "4.50", 0, 450, 450, 440, 0},
    {"a 4.6 driver runs as 4.5", "NVIDIA Corporation", "GeForce RTX 3070/PCIe/SSE2",
     "4.6.0 NVIDIA 535.54", "4.60 NVIDIA", 0, 460, 450, 440, nvidia},
    {"GL ES text after its first ten characters", "Mesa", "llvmpipe", "OpenGL ES 3.2 Mesa 22.3.6",
     "OpenGL ES GLSL ES 3.20", 0, 320, 320, 0, es},
    {"ATI at 2.1 keeps its version", "ATI Technologies Inc.", "Radeon X1600", "2.1 ATI-1.6.18",
     "1.20", 0, 210, 210, 120, ati},
    {"ATI runs at 4.2 at most", "ATI Technologies Inc.", "AMD Radeon HD 7900",
     "4.6.13587 Compatibility Profile Context", "4.60", 0, 460, 420, 420, ati},
    {"VMware runs at 1.5 at most", "VMware, Inc.", "SVGA3D; build: RELEASE", "3.3 (Core Profile)",
     "3.30", 0, 330, 150, 0, vmware},
    {"Intel is only noted", "Intel", "Mesa Intel(R) UHD Graphics 620",
     "4.6 (Compatibility Profile)", "4.60", 0, 460, 450, 440, intel},
    {"a forced 3.0 skips the vendor's limit", "VMware, Inc.", "SVGA3D",
     "4.5 (Compatibility Profile)", "4.50", 300, 450, 300, 130, vmware},
    {"a forced version above the driver's", "Mesa", "llvmpipe", "3.1 Mesa", "1.40", 400, 310, 310,
     140, 0},
    {"Quadro FX 3400 from the start caps at 2.1", "NVIDIA Corporation", "Quadro FX 3400/PCI/SSE2",
     "4.5.0 NVIDIA", "4.50", 0, 450, 210, 120, nvidia},
    {"a board named after NVIDIA does not match", "NVIDIA Corporation", "NVIDIA Quadro FX 3400",
     "4.5.0 NVIDIA", "4.50", 0, 450, 450, 440, nvidia},
    {"Quadro FX 570 switches uniform buffers off", "NVIDIA Corporation", "Quadro FX 570/PCI/SSE2",
     "3.3.0 NVIDIA", "3.30 NVIDIA", 0, 330, 300, 130, nvidia},
    {"Quadro 600 switches image textures off", "NVIDIA Corporation", "Quadro 600/PCIe/SSE2",
     "4.5.0 NVIDIA", "4.50", 0, 450, 410, 410, nvidia},
    {"a version text without numbers stays at 1.1", "Mesa", "llvmpipe", "unknown", "4.50", 0, 110,
     110, 0, 0},
    {"no vendor or renderer string", nullptr, nullptr, "4.1 Metal", "4.10", 0, 410, 410, 410, 0},
    {"a single number stays at 1.1", "Mesa", "llvmpipe", "4 Mesa", "4.50", 0, 110, 110, 0, 0},
};

} // namespace

TEST_F(OGLFcnPtrsTest, VersionsComeFromTheDriversTextsVendorsAndForcedVersion) {
    for (const VersionCase& c : versionCases) {
        // Puts the row's name into a failure message, which would otherwise show just the numbers.
        // The checks don't stop the test, so one run reports all the rows that fail.
        SCOPED_TRACE(c.name);
        // A new Configured for this row also means a new index-format slot. With a shared slot, an
        // early row at 3.1 or above would settle the format, and a later 2.1 row would drop to
        // 110.
        const auto result =
            configure(driver(c.vendor, c.renderer, c.version, c.shadingLanguage), c.forced);
        const OGLFcnPtrs& ptrs = *result->ptrs;
        EXPECT_EQ(ptrs._iMaxOGLVersion, c.maxVersion);
        EXPECT_EQ(ptrs._iOGLVersion, c.versionInUse);
        EXPECT_EQ(ptrs._iGLSLVersion, c.shadingLanguageInUse);
        EXPECT_EQ(ptrs._uVendorFlags, c.vendorFlags);
    }
}

// A text that stops right after "OpenGL ES" is nine characters long, so skipping ten would step
// over its terminator. The vendor flag must still be set, while the version stays at the 110 used
// when no number is read.
TEST_F(OGLFcnPtrsTest, AVersionTextThatEndsWithOpenGLESReadsNothingBeyondIt) {
    FakeOGLDriver fake = driver("Mesa", "llvmpipe", nullptr, nullptr);
    using namespace std::string_literals;
    // The bytes behind the terminator spell 4.5, so reading too far would show up as 450 instead
    // of passing unnoticed. The s suffix keeps the embedded zeros, which a conversion from a plain
    // C string would cut off. The literal is split because "\04" in one piece would be read as a
    // single octal escape.
    fake.withBytes(GL_VERSION, "OpenGL ES\0"
                               "4.5\0"s);
    const auto result = configure(fake);
    EXPECT_EQ(result->ptrs->_uVendorFlags, OGLFcnPtrs::VENDOR_OPENGL_ES);
    EXPECT_EQ(result->ptrs->_iMaxOGLVersion, 110u);
}

// The flag array is an output that configure() can't do without, so null is refused as a bad
// argument, with code 1. The call count of 0 proves that the check comes before the driver is
// asked for anything.
TEST_F(OGLFcnPtrsTest, ConfiguringWithoutExtensionFlagsRaisesBeforeAnyGlCall) {
    const FakeOGLDriver fake = driver("Mesa", "llvmpipe", "4.5", "4.50");
    Jt::VBOIndexFormatSlot slot;
    OGLFcnPtrs ptrs;
    try {
        ptrs.configure(0, nullptr, fake, slot);
        // Reached only if configure() returns normally; without it a missing exception would let
        // the test pass.
        ADD_FAILURE() << "configured";
    } catch (const Jt::StdException& error) {
        EXPECT_EQ(error.condition(), "abExtensions != 0");
        EXPECT_EQ(error.code(), 1);
    }
    EXPECT_EQ(fake.calls(), 0);
}

// Two kinds of refusal are told apart. A forced version outside 110 to 450 is a bad argument, with
// code 1, and is found before the driver is touched. A missing or too low version text is found
// after asking the driver, with code 5. "1.0 Ancient" reads as 100, below the minimum of 110, and
// so raises, whereas a text without numbers is accepted as 110.
TEST_F(OGLFcnPtrsTest, BrokenVersionTextsAndForcedVersionsRaise) {
    const struct {
        const char* name;
        const char* version;
        unsigned forced;
        const char* condition;
        int code;
        // False where the refusal must come before the first GL call.
        bool driverAsked;
    } cases[] = {
        {"forced 1.0", "4.5", 100,
         "iForcedGLVersion==GAPI_VER_UNDEFINED || ( iForcedGLVersion >= GAPI_VER_OPENGL_MIN && "
         "iForcedGLVersion <= GAPI_VER_OPENGL_MAX)",
         1, false},
        {"forced 4.6", "4.5", 460,
         "iForcedGLVersion==GAPI_VER_UNDEFINED || ( iForcedGLVersion >= GAPI_VER_OPENGL_MIN && "
         "iForcedGLVersion <= GAPI_VER_OPENGL_MAX)",
         1, false},
        {"no version string", nullptr, 0, "pGLVersionString != 0", 5, true},
        {"version 1.0", "1.0 Ancient", 0, "_iMaxOGLVersion >= GAPI_VER_OPENGL_MIN", 5, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FakeOGLDriver fake = driver("Mesa", "llvmpipe", c.version, "4.50");
        try {
            configure(fake, c.forced);
            ADD_FAILURE() << "configured";
        } catch (const Jt::StdException& error) {
            // Function and condition are compared character for character. The text names two
            // parameters although configure() takes four here, so a change to the parameter list
            // must leave the text alone.
            EXPECT_EQ(error.function(),
                      "void __cdecl Jt::OGLFcnPtrs::configure(unsigned int,unsigned char [])");
            EXPECT_EQ(error.condition(), c.condition);
            EXPECT_EQ(error.code(), c.code);
        }
        EXPECT_EQ(fake.calls() > 0, c.driverAsked);
    }
}

// Describes one environment, the driver version and forced version it meets, and the versions
// expected to be in use. The driver's shading-language text is fixed at 4.60 by the test, so
// shadingLanguageInUse shows the cap for versionInUse and not a limit of the driver.
struct SwitchCase {
    const char* name;
    std::vector<std::pair<const char*, const char*>> variables;
    const char* version;
    unsigned forced;
    unsigned versionInUse;
    unsigned shadingLanguageInUse;
};

// Two families of variables behave differently. The JT_DISABLE ones need the exact text True, drop
// to the version just before their feature (1.4 for vertex buffers, 2.1 for frame buffers) and are
// skipped when a version is forced. The JT_OGLnn caps accept a nonzero number, hold for forced
// versions too and can only lower: JT_OGL30 set to 2 takes a forced 400 down to 300, while
// JT_OGL45 leaves 450 as it is. With both JT_OGL33 and JT_OGL20 set, the result is 200.
TEST_F(OGLFcnPtrsTest, EnvironmentSwitchesLowerTheVersion) {
    const SwitchCase cases[] = {
        {"vertex buffers off on 2.1", {{"JT_DISABLE_VBORENDERING", "True"}}, "2.1", 0, 140, 0},
        {"vertex buffers off needs exactly True",
         {{"JT_DISABLE_VBORENDERING", "true"}},
         "2.1",
         0,
         210,
         120},
        {"vertex buffers off on a 1.4 driver",
         {{"JT_DISABLE_VBORENDERING", "True"}},
         "1.4",
         0,
         140,
         0},
        {"frame buffers off", {{"JT_DISABLE_FBORENDERING", "True"}}, "4.5", 0, 210, 120},
        {"uniform buffers off", {{"JT_DISABLE_UBORENDERING", "True"}}, "4.5", 0, 300, 130},
        {"image textures off", {{"JT_DISABLE_IMAGETEXTURERENDERING", "True"}}, "4.5", 0, 410, 410},
        {"switches are skipped with a forced version",
         {{"JT_DISABLE_FBORENDERING", "True"}},
         "4.5",
         400,
         400,
         400},
        {"the lowest listed cap wins", {{"JT_OGL33", "1"}, {"JT_OGL20", "1"}}, "4.5", 0, 200, 110},
        {"a cap set to 0 does nothing", {{"JT_OGL33", "0"}}, "4.5", 0, 450, 440},
        {"a cap that reads no number does nothing", {{"JT_OGL33", "yes"}}, "4.5", 0, 450, 440},
        {"a cap applies with a forced version", {{"JT_OGL30", "2"}}, "4.5", 400, 300, 130},
        {"a cap at the version in use does nothing", {{"JT_OGL45", "1"}}, "4.5", 0, 450, 440},
        {"JT_OGL44", {{"JT_OGL44", "1"}}, "4.5", 0, 440, 440},
        {"JT_OGL11 on a 1.5 driver", {{"JT_OGL11", "1"}}, "1.5", 0, 110, 0},
    };
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Lives for one pass of the loop, so the variables are unset again before the next case
        // configures.
        std::vector<std::unique_ptr<ScopedEnvironmentVariable>> set;
        for (const auto& [name, value] : c.variables)
            set.push_back(std::make_unique<ScopedEnvironmentVariable>(name, value));
        const auto result = configure(driver("Mesa", "llvmpipe", c.version, "4.60"), c.forced);
        EXPECT_EQ(result->ptrs->_iOGLVersion, c.versionInUse);
        EXPECT_EQ(result->ptrs->_iGLSLVersion, c.shadingLanguageInUse);
    }
}

// A group is loaded completely or not at all. The driver offers 3.3 but lacks
// glUniformBlockBinding, which belongs to 3.1, so the version in use falls to 300 and the 3.2 and
// 3.3 groups stay empty although their own functions are there. The maximum still records the 330
// that the driver claimed.
TEST_F(OGLFcnPtrsTest, AMissingEntryPointFallsBackAndLeavesLaterGroupsEmpty) {
    FakeOGLDriver fake = driver("Mesa", "llvmpipe", "3.3 Mesa", "3.30");
    fake.without("glUniformBlockBinding");
    const auto result = configure(fake);
    const OGLFcnPtrs& ptrs = *result->ptrs;
    EXPECT_EQ(ptrs._iMaxOGLVersion, 330u);
    EXPECT_EQ(ptrs._iOGLVersion, 300u);
    // Falling back to 3.0 pairs it with 110. A 3.0 reached by a switch or a forced version gets
    // 130 in the tables above.
    EXPECT_EQ(ptrs._iGLSLVersion, 110u);
    EXPECT_TRUE(ptrs.isOGL30());
    EXPECT_FALSE(ptrs.isOGL31());
    // The 3.0 group lies below the failed one and must survive the fallback.
    EXPECT_NE(ptrs.glGenFramebuffers, nullptr);
    EXPECT_EQ(ptrs.glDrawArraysInstanced, nullptr); // the 3.1 group is cleared whole
    EXPECT_EQ(ptrs.glFenceSync, nullptr);
    EXPECT_EQ(ptrs.glVertexAttribDivisor, nullptr);
    EXPECT_EQ(ptrs.glAccum, &::glAccum); // 1.1 comes from the library itself
}

// Callers may take a null pointer as a sign that a group isn't loaded, so the fake offering a
// function is not enough to fill it. At 2.1, glUniformMatrix2x3fv belongs to the highest group in
// use and glGenFramebuffers, from 3.0, to the first one above.
TEST_F(OGLFcnPtrsTest, GroupsAboveTheVersionInUseStayEmpty) {
    const auto result = configure(driver("Mesa", "llvmpipe", "2.1 Mesa", "1.20"));
    const OGLFcnPtrs& ptrs = *result->ptrs;
    EXPECT_NE(ptrs.glBlendColor, nullptr);
    EXPECT_NE(ptrs.glUseProgram, nullptr);
    EXPECT_NE(ptrs.glUniformMatrix2x3fv, nullptr);
    EXPECT_EQ(ptrs.glGenFramebuffers, nullptr);
    EXPECT_EQ(ptrs.glClipControl, nullptr);
}

// An extension's flag and its pointers must agree. A missing glSetFenceNV clears the fence flag
// and the other fence pointers as well, yet leaves debug output loaded. Names are found as
// substrings, so "GL_NV_fence_more" also turns fences on. On a 1.1 driver fences stay off while
// debug output still loads.
TEST_F(OGLFcnPtrsTest, ExtensionGroupsLoadWhenTheirExtensionIsNamedAndComplete) {
    const struct {
        const char* name;
        const char* version;
        const char* extensions;
        const char* missing;
        unsigned char fence;
        unsigned char debugOutput;
    } cases[] = {
        {"both named", "4.5", "GL_ARB_debug_output GL_NV_fence", nullptr, 1, 1},
        {"neither named", "4.5", "GL_ARB_multitexture", nullptr, 0, 0},
        {"a fence entry point missing", "4.5", "GL_ARB_debug_output GL_NV_fence", "glSetFenceNV", 0,
         1},
        {"fences need 1.2", "1.1", "GL_NV_fence GL_ARB_debug_output", nullptr, 0, 1},
        {"a plain substring test", "4.5", "GL_NV_fence_more", nullptr, 1, 0},
        {"no extension string", "4.5", nullptr, nullptr, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeOGLDriver fake = driver("Mesa", "llvmpipe", c.version, "4.50");
        // Takes the place of the list that driver() gave; it has to happen before configure()
        // reads the string.
        fake.with(GL_EXTENSIONS, c.extensions);
        if (c.missing)
            fake.without(c.missing);
        const auto result = configure(fake);
        EXPECT_EQ(result->extensions[Jt::OGLEXT_GL_NV_FENCE], c.fence);
        EXPECT_EQ(result->extensions[Jt::OGLEXT_GL_ARB_DEBUG_OUTPUT], c.debugOutput);
        // The reference selects the extension's own group within the table, so the pointers below
        // are read from there. Looking at two of them would show a group left half filled.
        const Jt::OGLFcnPtrs_GL_NV_fence& fence = *result->ptrs;
        EXPECT_EQ(fence.glSetFenceNV != nullptr, c.fence == 1);
        EXPECT_EQ(fence.glDeleteFencesNV != nullptr, c.fence == 1);
        const Jt::OGLFcnPtrs_GL_ARB_Debug_Output& debug = *result->ptrs;
        EXPECT_EQ(debug.glDebugMessageCallbackARB != nullptr, c.debugOutput == 1);
    }
}

TEST_F(OGLFcnPtrsTest, TheFirstIndexFormatHoldsForTheProcess) {
    Jt::VBOIndexFormatSlot slot;
    std::array<unsigned char, Jt::OGLEXT_LAST_EXT> extensions{};
    OGLFcnPtrs first;
    first.configure(0, extensions.data(), driver("Mesa", "llvmpipe", "4.5", "4.50"), slot);
    EXPECT_EQ(slot.value(), Jt::VBO_INDEX_FORMAT_PRIMITIVE_RESTART);
    EXPECT_EQ(first._iOGLVersion, 450u);

    OGLFcnPtrs older;
    older.configure(0, extensions.data(), driver("Mesa", "llvmpipe", "2.1", "1.20"), slot);
    EXPECT_EQ(older._iOGLVersion, 110u); // runs without buffer objects
    EXPECT_EQ(slot.value(), Jt::VBO_INDEX_FORMAT_PRIMITIVE_RESTART);

    // A 1.4 driver has no buffer objects to begin with. It therefore doesn't clash with the slot
    // and isn't lowered.
    OGLFcnPtrs oldest;
    oldest.configure(0, extensions.data(), driver("Mesa", "llvmpipe", "1.4", nullptr), slot);
    EXPECT_EQ(oldest._iOGLVersion, 140u); // decides no format, so keeps its version

    // Primitive restart is core from 3.1, so this driver agrees with the stored format and keeps
    // its version.
    OGLFcnPtrs same;
    same.configure(0, extensions.data(), driver("Mesa", "llvmpipe", "3.1", "1.40"), slot);
    EXPECT_EQ(same._iOGLVersion, 310u);
}

TEST_F(OGLFcnPtrsTest, PrimitiveRestartSwitchedOffDecidesPlainIndexBuffers) {
    const struct {
        const char* version;
        const char* primitiveRestart;
        Jt::VBOIndexFormat format;
    } cases[] = {
        {"4.5", nullptr, Jt::VBO_INDEX_FORMAT_PRIMITIVE_RESTART},
        {"4.5", "True", Jt::VBO_INDEX_FORMAT_PLAIN},
        {"4.5", "TRUE", Jt::VBO_INDEX_FORMAT_PRIMITIVE_RESTART},
        {"2.1", nullptr, Jt::VBO_INDEX_FORMAT_PLAIN},
        {"1.4", nullptr, Jt::VBO_INDEX_FORMAT_UNDECIDED},
        {"1.4", "True", Jt::VBO_INDEX_FORMAT_PLAIN},
    };
    for (const auto& c : cases) {
        // A null pointer can't be appended to a std::string, so the unset case is shown as an
        // empty text.
        SCOPED_TRACE(std::string(c.version) + " " + (c.primitiveRestart ? c.primitiveRestart : ""));
        ScopedEnvironmentVariable restart("JT_DISABLE_PRIMRESTART", c.primitiveRestart);
        const auto result = configure(driver("Mesa", "llvmpipe", c.version, "1.20"));
        EXPECT_EQ(result->indexFormat.value(), c.format);
    }
}

// The version in use decides which limits are asked for. From 2.0 on, the texture units come from
// GL_MAX_TEXTURE_IMAGE_UNITS, 32 here, except for the vendor held to 8. At 1.5 the fixed-function
// count of 6 serves for coordinate sets and texture units too, and at 1.2, before multitexture,
// all three are 1. The size switch replaces the driver's 16384 only when it is a positive power of
// two: 32768 is taken although it is larger, 3000 is ignored.
TEST_F(OGLFcnPtrsTest, ContextLimitsFollowTheVersionVendorAndTextureSizeSwitch) {
    const struct {
        const char* name;
        const char* vendor;
        const char* version;
        const char* textureSize;
        Jt::GAPIVersionTag tag;
        int maxTextureSize;
        int fixedUnits;
        int coordSets;
        int textureUnits;
        // Empty below 4.2, where image units don't exist, which is not the same as a driver
        // reporting 0.
        std::optional<int> imageUnits;
    } cases[] = {
        {"4.5", "Mesa", "4.5", nullptr, static_cast<Jt::GAPIVersionTag>(450), 16384, 6, 8, 32, 12},
        {"a power of two above the driver's", "Mesa", "4.5", "32768",
         static_cast<Jt::GAPIVersionTag>(450), 32768, 6, 8, 32, 12},
        {"1024", "Mesa", "4.5", "1024", static_cast<Jt::GAPIVersionTag>(450), 1024, 6, 8, 32, 12},
        {"3000 is no power of two", "Mesa", "4.5", "3000", static_cast<Jt::GAPIVersionTag>(450),
         16384, 6, 8, 32, 12},
        {"0 is ignored", "Mesa", "4.5", "0", static_cast<Jt::GAPIVersionTag>(450), 16384, 6, 8, 32,
         12},
        {"-1024 is ignored", "Mesa", "4.5", "-1024", static_cast<Jt::GAPIVersionTag>(450), 16384, 6,
         8, 32, 12},
        {"ATI has 8 texture units", "ATI Technologies Inc.", "4.1", nullptr,
         static_cast<Jt::GAPIVersionTag>(410), 16384, 6, 8, 8, std::nullopt},
        {"2.1", "Mesa", "2.1", nullptr, static_cast<Jt::GAPIVersionTag>(210), 16384, 6, 8, 32,
         std::nullopt},
        {"1.5 counts fixed-function units only", "Mesa", "1.5", nullptr,
         static_cast<Jt::GAPIVersionTag>(150), 16384, 6, 6, 6, std::nullopt},
        {"1.2 has one texture unit", "Mesa", "1.2", nullptr, static_cast<Jt::GAPIVersionTag>(120),
         16384, 1, 1, 1, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedEnvironmentVariable textureSize("JT_MAX_TEXTURESIZE", c.textureSize);
        FakeOGLDriver fake = driver(c.vendor, "renderer", c.version, "4.50");
        // The 12 coordinate sets lie above the cap of 8, so the expected 8 can come only from the
        // cap and not from the driver's number.
        fake.withInteger(GL_MAX_LIGHTS, 16)
            .withInteger(GL_MAX_TEXTURE_SIZE, 16384)
            .withInteger(GL_MAX_CLIP_PLANES, 6)
            .withInteger(GL_MAX_TEXTURE_UNITS, 6)
            .withInteger(GL_MAX_TEXTURE_COORDS, 12)
            .withInteger(GL_MAX_TEXTURE_IMAGE_UNITS, 32)
            .withInteger(GL_MAX_IMAGE_UNITS, 12);
        const auto result = configure(fake);
        // Must follow configure(), because the limits depend on the version and vendor flags it
        // stored.
        const Jt::OGLContextLimits limits = result->ptrs->contextLimits(fake);
        EXPECT_EQ(limits.versionTag, c.tag);
        EXPECT_EQ(limits.vendor, c.vendor);
        EXPECT_EQ(limits.renderer, "renderer");
        EXPECT_EQ(limits.glslVersion, result->ptrs->_iGLSLVersion);
        EXPECT_EQ(limits.maxLights, 16);
        EXPECT_EQ(limits.maxTextureSize, c.maxTextureSize);
        EXPECT_EQ(limits.maxClipPlanes, 6);
        EXPECT_EQ(limits.fixedFunctionTextureUnits, c.fixedUnits);
        EXPECT_EQ(limits.textureCoordSets, c.coordSets);
        EXPECT_EQ(limits.textureUnits, c.textureUnits);
        EXPECT_EQ(limits.textureImageUnits, c.imageUnits);
    }
}

// The fake has no integers set, so the expected numbers are the defaults used when a query yields
// nothing. Version 2.0 is chosen because it takes the path with separate coordinate sets and image
// units, whose defaults are 8 and 16 beside the 4 fixed-function units.
TEST_F(OGLFcnPtrsTest, ContextLimitsDefaultWhereTheDriverSaysNothing) {
    const FakeOGLDriver fake = driver("Mesa", "llvmpipe", "2.0", "1.10");
    const auto result = configure(fake);
    const Jt::OGLContextLimits limits = result->ptrs->contextLimits(fake);
    EXPECT_EQ(limits.maxLights, 8);
    EXPECT_EQ(limits.maxClipPlanes, 0);
    EXPECT_EQ(limits.fixedFunctionTextureUnits, 4);
    EXPECT_EQ(limits.textureCoordSets, 8);
    EXPECT_EQ(limits.textureUnits, 16);
}

// A table that was never configured has a version outside 110 to 450, and asking it for limits
// raises instead of returning defaults. The reported function belongs to another class and is
// fixed text, so it must not follow a renaming of contextLimits().
TEST_F(OGLFcnPtrsTest, ContextLimitsOfAnUnconfiguredTableRaise) {
    const OGLFcnPtrs unconfigured;
    try {
        unconfigured.contextLimits(FakeOGLDriver());
        ADD_FAILURE() << "no exception";
    } catch (const Jt::StdException& error) {
        EXPECT_EQ(error.function(), "bool __cdecl DaRIRRenderContext::_configureExtensions(void)");
        EXPECT_EQ(error.condition(),
                  "_iOGLVersion >= GAPI_VER_OPENGL_MIN && _iOGLVersion <= GAPI_VER_OPENGL_MAX");
        EXPECT_EQ(error.code(), 5);
    }
}

// The two tables round in opposite directions. versionTag() goes down to the nearest listed
// version and stays within 110 and 450, so 205 gives 200 and 460 gives 450. shadingLanguageCap()
// takes the step above: 205 is past 200 and gets the 120 of 2.1, and 325 gets the 330 of 3.3.
// Below 200 the cap is 0, which is why 199 doesn't get 110.
TEST_F(OGLFcnPtrsTest, VersionTagsAndShadingLanguageCapsFollowTheirTables) {
    const struct {
        unsigned version;
        unsigned tag;
        unsigned shadingLanguageCap;
    } cases[] = {{100, 110, 0},   {110, 110, 0},   {150, 150, 0},   {199, 150, 0},
                 {200, 200, 110}, {205, 200, 120}, {210, 210, 120}, {211, 210, 130},
                 {300, 300, 130}, {310, 310, 140}, {320, 320, 150}, {325, 320, 330},
                 {330, 330, 330}, {400, 400, 400}, {410, 410, 410}, {420, 420, 420},
                 {430, 430, 430}, {440, 440, 440}, {450, 450, 440}, {460, 450, 440}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        EXPECT_EQ(OGLFcnPtrs::versionTag(c.version), c.tag);
        EXPECT_EQ(OGLFcnPtrs::shadingLanguageCap(c.version), c.shadingLanguageCap);
    }
}

// A fresh table answers false even for 1.1. The version is then written straight into the field,
// which shows that the tests depend on that number alone and not on loaded pointers. The digits
// come from it as well: 320 splits into 3, 2 and a release of 0.
TEST_F(OGLFcnPtrsTest, VersionTestsAndDigitsReadTheVersionInUse) {
    OGLFcnPtrs ptrs;
    EXPECT_FALSE(ptrs.isOGL11());
    ptrs._iOGLVersion = 320;
    EXPECT_TRUE(ptrs.isOGL11());
    EXPECT_TRUE(ptrs.isOGL15());
    EXPECT_TRUE(ptrs.isOGL31());
    EXPECT_TRUE(ptrs.isOGL32());
    EXPECT_FALSE(ptrs.isOGL33());
    EXPECT_FALSE(ptrs.isOGL42());
    int major = 0;
    int minor = 0;
    int release = 0;
    EXPECT_TRUE(ptrs.getOGLVersion(major, minor, release));
    EXPECT_EQ(major, 3);
    EXPECT_EQ(minor, 2);
    EXPECT_EQ(release, 0);
}

// Guards the group layouts: adding or dropping an entry point has to be matched by a new count
// here. It reads no environment variables and so does without the fixture.
TEST(OGLFcnPtrsGroupsTest, EachGroupHoldsItsNumberOfEntryPoints) {
    const std::pair<std::size_t, std::size_t> counts[] = {
        {Jt::OGLFcnPtrs11::count, 336},
        {Jt::OGLFcnPtrs12::count, 6},
        {Jt::OGLFcnPtrs13::count, 46},
        {Jt::OGLFcnPtrs14::count, 45},
        {Jt::OGLFcnPtrs15::count, 19},
        {Jt::OGLFcnPtrs20::count, 93},
        {Jt::OGLFcnPtrs21::count, 6},
        {Jt::OGLFcnPtrs30::count, 84},
        {Jt::OGLFcnPtrs31::count, 12},
        {Jt::OGLFcnPtrs32::count, 19},
        {Jt::OGLFcnPtrs33::count, 58},
        {Jt::OGLFcnPtrs40::count, 46},
        {Jt::OGLFcnPtrs41::count, 88},
        {Jt::OGLFcnPtrs42::count, 15},
        {Jt::OGLFcnPtrs43::count, 50},
        {Jt::OGLFcnPtrs44::count, 9},
        {Jt::OGLFcnPtrs45::count, 118},
        {Jt::OGLFcnPtrs_GL_NV_fence::count, 7},
        {Jt::OGLFcnPtrs_GL_ARB_Debug_Output::count, 4}};
    for (const auto& [count, expected] : counts)
        EXPECT_EQ(count, expected);
    // Each group is an array of entry points and nothing else.
    EXPECT_EQ(sizeof(Jt::OGLFcnPtrs45), 118 * sizeof(void*));
}
