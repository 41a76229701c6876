#include "Glavern/tables/BufferBits.h"

#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glext.h>
#include <map>
#include <vector>

namespace buffer_bits_test {

using namespace DaRIR;

constexpr std::uint32_t attachment(int k) {
    return 0x1000u << k;
}

struct BufRow {
    std::uint32_t word;
    bool fbo;
    std::uint32_t gl;
};

TEST(BufferBits, WordsNameTheirBufferFirstMatchWinning) {
    const std::vector<BufRow> rows = {
        {JT_BUFFER_BACK | JT_BUFFER_COLOR, true, GL_COLOR_ATTACHMENT0},
        {JT_BUFFER_BACK | JT_BUFFER_COLOR, false, GL_BACK},
        {JT_BUFFER_FRONT | JT_BUFFER_BACK, false, GL_FRONT_AND_BACK},
        {JT_BUFFER_DEPTH | JT_BUFFER_STENCIL, false, GL_DEPTH},
        {JT_BUFFER_FRONT, false, GL_FRONT},
        {JT_BUFFER_FRONT | JT_BUFFER_LEFT, false, GL_FRONT_LEFT},
        {JT_BUFFER_FRONT | JT_BUFFER_RIGHT, false, GL_FRONT_RIGHT},
        {JT_BUFFER_FRONT | JT_BUFFER_LEFT | JT_BUFFER_BACK, false, GL_FRONT_LEFT},
        {JT_BUFFER_FRONT | attachment(2), false, GL_COLOR_ATTACHMENT2},
        {JT_BUFFER_FRONT | attachment(1) | attachment(3), false, GL_COLOR_ATTACHMENT1},
        {JT_BUFFER_FRONT | JT_BUFFER_COLOR, false, GL_FRONT},
        {JT_BUFFER_BACK | JT_BUFFER_LEFT, false, GL_BACK_LEFT},
        {JT_BUFFER_BACK | JT_BUFFER_RIGHT, false, GL_BACK_RIGHT},
        {JT_BUFFER_LEFT | JT_BUFFER_DEPTH, false, GL_LEFT},
        {JT_BUFFER_LEFT | JT_BUFFER_RIGHT, false, GL_LEFT},
        {JT_BUFFER_RIGHT, false, GL_RIGHT},
        {JT_BUFFER_STENCIL | JT_BUFFER_ACCUM, false, GL_STENCIL},
        {JT_BUFFER_ACCUM | JT_BUFFER_COLOR, false, GL_ACCUM},
        {JT_BUFFER_COLOR | attachment(5), false, GL_COLOR_ATTACHMENT0},
        {attachment(7) | attachment(6), false, GL_COLOR_ATTACHMENT6},
        {0, false, 0},
        {0x20, false, 0},
        {0, true, 0},
        {JT_BUFFER_LEFT, true, GL_COLOR_ATTACHMENT0},
        {JT_BUFFER_FRONT | JT_BUFFER_DEPTH, true, GL_COLOR_ATTACHMENT0},
        {JT_BUFFER_DEPTH, true, GL_DEPTH},
        {attachment(2), true, GL_COLOR_ATTACHMENT2},
        {JT_BUFFER_COLOR, true, GL_COLOR_ATTACHMENT0},
    };
    for (const BufRow& row : rows)
        EXPECT_EQ(bufToOGLBuf(row.word, row.fbo), row.gl)
            << std::hex << "word 0x" << row.word << (row.fbo ? " with" : " without")
            << " a framebuffer object";
}

TEST(BufferBits, EveryBitAloneNamesItsBuffer) {
    const std::map<std::uint32_t, std::uint32_t> withoutFbo = {
        {JT_BUFFER_FRONT, GL_FRONT},
        {JT_BUFFER_BACK, GL_BACK},
        {JT_BUFFER_LEFT, GL_LEFT},
        {JT_BUFFER_RIGHT, GL_RIGHT},
        {JT_BUFFER_COLOR, GL_COLOR_ATTACHMENT0},
        {JT_BUFFER_DEPTH, GL_DEPTH},
        {JT_BUFFER_STENCIL, GL_STENCIL},
        {JT_BUFFER_ACCUM, GL_ACCUM},
    };
    for (int bit = 0; bit < 32; ++bit) {
        const std::uint32_t word = 1u << bit;
        std::uint32_t expected = 0;
        if (const auto known = withoutFbo.find(word); known != withoutFbo.end())
            expected = known->second;
        for (int k = 0; k < 8; ++k)
            if (word == attachment(k))
                expected = GL_COLOR_ATTACHMENT0 + k;
        EXPECT_EQ(bufToOGLBuf(word, false), expected) << "bit " << bit;
        const bool side =
            word & (JT_BUFFER_FRONT | JT_BUFFER_BACK | JT_BUFFER_LEFT | JT_BUFFER_RIGHT);
        EXPECT_EQ(bufToOGLBuf(word, true), side ? GLenum{GL_COLOR_ATTACHMENT0} : expected)
            << "bit " << bit << " with a framebuffer object";
    }
}

TEST(BufferBits, ClearMasksTakeColourDepthStencilAndAccumulation) {
    const std::map<std::uint32_t, std::uint32_t> clearBits = {
        {JT_BUFFER_COLOR, GL_COLOR_BUFFER_BIT},
        {JT_BUFFER_DEPTH, GL_DEPTH_BUFFER_BIT},
        {JT_BUFFER_STENCIL, GL_STENCIL_BUFFER_BIT},
        {JT_BUFFER_ACCUM, GL_ACCUM_BUFFER_BIT},
    };
    for (int bit = 0; bit < 32; ++bit) {
        const auto known = clearBits.find(1u << bit);
        EXPECT_EQ(clearMaskToOGL(1u << bit), known != clearBits.end() ? known->second : 0u)
            << "bit " << bit;
    }
    EXPECT_EQ(clearMaskToOGL(0xFFFFFFFFu), GLbitfield{GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT |
                                                      GL_STENCIL_BUFFER_BIT | GL_ACCUM_BUFFER_BIT});
    EXPECT_EQ(clearMaskToOGL(JT_BUFFER_BACK | JT_BUFFER_COLOR | JT_BUFFER_DEPTH | attachment(3)),
              GLbitfield{GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT});
}

TEST(BufferBits, DrawBuffersAreTheAttachmentsNamedAlone) {
    const std::uint32_t words[] = {attachment(0), attachment(2), JT_BUFFER_COLOR};
    const DrawBufferList list = drawBuffersToOGL(3, words);
    ASSERT_EQ(list.count, 3);
    EXPECT_EQ(list.buffers[0], GLenum{GL_COLOR_ATTACHMENT0});
    EXPECT_EQ(list.buffers[1], GLenum{GL_COLOR_ATTACHMENT2});
    EXPECT_EQ(list.buffers[2], GLenum{GL_NONE});
    for (int i = 3; i < DrawBufferList::maxBuffers; ++i)
        EXPECT_EQ(list.buffers[i], GLenum{GL_NONE}) << i;
}

TEST(BufferBits, DrawBuffersTakeEachAttachmentAndRefuseMixedWords) {
    std::vector<std::uint32_t> words;
    for (int k = 0; k < 8; ++k)
        words.push_back(attachment(k));
    words.push_back(attachment(0) | attachment(1));
    words.push_back(attachment(1) | JT_BUFFER_BACK);
    words.push_back(attachment(8));
    const DrawBufferList list = drawBuffersToOGL(static_cast<int>(words.size()), words.data());
    ASSERT_EQ(list.count, 11);
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(list.buffers[k], GLenum(GL_COLOR_ATTACHMENT0 + k)) << k;
    for (int i = 8; i < 11; ++i)
        EXPECT_EQ(list.buffers[i], GLenum{GL_NONE}) << i;
}

TEST(BufferBits, DrawBufferCountsAreCutToSixteen) {
    const std::vector<std::uint32_t> words(20, attachment(1));
    EXPECT_EQ(drawBuffersToOGL(20, words.data()).count, 16);
    EXPECT_EQ(drawBuffersToOGL(-1, words.data()).count, 0);
    EXPECT_EQ(drawBuffersToOGL(4, nullptr).count, 0);
}

TEST(BufferBits, AccumulationOperationsAreGLs) {
    const std::vector<std::pair<int, std::uint32_t>> rows = {
        {1, GL_ACCUM}, {2, GL_LOAD}, {3, GL_RETURN}, {4, GL_ADD},
        {5, GL_MULT},  {0, 0},       {6, 0},         {-1, 0}};
    for (const auto& [op, gl] : rows)
        EXPECT_EQ(accumOpToOGL(static_cast<JtAccBuffOp>(op)), gl) << op;
}

} // namespace buffer_bits_test
