// A print job on a recording surface wide enough that nothing wraps, read back as lines: the
// texts placed at one height of one page, from left to right.
#pragma once

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/startup/DocumentationPrinter.h"
#include "tests/KorvantCore/startup/RecordingPrintSurface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class PrintedLines {
public:
    struct Line {
        int page = 0;
        int y = 0;
        int pitch = 0; // line height and gap
        std::vector<int> xs;
        std::vector<std::string> texts;
    };

    void print(const std::function<void(DocumentationPrinter&)>& body) {
        placed_.clear();
        DocumentationPrinter printer;
        int pages = 0;
        ASSERT_EQ(printer.beginPrintJob(
                      std::make_unique<RecordingPrintSurface>(3000, 4000, 72, placed_, pages)),
                  1);
        body(printer);
        pitch_ = printer.lineHeight() + printer.lineGap();
        footerY_ = 4000 - printer.bottomMargin() + printer.lineHeight();
        printer.endPrintJob();
    }

    std::vector<Line> lines() const {
        std::vector<RecordingPrintSurface::Placed> sorted;
        for (const auto& item : placed_) {
            if (item.y != footerY_) {
                sorted.push_back(item);
            }
        }
        std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
            return a.page != b.page ? a.page < b.page : a.y != b.y ? a.y < b.y : a.x < b.x;
        });
        std::vector<Line> found;
        for (const auto& item : sorted) {
            if (found.empty() || found.back().page != item.page || found.back().y != item.y) {
                found.push_back({item.page, item.y, pitch_, {}, {}});
            }
            found.back().xs.push_back(item.x);
            found.back().texts.push_back(BaseDLL::toUtf8String(item.text));
        }
        return found;
    }

    // The texts of the object's printed description from the first line whose label is the
    // given one on, a line each.
    static std::vector<std::vector<std::string>> describedFrom(NwObj& object,
                                                               const std::string& firstLabel) {
        PrintedLines printed;
        printed.print([&](DocumentationPrinter& printer) { object.printDocumentation(printer); });
        std::vector<std::vector<std::string>> texts;
        for (const Line& line : printed.lines()) {
            if (!texts.empty() || line.texts.front() == firstLabel) {
                texts.push_back(line.texts);
            }
        }
        return texts;
    }

private:
    std::vector<RecordingPrintSurface::Placed> placed_;
    int pitch_ = 0;
    int footerY_ = 0;
};
