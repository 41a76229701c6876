// The material button: the pushed frame with the material's diffuse colour two pixels inside,
// light grey without a material, and the hold it keeps on the material.
#include "Korvant3D/pages/CMaterialButton.h"

#include "platform/ui/UiApplication.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <vector>

namespace {

class CMaterialButtonTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(UiApplication::ensure()); }
};

// Magenta goes in first to mark pixels the button leaves unpainted, so that a missing frame can't
// pass for a drawn one.
QImage painted(CMaterialButton& button) {
    QImage image(button.size(), QImage::Format_RGB32);
    image.fill(Qt::magenta);
    button.render(&image);
    return image;
}

TEST_F(CMaterialButtonTest, FillsTwoPixelsInsideItsFrameWithTheDiffuseColour) {
    struct FillCase {
        bool withMaterial;
        JtMaterial::Color diffuse;
        QColor fill;
    };
    // Channels are scaled to 255 and cut, not rounded: 0.5 * 255 = 127.5 gives 127. The alpha of
    // 0.5 in the last case doesn't change the fill.
    const std::vector<FillCase> cases = {
        {false, {}, QColor(0xCC, 0xCC, 0xCC)},
        {true, {1, 0.5f, 0, 1}, QColor(255, 127, 0)},
        {true, {0.2f, 0.4f, 0.6f, 0.5f}, QColor(51, 102, 153)},
    };
    for (const FillCase& c : cases) {
        CMaterialButton button;
        button.resize(40, 20);
        if (c.withMaterial) {
            JtRef<JtMaterial> material = makeJtRef<JtMaterial>();
            ASSERT_TRUE(material->setDiffuseColor(c.diffuse));
            // The local reference ends with this block, so from here to the painting the button's
            // own hold keeps the material alive.
            button.setMaterial(material.get());
        }
        const QImage image = painted(button);
        // At 40 by 20, (2, 2) and (37, 17) are the first and last pixels inside a border two wide.
        for (const QPoint inside : {QPoint(2, 2), QPoint(20, 10), QPoint(37, 17)})
            EXPECT_EQ(image.pixelColor(inside), c.fill) << inside.x() << "," << inside.y();
        // The frame is drawn around the fill.
        int outside = 0;
        // Counts edge pixels that are neither fill nor untouched magenta. One is enough, so the
        // test doesn't depend on the frame's style.
        for (const QPoint edge : {QPoint(0, 10), QPoint(1, 10), QPoint(20, 0), QPoint(20, 19)})
            outside += image.pixelColor(edge) != c.fill && image.pixelColor(edge) != Qt::magenta;
        EXPECT_GT(outside, 0) << "no frame";
    }
}

TEST_F(CMaterialButtonTest, HoldsItsMaterialUntilItGoes) {
    JtRef<JtMaterial> material = makeJtRef<JtMaterial>();
    // The counts are compared with this starting value rather than with a fixed number.
    const std::int32_t alone = material->useCount();
    {
        CMaterialButton button;
        button.setMaterial(material.get());
        EXPECT_EQ(button.material(), material.get());
        EXPECT_EQ(material->useCount(), alone + 1);
        button.setMaterial(nullptr);
        EXPECT_EQ(material->useCount(), alone);
        EXPECT_EQ(button.material(), nullptr);
        // Set once more so that the button still holds the material when the scope ends, and its
        // destructor has to give it back.
        button.setMaterial(material.get());
    }
    EXPECT_EQ(material->useCount(), alone);
}

} // namespace
