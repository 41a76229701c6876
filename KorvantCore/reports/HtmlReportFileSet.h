// One save of an HTML report as a set of files in a folder, which a browser opens without the
// application: "_Start.htm" holds the frame set, and every page, style sheet, script and image
// a page links to goes into a file numbered in the order the links are met ("0000.css",
// "0001.js", ...). A resource linked from several pages is written once. After the first file
// that cannot be written no further file is written, but links still get their numbers.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

class HtmlTextBuffer;
class NwHtmlReport;

class KORVANT_CORE_API HtmlReportFileSet {
public:
    static constexpr const char* startFileName = "_Start.htm";

    // Into the folder, which exists.
    HtmlReportFileSet(NwHtmlReport& report, std::filesystem::path folder);

    // The frame set and everything it reaches; whether every file was written.
    bool write();
    // The file name written for the link: the resource behind the key (the link's text after
    // its prefix) is written on its first request.
    void appendFileName(HtmlTextBuffer& buffer, int kind, const std::string& key);
    // The four-digit number of the key and whether the key is new, which registers it.
    std::pair<std::string, bool> resourceFileNumber(const std::string& key);

    // Writes the text to the file; false when it cannot be written.
    static bool writeTextFile(const std::string& text, const std::filesystem::path& path);

private:
    void writeResource(int kind, const std::string& key, const std::filesystem::path& path);

    NwHtmlReport& report_;
    std::filesystem::path folder_;
    std::vector<std::string> savedResources_;
    bool savingOk_ = true;
};
