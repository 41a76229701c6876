// The facade's services for the method editor control: the printed page, its font and listing,
// the zoom steps of the editor font, and the method's path and names.
#include "KorvantBase/ObjLink.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/methods/MethodEdit.h"
#include "KorvantCore/script/CompileEntry.h"
#include "KorvantCore/script/TypeSpecTable.h"
#include "tests/KorvantCore/methods/RecordingEditWindow.h"
#include "tests/KorvantCore/script/TimedRunFixture.h"

#include <QFont>
#include <QFontMetrics>
#ifdef KORVANT_PRINT_SUPPORT
#include <QPrinter>
#include <QPrinterInfo>
#endif

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

using VantrixAPIMethodEditorTest = TimedRunTest;

TEST_F(VantrixAPIMethodEditorTest, APrintedMethodHasItsMarginsFontAndNumberedLines) {
    VantrixAPI& api = *VantrixAPI::Vantrix();
    int resolution = 0;
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    api.EditorGetPrintParameters(resolution, left, top, right, bottom);
    EXPECT_EQ(resolution, 72);
    EXPECT_EQ(left, 60);
    EXPECT_EQ(top, 40);
    EXPECT_EQ(right, 10);
    EXPECT_EQ(bottom, 40);

    std::unique_ptr<QFont> font = api.EditorGetPrintFont(144);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->family(), QStringLiteral("Consolas"));
    EXPECT_EQ(font->pixelSize(), 20);
    EXPECT_TRUE(font->fixedPitch());
    EXPECT_EQ(font->weight(), QFont::Normal);

    EXPECT_EQ(api.EditorFormatForPrinting(u"if a\n\tprint 1\nend", 0, nullptr),
              u"1: if a\n2:     print 1\n3: end\n");
    const QFontMetrics metrics(*font);
    const std::u16string wide = u"print \"a long line of words that does not fit\"";
    const std::u16string listing = api.EditorFormatForPrinting(
        wide, metrics.horizontalAdvance(QStringLiteral("1: print \"a long line")), &metrics);
    EXPECT_NE(listing.find(u" \u2026\n"), std::u16string::npos);
    EXPECT_EQ(listing.rfind(u"1: print", 0), 0u);
}

TEST_F(VantrixAPIMethodEditorTest, ZoomingStepsThroughTheSizesAndStopsAtTheEnds) {
    VantrixAPI& api = *VantrixAPI::Vantrix();
    QFont font(QStringLiteral("Consolas"));
    struct Case {
        const char* what;
        short step;
        int pixels;
        int height;
    };
    const Case cases[] = {
        {"in from 72 points keeps 72", 1, 72, -72}, {"out from 6 points keeps 6", -1, 6, -6},
        {"in from 11 points", 1, 11, -12},          {"out from 11 points", -1, 11, -10},
        {"step 0 keeps the height", 0, 13, -13},    {"to the smallest", -32768, 30, -6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        font.setPixelSize(c.pixels);
        EXPECT_EQ(api.EditorGetAdjustedFontSize(c.step, font, 72), c.height);
    }
}

#ifdef KORVANT_PRINT_SUPPORT
TEST_F(VantrixAPIMethodEditorTest, APrinterNamedByNoneIsNotFoundAndTheChoiceReachesTheDialog) {
    VantrixAPI& api = *VantrixAPI::Vantrix();
    EXPECT_EQ(api.PrinterCreateDC(QStringLiteral("no printer bears this name 7f3a")), nullptr);
    QPrinter printer;
    const QString before = printer.printerName();
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        // Nothing chosen and no default printer.
        EXPECT_FALSE(api.PrinterFillDlgCfg(printer));
        EXPECT_EQ(printer.printerName(), before);
    }
    api.PrinterSetDevModeAndNames(QStringLiteral("Chosen"));
    EXPECT_TRUE(api.PrinterFillDlgCfg(printer));
    // Asking for a printer by name forgets the choice.
    EXPECT_EQ(api.PrinterCreateDC(QStringLiteral("no printer bears this name 7f3a")), nullptr);
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        EXPECT_FALSE(api.PrinterFillDlgCfg(printer));
    }
}
#endif

TEST_F(VantrixAPIMethodEditorTest, TheEditorsMethodGivesItsPathAndTheNamesItsTextDeclares) {
    VantrixAPI& api = *VantrixAPI::Vantrix();
    TestMethod* edited = methodInFrame("m", "print 1\n");
    RecordingWindow window;
    MethodEdit& editor = edited->core().onEditorCreate(window);
    ObjLink* link = editor.getObjLink();
    EXPECT_EQ(api.EditorGetMethodPath(link), u".Model.m");
    api.EditorGetMethodSymbols(link, u"param p: real\nvar l\u00e4nge: integer\nprint p\n");
    EXPECT_NE(CompileEntry::collectedParameters().find("p"), nullptr);
    EXPECT_NE(CompileEntry::collectedLocals().find("l\xc3\xa4nge"), nullptr);
    link->forgetIt();
    edited->core().forgetEditor();
    EXPECT_EQ(api.EditorGetMethodPath(nullptr), u"");
}

TEST_F(VantrixAPIMethodEditorTest, BreakpointsOnLinesNoTextHasAreRefused) {
    VantrixAPI& api = *VantrixAPI::Vantrix();
    TestMethod* edited = methodInFrame("m", "print 1\nprint 2\n");
    RecordingWindow window;
    MethodEdit& editor = edited->core().onEditorCreate(window);
    ObjLink* link = editor.getObjLink();
    for (const int line : {-7, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()}) {
        SCOPED_TRACE(line);
        for (const bool instance : {false, true}) {
            EXPECT_EQ(api.EditorFindBreakPoint(link, line, instance), -1);
            int toggled = line;
            EXPECT_FALSE(api.OnEditorToggleBreakPoint(link, toggled, instance, true));
            int to = line;
            EXPECT_FALSE(api.OnEditorChangeBreakPoint(link, 0, to, instance));
            EXPECT_FALSE(api.OnEditorChangeBreakPoint(link, line, to, instance));
        }
    }
    int line = 1;
    ASSERT_TRUE(api.OnEditorToggleBreakPoint(link, line, false, true));
    EXPECT_EQ(api.EditorFindBreakPoint(link, 1, false), 1);
    int to = std::numeric_limits<int>::max();
    EXPECT_FALSE(api.OnEditorChangeBreakPoint(link, 1, to, false));
    EXPECT_EQ(api.EditorFindBreakPoint(link, 1, false), 1) << "the breakpoint stays";
    link->forgetIt();
    edited->core().forgetEditor();
}

} // namespace
