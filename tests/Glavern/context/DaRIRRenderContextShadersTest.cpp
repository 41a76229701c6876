/*
 * Follows shaders through a render context: defining a stage compiles its source, binding a handle
 * links the stages, and the group's tables let handles with the same sources share the results.
 * The table sizes show whether something new was made, while GL queries show what the driver
 * really holds. Other cases cover failed compiles and links, deletion, the listing of active
 * parameters and the attribute locations fixed before linking.
 */
#include "Glavern/context/SharedGroupGAPIData.h"
#include "platform/jt/JtGAPIObjMgr.h"
#include "tests/Glavern/context/GlRenderContext.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

// Passing the normal on keeps i_vMCSVtxNorms active, so that its location can be queried. The
// built-in matrix is there for the listing test, which expects to find it among the uniforms.
constexpr const char* vertexSource = "#version 130\n"
                                     "in vec4 i_vMCSVtxCoords;\n"
                                     "in vec3 i_vMCSVtxNorms;\n"
                                     "out vec3 normal;\n"
                                     "void main() {\n"
                                     "    normal = i_vMCSVtxNorms;\n"
                                     "    gl_Position = gl_ModelViewProjectionMatrix * "
                                     "i_vMCSVtxCoords;\n"
                                     "}\n";
// Indexing tints by a uniform keeps all three elements active, because the linker cannot know
// which one will be read.
constexpr const char* fragmentSource = "#version 130\n"
                                       "uniform vec4 tints[3];\n"
                                       "uniform float gain;\n"
                                       "uniform int mode;\n"
                                       "in vec3 normal;\n"
                                       "out vec4 colour;\n"
                                       "void main() {\n"
                                       "    colour = tints[mode] * gain + vec4(normal, 0.0);\n"
                                       "}\n";
// Compiles, but no program can be linked from it.
constexpr const char* fragmentWithoutMain = "#version 130\n"
                                            "out vec4 colour;\n"
                                            "void paint() { colour = vec4(1.0); }\n";

class Shaders : public GlRenderContextTest {
protected:
    // Compiles both stages but links nothing; a link error therefore first appears in bindShader.
    void define(std::uint32_t handle, const char* vertex, const char* fragment) {
        rc().defineShader(handle, Jt::VtxShader, vertex);
        rc().defineShader(handle, Jt::FragShader, fragment);
    }
    // Returns the GL name of the stage, or 0 for a stage the handle has not been given. The lookup
    // succeeds in that case too, so the expectation holds for both.
    std::uint64_t shaderName(std::uint32_t handle, Jt::ShaderType stage) {
        std::uint64_t name = 0;
        EXPECT_TRUE(rc().getGAPIShaderID(handle, name, stage));
        return name;
    }
    // Asks GL and not the context, so that the context's own idea of the current program can be
    // checked against it.
    GLuint currentProgram() {
        GLint program = 0;
        glGetIntegerv(GL_CURRENT_PROGRAM, &program);
        return static_cast<GLuint>(program);
    }
};

} // namespace

TEST_F(Shaders, OneSourceIsCompiledOnceAndOneCombinationLinkedOnce) {
    EXPECT_TRUE(rc().isShaderCapable());
    EXPECT_TRUE(rc().isGeomShaderCapable());
    EXPECT_FALSE(rc().isShaderDefined(1));
    define(1, vertexSource, fragmentSource);
    define(2, vertexSource, fragmentSource);
    EXPECT_TRUE(rc().isShaderDefined(2));
    // Four definitions but two different sources, hence two compiled shaders.
    EXPECT_EQ(rc().group()._hmGLSLShaders.size(), 2u);
    EXPECT_EQ(shaderName(1, Jt::VtxShader), shaderName(2, Jt::VtxShader));
    EXPECT_EQ(shaderName(1, Jt::FragShader), shaderName(2, Jt::FragShader));
    EXPECT_EQ(shaderName(1, Jt::GeomShader), 0u);
    EXPECT_TRUE(glIsShader(static_cast<GLuint>(shaderName(1, Jt::VtxShader))));

    rc().bindShader(1);
    const GLuint program = rc().activeGLSLProgram();
    ASSERT_NE(program, 0u);
    EXPECT_EQ(currentProgram(), program);
    EXPECT_TRUE(rc().isShaderActive());
    rc().bindShader(2);
    // The stages of handle 2 are those of handle 1, so the linked program is found again and the
    // table keeps its single entry.
    EXPECT_EQ(rc().activeGLSLProgram(), program);
    EXPECT_EQ(rc().group()._hmGLSLPrograms.size(), 1u);
    // A linker left to itself may number the attributes as it likes, so a fixed location has to be
    // bound before linking.
    EXPECT_EQ(glGetAttribLocation(program, "i_vMCSVtxNorms"), 2);

    rc().bindShader(0);
    EXPECT_EQ(currentProgram(), 0u);
    EXPECT_FALSE(rc().isShaderActive());
}

TEST_F(Shaders, ACompileErrorRaisesTheDriversLogAndLeavesTheStage) {
    // A good source goes in first, so that there is a stage for the failed one to leave in place.
    rc().defineShader(3, Jt::VtxShader, vertexSource);
    const std::uint64_t before = shaderName(3, Jt::VtxShader);
    try {
        rc().defineShader(3, Jt::VtxShader, "#version 130\nvoid main() { gl_Position = nope; }\n");
        FAIL() << "a broken source compiled";
    } catch (const Jt::StdException& error) {
        // The undeclared identifier can only come from the compiler's log, which shows that the
        // condition carries that log and not a fixed text.
        EXPECT_NE(error.condition().find("nope"), std::string::npos) << error.condition();
        EXPECT_EQ(error.code(), 5);
    }
    EXPECT_EQ(shaderName(3, Jt::VtxShader), before);
    EXPECT_EQ(rc().group()._hmGLSLShaders.size(), 1u);
    // Records are indexed by handle, so handle 3 makes the table four long, slot 0 included.
    EXPECT_EQ(rc().group()._vShaderRec.size(), 4u);
}

TEST_F(Shaders, ALinkErrorIsReportedWithTheLogMakesProgramZeroCurrentAndIsNotRepeated) {
    // A working program is made current first; otherwise program zero after the failure would
    // prove nothing.
    define(1, vertexSource, fragmentSource);
    rc().bindShader(1);
    ASSERT_NE(currentProgram(), 0u);
    define(4, vertexSource, fragmentWithoutMain);
    // Same sources as handle 4, so both handles stand for one combination of stages.
    define(5, vertexSource, fragmentWithoutMain);
    try {
        rc().bindShader(4);
        FAIL() << "a program without main linked";
    } catch (const Jt::StdException& error) {
        EXPECT_FALSE(error.condition().empty());
        EXPECT_NE(error.condition().find("main"), std::string::npos) << error.condition();
        EXPECT_EQ(error.code(), 5);
    }
    EXPECT_EQ(currentProgram(), 0u);
    EXPECT_EQ(rc().activeGLSLProgram(), 0u);
    // One entry is the working program and the other the failed one, which is kept so that it can
    // be recognised.
    EXPECT_EQ(rc().group()._hmGLSLPrograms.size(), 2u);
    // The same stages again: the failure is remembered, nothing is linked or reported.
    EXPECT_NO_THROW(rc().bindShader(5));
    EXPECT_EQ(rc().activeGLSLProgram(), 0u);
    EXPECT_EQ(rc().group()._hmGLSLPrograms.size(), 2u);
}

TEST_F(Shaders, AnEmptySourceChangesNothingAndBadArgumentsAreRefused) {
    rc().defineShader(1, Jt::VtxShader, "");
    EXPECT_FALSE(rc().isShaderDefined(1));
    rc().defineShader(1, Jt::VtxShader, vertexSource);
    // An empty source does not clear a stage that is already defined.
    rc().defineShader(1, Jt::VtxShader, "");
    EXPECT_NE(shaderName(1, Jt::VtxShader), 0u);

    // Handle 0 is what bindShader takes for no shader, so it cannot be defined. Stage 3 is none of
    // the three named in the condition and needs the cast below to be passed at all.
    const struct {
        std::uint32_t handle;
        unsigned stage;
        const char* condition;
    } refused[] = {
        {0, Jt::VtxShader, "hLQZProgObj > 0"},
        {1, 3,
         "eShaderType == Jt::VtxShader || eShaderType == Jt::FragShader || eShaderType == "
         "Jt::GeomShader"},
    };
    for (const auto& c : refused) {
        try {
            rc().defineShader(c.handle, static_cast<Jt::ShaderType>(c.stage), vertexSource);
            ADD_FAILURE() << c.condition;
        } catch (const Jt::StdException& error) {
            EXPECT_EQ(error.condition(), c.condition);
            EXPECT_EQ(error.code(), 1);
        }
    }
    KeptErrors keeping;
    std::uint64_t name = 0;
    EXPECT_FALSE(rc().getGAPIShaderID(1, name, static_cast<Jt::ShaderType>(3)));
}

TEST_F(Shaders, DeletingTheCurrentShaderKeepsItsProgramButBindsAgainNextTime) {
    define(1, vertexSource, fragmentSource);
    rc().bindShader(1);
    const GLuint program = currentProgram();
    // Removes the record of the handle and marks no shader as active, but leaves the program
    // linked and current in GL.
    rc().deleteShader(1);
    EXPECT_FALSE(rc().isShaderDefined(1));
    EXPECT_FALSE(rc().isShaderActive());
    EXPECT_EQ(currentProgram(), program);
    EXPECT_EQ(rc().activeGLSLProgram(), program);

    define(1, vertexSource, fragmentSource);
    // Changes GL behind the context's back. Did the context still take shader 1 for bound, it
    // could skip the bind and program zero would stay current.
    glUseProgram(0);
    rc().bindShader(1);
    EXPECT_EQ(currentProgram(), program); // the same stages: the same program
    rc().deleteAllShaders();
    // Slot 0 survives, and so do the two compiled shaders checked below: deleting handles does not
    // empty the group's tables of GL objects.
    EXPECT_EQ(rc().group()._vShaderRec.size(), 1u);
    EXPECT_FALSE(rc().isShaderDefined(1));
    EXPECT_EQ(rc().group()._hmGLSLShaders.size(), 2u);
}

TEST_F(Shaders, TheActiveUniformsAndAttributesAreListedPerElement) {
    define(1, vertexSource, fragmentSource);
    rc().bindShader(1);
    // Set straight through GL, so the values found in the list must have been read from the
    // program. glUniform acts on the current program, so the bind has to come first.
    glUniform1f(glGetUniformLocation(rc().activeGLSLProgram(), "gain"), 2.5f);
    glUniform1i(glGetUniformLocation(rc().activeGLSLProgram(), "mode"), 1);
    std::vector<Jt::ShaderParam> params;
    rc().extractShaderParams(1, params);

    const auto find = [&params](const char* name, std::uint16_t element = 0) {
        for (const Jt::ShaderParam& param : params) {
            if (param.name == JtString(name) && param.elementIndex == element)
                return &param;
        }
        // The cast is required: a lambda without a declared return type needs the same type from
        // each return, and a bare nullptr has its own.
        return static_cast<const Jt::ShaderParam*>(nullptr);
    };
    for (std::uint16_t element = 0; element < 3; ++element) {
        // Each element is listed under the name GL reports for the array, "tints[0]"; elementIndex
        // alone tells them apart.
        const Jt::ShaderParam* tint = find("tints[0]", element);
        ASSERT_NE(tint, nullptr) << element;
        EXPECT_EQ(tint->eParamType, JT_PARAMTYPE_V4F);
        EXPECT_EQ(tint->paramClass, Jt::ShaderParam::uniformClass);
    }
    ASSERT_NE(find("gain"), nullptr);
    EXPECT_EQ(find("gain")->eParamType, JT_PARAMTYPE_FLOAT);
    EXPECT_EQ(find("gain")->valueAs<float>(), 2.5f);
    EXPECT_EQ(find("mode")->valueAs<std::int32_t>(), 1);
    EXPECT_TRUE(find("gain")->holdsExplicitValue());
    const Jt::ShaderParam* builtin = find("gl_ModelViewProjectionMatrix");
    ASSERT_NE(builtin, nullptr);
    EXPECT_EQ(builtin->eParamType, JT_PARAMTYPE_MATRIX_4X4);
    // A built-in uniform is listed with its type, but its value bytes stay zero.
    EXPECT_EQ(builtin->value, (std::array<std::byte, Jt::ShaderParam::valueBytes>{}));

    const Jt::ShaderParam* coords = find("i_vMCSVtxCoords");
    ASSERT_NE(coords, nullptr);
    EXPECT_EQ(coords->paramClass, Jt::ShaderParam::vertexAttribClass);
    EXPECT_EQ(coords->eParamType, JT_PARAMTYPE_V4F);
    // Uniforms come first.
    EXPECT_EQ(params.back().paramClass, Jt::ShaderParam::vertexAttribClass);
    EXPECT_EQ(params.front().paramClass, Jt::ShaderParam::uniformClass);
}

TEST_F(Shaders, AnAuxiliaryFieldIsBoundAtItsLocationBeforeLinking) {
    Jt::AuxVtxField weight;
    weight.name = "i_vShaderTestWeight";
    // The last hex digit is the location found below, 7; the 0x10 does not add to it.
    weight.bindPoint = 0x17;
    // Must precede the bind, because GL applies attribute bindings when a program is linked. The
    // manager is shared through instance() and the field is not taken out again, so its name
    // should stay unique to this test.
    Jt::GAPIObjMgr::instance().registerAuxVtxField(weight);
    define(1,
           "#version 130\nin float i_vShaderTestWeight;\n"
           "void main() { gl_Position = vec4(i_vShaderTestWeight); }\n",
           "#version 130\nout vec4 c;\nvoid main() { c = vec4(1.0); }\n");
    rc().bindShader(1);
    EXPECT_EQ(glGetAttribLocation(rc().activeGLSLProgram(), "i_vShaderTestWeight"), 7);
}
