/*
 * Checks both directions between the toolkit's buffer bits and EGL: fromBits turns a configuration
 * word and a type word into the least sizes to ask for, and noteConfig writes what EGL chose back
 * into two such words. Both work on plain values, so no library has to be started. Each table row
 * is one case, named in the failure message.
 */
#include "Fenstrel/contexts/JtGlBufferRequest.h"

#include "platform/jt/JtRenderEnums.h"

#include <gtest/gtest.h>

namespace {

struct RequestCase {
    const char* name;
    std::uint32_t config;
    std::uint32_t types;
    GlBufferRequest expected;
};

// A pbuffer is simply the opposite of a window here. The api is left at its default, which the
// test checks separately.
GlBufferRequest request(bool window, bool doubleBuffer, bool stereo, int samples, int colour,
                        int alpha, int depth, int stencil, int accum, int accumAlpha) {
    GlBufferRequest r;
    r.window = window;
    r.pbuffer = !window;
    r.doubleBuffer = doubleBuffer;
    r.stereo = stereo;
    r.samples = samples;
    r.colourBits = colour;
    r.alphaBits = alpha;
    r.depthBits = depth;
    r.stencilBits = stencil;
    r.accumBits = accum;
    r.accumAlphaBits = accumAlpha;
    return r;
}

// The type word 80 is colour and depth; 976 adds 128, 256 and 512 for stencil, accumulation and
// multisampling. In the configuration word 1030 is 1024 + 4 + 2 and 1034 is 1024 + 8 + 2, so they
// differ only in mono against stereo, and 1024 asks for 4 samples.
const RequestCase requestCases[] = {
    // The 3D views: double-buffered, 4 samples, colour, depth, stencil, accumulation, no alpha.
    {"view", 1030, 976, request(true, true, false, 4, 24, 0, 24, 1, 16, 0)},
    {"stereo view", 1034, 976, request(true, true, true, 4, 24, 0, 24, 1, 16, 0)},
    // The visibility simplifier's off-screen context.
    {"simplifier", 5, 80, request(true, false, false, 0, 24, 0, 24, 0, 0, 0)},
    {"pbuffer with alpha and accumulation", 5,
     JT_BUFFER_COLOR | JT_BUFFER_ALPHA | JT_BUFFER_ACCUM | JT_BUFFER_PBUFFER,
     request(false, false, false, 0, 24, 8, 0, 0, 16, 16)},
    // Sample flags without the multisample buffer ask for none.
    {"samples without multisample buffer", 0x806, 80,
     request(true, true, false, 0, 24, 0, 24, 0, 0, 0)},
    {"8 samples", 0x806, JT_BUFFER_COLOR | JT_BUFFER_MULTISAMPLE,
     request(true, true, false, 8, 24, 0, 0, 0, 0, 0)},
    {"no colour", 5, JT_BUFFER_DEPTH, request(true, false, false, 0, 0, 0, 24, 0, 0, 0)},
};

TEST(JtGlBufferRequest, ConfigurationAndTypesBecomeTheLeastBuffersOfAnEglRequest) {
    for (const RequestCase& c : requestCases) {
        SCOPED_TRACE(c.name);
        // The sizes are minimums, so a stencil of 1 accepts a buffer of any depth.
        const std::optional<GlBufferRequest> got = JtGlBufferRequest::fromBits(c.config, c.types);
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->window, c.expected.window);
        EXPECT_EQ(got->pbuffer, c.expected.pbuffer);
        EXPECT_EQ(got->doubleBuffer, c.expected.doubleBuffer);
        EXPECT_EQ(got->stereo, c.expected.stereo);
        EXPECT_EQ(got->samples, c.expected.samples);
        EXPECT_EQ(got->colourBits, c.expected.colourBits);
        EXPECT_EQ(got->alphaBits, c.expected.alphaBits);
        EXPECT_EQ(got->depthBits, c.expected.depthBits);
        EXPECT_EQ(got->stencilBits, c.expected.stencilBits);
        EXPECT_EQ(got->accumBits, c.expected.accumBits);
        EXPECT_EQ(got->accumAlphaBits, c.expected.accumAlphaBits);
        EXPECT_EQ(got->api, GlApi::OpenGl);
    }
}

TEST(JtGlBufferRequest, AMultisampleBufferWithoutASampleCountIsNoRequest) {
    // The configuration 6 has no sample flag, so the multisample bit has no count to go with it.
    // The reverse, a flag without the bit, is a valid request above.
    EXPECT_FALSE(JtGlBufferRequest::fromBits(6, JT_BUFFER_COLOR | JT_BUFFER_MULTISAMPLE));
    // Bits 8 to 15 other than the named sample flags are no sample count either.
    EXPECT_FALSE(JtGlBufferRequest::fromBits(0x106, JT_BUFFER_COLOR | JT_BUFFER_MULTISAMPLE));
}

struct NoteCase {
    const char* name;
    GlConfigBuffers buffers;
    JtGlBufferRequest::JtGlDrawable drawable;
    std::uint32_t oldTypes;
    std::uint32_t config;
    std::uint32_t types;
};

// In the second row the old 0xFFF00000 comes back as 0x0FF00000: bits 20 to 27 are kept and the
// top four cleared. The buffer bits are rebuilt from the chosen sizes, so alpha appears although
// it was not in 976, and stencil goes because it has 0 bits.
const NoteCase noteCases[] = {
    // The accumulation and multisample wishes go where EGL gave none.
    {"window, no samples",
     {8, 8, 8, 0, 24, 8, 0, true, true},
     {true, false},
     976,
     6,
     JT_BUFFER_COLOR | JT_BUFFER_DEPTH | JT_BUFFER_STENCIL},
    {"window, 8 samples",
     {8, 8, 8, 8, 24, 0, 8, true, true},
     {true, false},
     0xFFF00000u | 976,
     0x806,
     0x0FF00000u | JT_BUFFER_COLOR | JT_BUFFER_ALPHA | JT_BUFFER_DEPTH | JT_BUFFER_MULTISAMPLE},
    {"pbuffer",
     {8, 8, 8, 8, 0, 0, 0, true, false},
     {false, true},
     80,
     5,
     JT_BUFFER_COLOR | JT_BUFFER_ALPHA | JT_BUFFER_PBUFFER},
};

TEST(JtGlBufferRequest, TheChosenConfigurationRewritesConfigurationAndTypes) {
    for (const NoteCase& c : noteCases) {
        SCOPED_TRACE(c.name);
        // The old configuration word is not passed, as the new one follows from the chosen buffers
        // and the drawable alone.
        const JtGlBufferRequest::NotedBits noted =
            JtGlBufferRequest::noteConfig(c.buffers, c.drawable, c.oldTypes);
        EXPECT_EQ(noted.bufferConfig, c.config);
        EXPECT_EQ(noted.bufferTypes, c.types);
    }
}

} // namespace
