/*
 * Checks how a render context manages texture objects, comparing its handle table and unit records
 * with what GL reports. Binding a handle creates the GL name on demand and stores it in the
 * group's table at the handle's index. Deleting one handle clears the records at once but leaves
 * the GL texture alive until pending deletes are processed, while deleting all handles takes
 * effect immediately.
 */
#include "Glavern/context/SharedGroupGAPIData.h"
#include "tests/Glavern/context/GlRenderContext.h"

#include <gtest/gtest.h>

namespace {

constexpr JtTexType texture2D{0};

class Textures : public GlRenderContextTest {
protected:
    // Leaves the unit it was asked about active.
    GLuint boundOnUnit(std::uint32_t unit) {
        glActiveTexture(GL_TEXTURE0 + unit);
        GLint name = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &name);
        return static_cast<GLuint>(name);
    }
};

} // namespace

TEST_F(Textures, BindingToAUnitMakesTheNameAndRecordsTheHandle) {
    rc().bindTexObj(2, 7, texture2D);
    // The handle is the index, so binding handle 7 first must have grown the table to at least
    // eight entries.
    const std::uint32_t name = rc().group()._vTexObjID.at(7);
    ASSERT_NE(name, 0u);
    EXPECT_EQ(boundOnUnit(2), name);
    EXPECT_EQ(boundOnUnit(0), 0u);
    EXPECT_TRUE(glIsTexture(name));
    EXPECT_EQ(rc().boundTexObj(2), 7u);
    EXPECT_EQ(rc().boundTexObj(0), 0u);
}

TEST_F(Textures, AUnitPastTheContextsUnitsIsRefused) {
    // Units count from 0, so the count itself is the first one refused.
    const auto units = static_cast<std::uint32_t>(rc().gapiInfo().textureUnits);
    ASSERT_GT(units, 1u);
    try {
        rc().bindTexObj(units, 1, texture2D);
        // FAIL() returns from the test and does not throw, so the handler sees only the context's
        // exception.
        FAIL() << "unit " << units << " was bound";
    } catch (const Jt::StdException& error) {
        EXPECT_EQ(error.condition(), "iTexUnit < _nTextureUnits");
        EXPECT_EQ(error.code(), 1);
    }
    // The refusal comes before a table entry is made.
    EXPECT_TRUE(rc().group()._vTexObjID.empty());
}

TEST_F(Textures, DeletingABoundTextureClearsEveryUnitHoldingItAndDeletesItInThePass) {
    // Handle 3 sits on two units and must leave both, while handle 1 on unit 4 has to survive.
    rc().bindTexObj(2, 3, texture2D);
    rc().bindTexObj(5, 3, texture2D);
    rc().bindTexObj(4, 1, texture2D);
    // Read before the deletion, after which the table no longer leads to the name.
    const std::uint32_t name = rc().group()._vTexObjID.at(3);
    // Four entries make index 3 exist, and a size other than the default shows that it is reset.
    rc().group()._vvTexSize.assign(4, {16, 16});

    rc().deleteTexObj(3);
    EXPECT_EQ(rc().boundTexObj(2), 0u);
    EXPECT_EQ(rc().boundTexObj(5), 0u);
    EXPECT_EQ(rc().boundTexObj(4), 1u);
    EXPECT_EQ(rc().group()._vvTexSize[3], (DaRIRRenderContext::SharedGroupGAPIData::TexSize{}));
    EXPECT_FALSE(rc().isTexObjDefined(3));
    EXPECT_TRUE(glIsTexture(name));
    rc().processPendingDeletes();
    EXPECT_FALSE(glIsTexture(name));
}

TEST_F(Textures, DeletingAllTexturesDeletesThemAtOnce) {
    rc().bindTexObj(0, 1, texture2D);
    rc().bindTexObj(1, 2, texture2D);
    const std::uint32_t first = rc().group()._vTexObjID.at(1);
    const std::uint32_t second = rc().group()._vTexObjID.at(2);
    rc().deleteAllTexObjs();
    EXPECT_FALSE(glIsTexture(first));
    EXPECT_FALSE(glIsTexture(second));
    EXPECT_EQ(rc().group()._vTexObjID, std::vector<std::uint32_t>{0});
}

TEST_F(Textures, AnImageUnitTakesTheTextureWithTheInternalFormatAndIsClearedAgain) {
    rc().bindTexObj(0, 4, texture2D);
    const std::uint32_t name = rc().group()._vTexObjID.at(4);
    // Storage goes to the texture on the active unit, which is the one just bound. Its format
    // matches the GL_RGBA8 that the image binding derives from RGBA and unsigned bytes.
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, 4, 4);
    rc().bindImageTexture(1, 4, JT_PXLFMT_RGBA, JT_PXLDATA_TYPE_UNSIGNED_BYTE, Jt::AccessMode{2});
    GLint bound = 0;
    GLint format = 0;
    GLint access = 0;
    glGetIntegeri_v(GL_IMAGE_BINDING_NAME, 1, &bound);
    glGetIntegeri_v(GL_IMAGE_BINDING_FORMAT, 1, &format);
    glGetIntegeri_v(GL_IMAGE_BINDING_ACCESS, 1, &access);
    EXPECT_EQ(static_cast<GLuint>(bound), name);
    EXPECT_EQ(format, GL_RGBA8);
    EXPECT_EQ(access, GL_READ_WRITE);
    EXPECT_EQ(rc().boundImageTexture(1), 4u);

    rc().disableAllImageTexture();
    // The indexed query reads image unit 1 directly, whatever texture unit is active.
    glGetIntegeri_v(GL_IMAGE_BINDING_NAME, 1, &bound);
    EXPECT_EQ(bound, 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    const auto units = static_cast<std::uint32_t>(rc().gapiInfo().texImageUnits);
    try {
        rc().bindImageTexture(units, 4, JT_PXLFMT_RGBA, JT_PXLDATA_TYPE_UNSIGNED_BYTE,
                              Jt::AccessMode{0});
        FAIL() << "image unit " << units << " was bound";
    } catch (const Jt::StdException& error) {
        EXPECT_EQ(error.condition(), "iUnit < _nTexImageUnits");
    }
}

TEST_F(Textures, TheUnitCountsAreTheContexts) {
    std::int32_t fixedFunction = 0;
    std::int32_t coordSets = 0;
    std::int32_t units = 0;
    EXPECT_TRUE(rc().getNumTextureUnits(fixedFunction, coordSets, units));
    GLint driverUnits = 0;
    glGetIntegerv(GL_MAX_TEXTURE_IMAGE_UNITS, &driverUnits);
    // Compared with the driver's own answer, not just with the context's stored info.
    EXPECT_EQ(units, driverUnits);
    EXPECT_EQ(fixedFunction, rc().gapiInfo().fixedFunctionTextureUnits);
    EXPECT_EQ(coordSets, rc().gapiInfo().textureCoordSets);
}
