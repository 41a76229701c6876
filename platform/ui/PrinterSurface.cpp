#include "platform/ui/PrinterSurface.h"

#include "platform/ui/QtText.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRect>

namespace {

class QtPrinterSurface final : public PrintSurface {
public:
    explicit QtPrinterSurface(std::unique_ptr<QPrinter> printer) : printer_(std::move(printer)) {
        printer_->setFullPage(false);
    }

    bool beginDocument(std::u16string_view name) override {
        printer_->setDocName(toQString(name));
        if (painter_.begin(printer_.get())) {
            return true;
        }
        error_ = fromQString(printer_->outputFileName().isEmpty()
                                 ? QStringLiteral("The printer could not start the document.")
                                 : QStringLiteral("The file %1 could not be written.")
                                       .arg(printer_->outputFileName()));
        return false;
    }
    std::u16string lastErrorText() const override { return error_; }

    int pageWidth() const override { return printer_->width(); }
    int pageHeight() const override { return printer_->height(); }
    int dotsPerInch() const override { return printer_->logicalDpiY(); }

    void selectFont(const Font& font) override {
        QFont qfont(
            QString::fromUtf8(font.family.data(), static_cast<qsizetype>(font.family.size())));
        qfont.setPixelSize(font.pixelHeight);
        qfont.setBold(font.bold);
        qfont.setItalic(font.italic);
        qfont.setFixedPitch(font.fixedPitch);
        if (font.fixedPitch) {
            qfont.setStyleHint(QFont::Monospace);
        }
        painter_.setFont(qfont);
    }
    int textWidth(std::u16string_view text) override {
        return painter_.fontMetrics().horizontalAdvance(toQString(text));
    }
    void drawText(int x, int y, std::u16string_view text) override {
        painter_.drawText(x, y + painter_.fontMetrics().ascent(), toQString(text));
    }
    void drawLine(int x1, int y1, int x2, int y2) override { painter_.drawLine(x1, y1, x2, y2); }
    void drawPicture(int x, int y, int width, int height,
                     const ImageFile::Picture& picture) override {
        const QImage image(reinterpret_cast<const uchar*>(picture.argb.data()), picture.width,
                           picture.height, picture.width * 4,
                           picture.hasAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        painter_.drawImage(QRect(x, y, width, height), image);
    }
    void fillRectangle(int x, int y, int width, int height) override {
        painter_.fillRect(x, y, width, height, Qt::black);
    }

    // The painter begins the first page with the document.
    void startPage() override {
        if (pagesStarted_++ > 0) {
            printer_->newPage();
        }
    }
    void endPage() override {}
    void endDocument() override {
        if (painter_.isActive()) {
            painter_.end();
        }
    }

private:
    std::unique_ptr<QPrinter> printer_;
    QPainter painter_;
    std::u16string error_;
    int pagesStarted_ = 0;
};

// The settings the print dialog was last confirmed with, shared by every job of the process.
QPrinter& keptSettings() {
    static QPrinter settings(QPrinter::HighResolution);
    return settings;
}

} // namespace

std::unique_ptr<PrintSurface> PrinterSurface::chosen() {
    QPrinter& kept = keptSettings();
    QPrintDialog dialog(&kept);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCollateCopies, true);
    if (dialog.exec() != QDialog::Accepted) {
        return nullptr;
    }
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setPrinterName(kept.printerName());
    printer->setOutputFormat(kept.outputFormat());
    printer->setOutputFileName(kept.outputFileName());
    printer->setPageLayout(kept.pageLayout());
    printer->setCopyCount(kept.copyCount());
    printer->setCollateCopies(kept.collateCopies());
    printer->setColorMode(kept.colorMode());
    printer->setDuplex(kept.duplex());
    if (!printer->isValid()) {
        return nullptr;
    }
    return std::make_unique<QtPrinterSurface>(std::move(printer));
}

std::unique_ptr<PrintSurface> PrinterSurface::named(std::string_view printerName) {
    // A printer needs the application; a process without one has none to offer.
    if (!QCoreApplication::instance()) {
        return nullptr;
    }
    const QPrinterInfo info = QPrinterInfo::printerInfo(
        QString::fromUtf8(printerName.data(), static_cast<qsizetype>(printerName.size())));
    if (info.isNull()) {
        return nullptr;
    }
    auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    if (!printer->isValid()) {
        return nullptr;
    }
    return std::make_unique<QtPrinterSurface>(std::move(printer));
}

std::unique_ptr<PrintSurface> PrinterSurface::pdfFile(std::string_view path) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size())));
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setResolution(300);
    return std::make_unique<QtPrinterSurface>(std::move(printer));
}
