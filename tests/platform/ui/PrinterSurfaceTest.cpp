/*
 * Prints to a PDF file and counts its pages, then covers the ways to get no document or no
 * printer: an unwritable path, an unknown printer name and a cancelled dialog. A surface is used
 * in a fixed order: beginDocument, then startPage, drawing and endPage for each page, then
 * endDocument.
 */
#include "platform/ui/PrinterSurface.h"

#include "platform/ui/UiApplication.h"
#include "tests/support/TempFolder.h"

#include <QApplication>
#include <QDialog>
#include <QPrintDialog>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

namespace {

// A file that can't be opened yields an empty string, which the caller's check for the PDF header
// then catches.
std::string fileBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(PrinterSurface, APdfFileGetsOnePageForEveryPageStarted) {
    ASSERT_TRUE(UiApplication::ensure());
    const TempFolder folder;
    const std::filesystem::path path = folder / "pages.pdf";
    {
        // The surface lives in an inner scope, so it is gone before the file is read back.
        auto surface = PrinterSurface::pdfFile(path.string());
        ASSERT_TRUE(surface);
        ASSERT_TRUE(surface->beginDocument(u"Quandrel Korvant 14"));
        EXPECT_EQ(surface->dotsPerInch(), 300);
        // A4 less the device's margins, at 300 pixels an inch.
        EXPECT_GT(surface->pageWidth(), 2000);
        // A4 is 210 mm wide, and 210 / 25.4 * 300 is about 2480.3, so 2481 is the full width
        // rounded up.
        EXPECT_LE(surface->pageWidth(), 2481);
        EXPECT_GT(surface->pageHeight(), surface->pageWidth());
        surface->selectFont({"Courier", 41, false, false, true});
        EXPECT_GT(surface->textWidth(u"abc"), surface->textWidth(u"a"));
        for (int page = 0; page < 3; ++page) {
            surface->startPage();
            surface->drawText(250, 166, u"page");
            surface->drawLine(250, 200, 500, 200);
            surface->endPage();
        }
        surface->endDocument();
    }
    const std::string pdf = fileBytes(path);
    // rfind from position 0 matches only at the very start, so this tests for a prefix without
    // searching the whole file.
    ASSERT_EQ(pdf.rfind("%PDF", 0), 0u);
    // The PDF's page tree node has the type /Pages; [^s] keeps it out of the count, so only the
    // page objects match.
    const std::regex pageObject("/Type\\s*/Page[^s]");
    EXPECT_EQ(std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), pageObject),
                            std::sregex_iterator()),
              3);
}

TEST(PrinterSurface, AFileThatCannotBeWrittenRefusesTheDocument) {
    ASSERT_TRUE(UiApplication::ensure());
    auto surface = PrinterSurface::pdfFile("/nonexistent-folder/for/print.pdf");
    // A bad path still gives a surface; the refusal comes from beginDocument, and the error text
    // must name the file.
    ASSERT_TRUE(surface);
    EXPECT_FALSE(surface->beginDocument(u"Quandrel Korvant 14"));
    EXPECT_NE(surface->lastErrorText().find(u"print.pdf"), std::u16string::npos);
}

TEST(PrinterSurface, AnUnknownPrinterGivesNoSurface) {
    ASSERT_TRUE(UiApplication::ensure());
    EXPECT_FALSE(PrinterSurface::named("no printer of this name"));
}

// The print dialog asks for copies and collation only; cancelled, it gives no printer.
TEST(PrinterSurface, APrintDialogNotConfirmedGivesNoPrinter) {
    ASSERT_TRUE(UiApplication::ensure());
    int asked = 0;
    // Queued before chosen() is called, because the timer can only fire in the event loop that the
    // modal dialog runs.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            ADD_FAILURE() << "no print dialog";
            // Whatever is shown goes, so that the test ends.
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (auto* other = qobject_cast<QDialog*>(widget)) {
                    other->reject();
                }
            }
            return;
        }
        ++asked;
        EXPECT_FALSE(dialog->testOption(QAbstractPrintDialog::PrintPageRange));
        EXPECT_FALSE(dialog->testOption(QAbstractPrintDialog::PrintSelection));
        EXPECT_TRUE(dialog->testOption(QAbstractPrintDialog::PrintCollateCopies));
        dialog->reject();
    });
    EXPECT_EQ(PrinterSurface::chosen(), nullptr);
    // Shows that the handler met the dialog; a null result alone could also come from a dialog
    // that never opened.
    EXPECT_EQ(asked, 1);
}

} // namespace
