// A render context with a program of the test's uniforms bound, records that name them, and
// what GL holds of them afterwards.
#pragma once

#include "platform/jt/JtShaderParam.h"
#include "platform/jt/JtState.h"
#include "platform/jt/JtStdException.h"
#include "tests/Glavern/context/GlRenderContext.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

// Draws the whole frame; attribute 0 is the position.
inline constexpr const char* shaderParamsVertexSource = "#version 130\n"
                                                        "in vec4 i_vMCSVtxCoords;\n"
                                                        "void main() {\n"
                                                        "    gl_Position = i_vMCSVtxCoords;\n"
                                                        "}\n";

class ShaderParamsTest : public GlRenderContextTest {
protected:
    // Defines the handle with the fragment source and binds it.
    GLuint bindProgram(std::uint32_t handle, const std::string& fragment) {
        rc().defineShader(handle, Jt::VtxShader, shaderParamsVertexSource);
        rc().defineShader(handle, Jt::FragShader, fragment.c_str());
        rc().bindShader(handle);
        EXPECT_NE(rc().activeGLSLProgram(), 0u);
        return rc().activeGLSLProgram();
    }
    GLint location(const char* name) const {
        return glGetUniformLocation(rc_->activeGLSLProgram(), name);
    }
    std::array<float, 16> floats(const char* name) const {
        std::array<float, 16> values{};
        glGetUniformfv(rc_->activeGLSLProgram(), location(name), values.data());
        return values;
    }
    std::array<GLint, 16> ints(const char* name) const {
        std::array<GLint, 16> values{};
        glGetUniformiv(rc_->activeGLSLProgram(), location(name), values.data());
        return values;
    }
    std::array<float, 4> vec4(const char* name) const {
        const auto values = floats(name);
        return {values[0], values[1], values[2], values[3]};
    }

    static Jt::ShaderParam semanticParam(const char* name, std::int32_t type,
                                         std::int32_t semantic) {
        Jt::ShaderParam param;
        param.name = JtString(name);
        param.eParamType = type;
        param.setSemantic(semantic);
        return param;
    }
    template <class T>
    static Jt::ShaderParam explicitParam(const char* name, std::int32_t type, const T& value) {
        Jt::ShaderParam param;
        param.name = JtString(name);
        param.eParamType = type;
        param.setValue(value);
        return param;
    }
    // Applies the one record to the bound program.
    void apply(const Jt::ShaderParam& param, const JtState* state = nullptr) {
        Jt::ShaderParamSet set;
        set.append(param);
        rc().bindShaderParams(rc().activeShader(), set, state);
    }

    // Runs the call, which must raise the check text with the code.
    template <class Call>
    static void expectRaised(Call call, const std::string& check, std::int32_t code,
                             const std::string& what) {
        try {
            call();
            ADD_FAILURE() << what << ": nothing raised";
        } catch (const Jt::StdException& error) {
            EXPECT_EQ(error.condition(), check) << what;
            EXPECT_EQ(error.code(), code) << what;
        }
    }

    // The whole frame drawn with the bound program; the colour at its middle, 0 to 255.
    std::array<int, 4> paintedColour() {
        glDisable(GL_DEPTH_TEST);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        glBegin(GL_QUADS);
        glVertex2f(-1, -1);
        glVertex2f(1, -1);
        glVertex2f(1, 1);
        glVertex2f(-1, 1);
        glEnd();
        std::array<unsigned char, 4> pixel{};
        glReadPixels(32, 32, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
        return {pixel[0], pixel[1], pixel[2], pixel[3]};
    }
};

// A colour of 0 to 1 as the frame stores it.
inline std::array<int, 4> storedColour(const std::array<float, 4>& colour) {
    std::array<int, 4> stored{};
    for (std::size_t i = 0; i < 4; ++i)
        stored[i] = static_cast<int>(colour[i] * 255.0f + 0.5f);
    return stored;
}

// Each component within one step of the expected.
inline void expectColourNear(const std::array<int, 4>& actual, const std::array<int, 4>& expected,
                             const std::string& what) {
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(actual[i], expected[i], 1) << what << " component " << i;
}
