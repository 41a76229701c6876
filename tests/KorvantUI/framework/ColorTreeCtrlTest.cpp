// The coloured tree: an item's text split into its colours' parts, and the parts painted in
// them.
#include "KorvantUI/framework/ColorTreeCtrl.h"

#include "platform/ui/UiApplication.h"

#include <QImage>

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(ColorTreeCtrl, ATextSplitsIntoItsColoursPartsWithTheLongerOnesLast) {
    struct Case {
        const char* text;
        int count;
        QStringList parts;
    };
    for (const Case& c : {Case{"ab", 3, {"a", "b", "*"}}, Case{"abcdefg", 3, {"ab", "cd", "efg"}},
                          Case{"abc", 1, {"abc"}}})
        EXPECT_EQ(ColorTreeCtrl::segments(c.text, c.count), c.parts) << c.text;
}

TEST(ColorTreeCtrl, AColouredItemIsPaintedInEachOfItsColours) {
    ASSERT_TRUE(UiApplication::ensure());
    ColorTreeCtrl tree;
    tree.resize(300, 100);
    auto* item = new QTreeWidgetItem(&tree, QStringList{"MMMMMMMMMMMM"});
    const std::array<QColor, 3> colours = {QColor(255, 0, 0), QColor(0, 160, 0), QColor(0, 0, 255)};
    tree.colours.insert(item, {colours, 3});
    QImage image = tree.grab().toImage();
    std::set<QRgb> seen;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            seen.insert(image.pixel(x, y) | 0xFF000000);
    for (const QColor& colour : colours)
        EXPECT_TRUE(seen.count(colour.rgb())) << colour.name().toStdString();
}

} // namespace
