// Captions of document windows: title and path joined, and the path shortened from its middle to
// the width the caption bar leaves.
#include "KorvantCore/api/WindowCaption.h"

#include "platform/ui/UiApplication.h"

#include <QFont>
#include <QFontMetrics>

#include <gtest/gtest.h>

namespace {

TEST(WindowCaption, APathGivesWayFromItsMiddleUntilTheCaptionFits) {
    ASSERT_TRUE(UiApplication::ensure());
    const QFontMetrics metrics(QFont(QStringLiteral("DejaVu Sans"), 10));
    auto wide = [&metrics](const char* text) {
        return metrics.horizontalAdvance(QString::fromUtf8(text));
    };
    const char* full = "Controls - .Models.Frame.Sub.Drain";
    const char* once = "Controls - .Models…Sub.Drain";
    const char* twice = "Controls - …Sub.Drain";
    const char* last = "Controls - …Drain";
    struct Case {
        const char* caption;
        int width;
        const char* shortened;
    };
    const Case cases[] = {
        {full, wide(full), full},
        {full, wide(full) - 1, once},
        {full, wide(once), once},
        {full, wide(once) - 1, twice},
        {full, wide(twice) - 1, last},
        {full, 1, last},
        // No width to fit: the caption stays whole.
        {full, 0, full},
        {full, -20, full},
        // Without a dash the whole caption is the path.
        {".Models.Frame.Drain", 1, "…Drain"},
        // A run of separators counts as one, "…" among them.
        {"Net - .A..B.C", 1, "Net - …C"},
        // The path before the dash is not shortened; the title behind it has no dots.
        {".Models.Frame.Sub.Drain - Controls", 1, ".Models.Frame.Sub.Drain - Controls"},
        {"Controls - .Drain", 1, "Controls - .Drain"},
        {"Controls -", 1, "Controls -"},
    };
    for (const Case& c : cases) {
        QString caption = QString::fromUtf8(c.caption);
        WindowCaption::shorten(caption, c.width, metrics);
        EXPECT_EQ(caption.toStdString(), c.shortened) << c.caption << " at " << c.width;
    }
}

TEST(WindowCaption, TitleAndPathAreJoinedByADashInEitherOrder) {
    const struct {
        const char* title;
        const char* path;
        bool pathFirst;
        const char* caption;
    } cases[] = {
        {"Controls", ".Models.Frame", false, "Controls - .Models.Frame"},
        {"Controls", ".Models.Frame", true, ".Models.Frame - Controls"},
        {"Controls", "", false, "Controls"},
        {"", ".Models.Frame", false, ".Models.Frame"},
        {"", "", true, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WindowCaption::join(c.title, c.path, c.pathFirst).toStdString(), c.caption);
}

} // namespace
