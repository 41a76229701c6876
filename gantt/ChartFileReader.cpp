/*
 * Turns the bytes of a chart's two files into numbered UTF-8 lines and hands them to the line
 * interpreter, which fills the chart. loadChart resets the load state and suspends updates, then
 * has readChartFile open each file in turn and pass it to readStream. The settings must come
 * first, because they decide how item lines are split into columns and to which period they are
 * clipped.
 */
#include "gantt/ChartFileReader.h"

#include "gantt/GanttChart.h"
#include "gantt/MessageTexts.h"
#include "gantt/ProgressWindow.h"
#include "platform/codepage/CodePageConverter.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <vector>

namespace gantt {

namespace {

constexpr char byteOrderMark[] = "\xEF\xBB\xBF";

std::string toUtf8(unsigned codePage, std::string_view bytes) {
    const std::size_t size =
        CodePageConverter::measure(codePage, CodePageConverter::utf8, bytes.data(), bytes.size());
    std::string converted(size, '\0');
    // The buffer has the size that measure gave and is then cut to what convert wrote; a failed
    // conversion leaves an empty line.
    const auto written =
        CodePageConverter::convert(codePage, CodePageConverter::utf8, bytes.data(), bytes.size(),
                                   converted.data(), converted.size());
    converted.resize(written.value_or(0));
    return converted;
}

} // namespace

// The interpreter copies the reporter before report_ takes it by move, which rests on interpreter_
// being declared before report_.
ChartFileReader::ChartFileReader(GanttChart& chart, unsigned codePage,
                                 ChartLineInterpreter::Reporter report)
    : chart_(chart), codePage_(codePage), interpreter_(chart, report), report_(std::move(report)) {}

std::string ChartFileReader::settingsPathOf(std::string_view itemPath) {
    std::string path(itemPath.substr(0, longestPath));
    std::size_t cut = path.find(".gnt");
    if (cut == std::string::npos)
        cut = path.find(".GNT");
    if (cut != std::string::npos)
        path.resize(cut);
    return path + ".def";
}

bool ChartFileReader::loadChart(const std::string& itemPath) {
    chart_.resetLoadState();
    chart_.suspendUpdates();
    // The result is ignored on purpose: without a settings file the item file is still read.
    readChartFile(settingsPathOf(itemPath), false);
    if (!readChartFile(itemPath, true))
        return false;
    chart_.complete();
    return true;
}

bool ChartFileReader::readChartFile(const std::string& path, bool isItemFile) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        if (isItemFile)
            report_("Die Datei \"%S\" kann nicht gelesen werden", {std::string_view(path)});
        return false;
    }
    readStream(file, path, isItemFile);
    return true;
}

void ChartFileReader::readStream(std::istream& file, std::string_view shownName, bool isItemFile) {
    char mark[3] = {};
    file.read(mark, 3);
    const bool utf8 = file.gcount() == 3 && std::equal(mark, mark + 3, byteOrderMark);
    const std::streampos start = utf8 ? std::streampos(3) : std::streampos(0);
    // A file shorter than three bytes has set the fail flag by now, and seekg does nothing while
    // that flag is set.
    file.clear();
    file.seekg(start);
    long long lineFeeds = 0;
    char block[1 << 14];
    while (file.read(block, sizeof block) || file.gcount() > 0)
        lineFeeds += std::count(block, block + file.gcount(), '\n');
    file.clear();
    file.seekg(start);

    std::unique_ptr<ProgressWindow> progress;
    if (showsProgress_) {
        progress = std::make_unique<ProgressWindow>();
        progress->open(MessageTexts::messageText("Lade Datei: %S", {shownName}));
    }
    std::vector<char> buffer(lineBufferSize);
    for (int i = 1;; ++i) {
        file.getline(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        const bool atEnd = file.eof();
        // A piece that filled the buffer without a line feed is a line of its own.
        const bool full = file.fail() && !atEnd;
        // gcount includes the line feed that getline removed, so an ordinary line is one byte
        // shorter; a last line without a line feed keeps its count.
        std::streamsize stored = file.gcount();
        if (atEnd && stored == 0)
            break;
        if (!atEnd && !full)
            --stored; // the line feed
        // getline sets the fail flag on a full buffer, and the next read would stop at it. A line
        // of 12,000 bytes arrives as pieces of 5,119, 5,119 and 1,762 bytes, each with its own
        // number.
        if (full)
            file.clear();
        const std::string_view piece(buffer.data(), static_cast<std::size_t>(stored));
        if (progress)
            progress->setPosition(lineFeeds > 0 ? static_cast<int>(std::min(
                                                      100.0f, float(i) / float(lineFeeds) * 100))
                                                : 100);
        if (utf8 || codePage_ == CodePageConverter::utf8)
            interpreter_.interpret(piece, i, isItemFile);
        else
            interpreter_.interpret(toUtf8(codePage_, piece), i, isItemFile);
        if (file.eof())
            break;
    }
    if (progress)
        progress->close();
}

} // namespace gantt
