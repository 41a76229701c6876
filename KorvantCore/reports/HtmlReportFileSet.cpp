/*
 * Saves a report by rendering its frame set and letting the links met on the way pull in what they
 * point to. appendFileName numbers a key, and writeResource then renders that page with the same
 * file set, so its links recurse. savedResources_ holds the numbering for the whole save, and
 * savingOk_ carries a failure through all levels of the recursion.
 */
#include "KorvantCore/reports/HtmlReportFileSet.h"

#include "KorvantCore/frames/Network.h"
#include "KorvantCore/reports/HtmlReportPages.h"
#include "KorvantCore/reports/HtmlTextBuffer.h"
#include "KorvantCore/reports/NwHtmlReport.h"
#include "KorvantCore/startup/IconBitmap.h"
#include "KorvantCore/util/PathVar.h"
#include "platform/ui/ImageFile.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string_view>

namespace fs = std::filesystem;

namespace {

// Characters that no file name may hold on any platform the files may be taken to.
bool replacedInKey(char c) {
    constexpr std::string_view replaced = "./\\:*?\"<>|+,;=[] ";
    return replaced.find(c) != replaced.npos || static_cast<unsigned char>(c) < 0x20;
}

// The key's fields separated by "|": the encoded path first.
std::vector<std::string> fieldsOf(const std::string& key) {
    std::vector<std::string> fields;
    std::size_t from = 0;
    for (std::size_t bar = key.find('|'); bar != std::string::npos; bar = key.find('|', from)) {
        fields.push_back(key.substr(from, bar - from));
        from = bar + 1;
    }
    // The rest after the last bar is added even if empty, so there is at least one field and
    // fields[0] exists for any key.
    fields.push_back(key.substr(from));
    return fields;
}

// False when the object has the icon and its file cannot be written; an object without the
// icon shows no image there, which is no failure.
bool writeIcon(const NwIcon& object, const std::string& name, const fs::path& path) {
    const IconBitmap* picture = HtmlReportPages::iconPicture(object, name);
    return !picture || ImageFile::save(path, "png", picture->drawnPicture());
}

std::string decodedIconName(const std::string& field) {
    return HtmlReportPages::decodedPath(field);
}

} // namespace

HtmlReportFileSet::HtmlReportFileSet(NwHtmlReport& report, fs::path folder)
    : report_(report), folder_(std::move(folder)) {}

bool HtmlReportFileSet::write() {
    HtmlTextBuffer frameSet;
    // Rendering the frame set writes the linked files as a side effect; the start file follows
    // once its text is complete.
    HtmlReportPages(report_, this).answerRequest(frameSet, "getHResultsWinCode", "");
    const bool written = writeTextFile(frameSet.text(), folder_ / startFileName);
    return written && savingOk_;
}

std::pair<std::string, bool> HtmlReportFileSet::resourceFileNumber(const std::string& key) {
    // The altered key serves only to recognise a resource; the file itself is named by the number.
    std::string fileKey = key;
    std::replace_if(fileKey.begin(), fileKey.end(), replacedInKey, '_');
    auto found = std::find(savedResources_.begin(), savedResources_.end(), fileKey);
    const bool isNew = found == savedResources_.end();
    // insert returns the position of the new entry, which keeps found usable after the vector has
    // grown.
    if (isNew)
        found = savedResources_.insert(savedResources_.end(), std::move(fileKey));
    char number[16];
    // The position in the list is the number, so the first key gives "0000". Entries must not be
    // removed or reordered during a save, or names already written into pages would point to other
    // files.
    std::snprintf(number, sizeof number, "%.4d", static_cast<int>(found - savedResources_.begin()));
    return {number, isNew};
}

void HtmlReportFileSet::appendFileName(HtmlTextBuffer& buffer, int kind, const std::string& key) {
    // An object's icon and its picture are two files.
    const auto [number, isNew] =
        resourceFileNumber(kind == HtmlReportPages::pictureLink ? "picture:" + key : key);
    const std::string fileName = number + HtmlReportPages::extensionOf(kind);
    // Registered before it is written: a page that links back gets the name alone.
    if (isNew && savingOk_)
        writeResource(kind, key, folder_ / fileName);
    buffer.append(fileName);
}

// A key reads path, command, argument, such as "Model.Report|getHResultsPageCode|3"; for images
// the second field is the icon name.
void HtmlReportFileSet::writeResource(int kind, const std::string& key, const fs::path& path) {
    const std::vector<std::string> fields = fieldsOf(key);
    NwObj* object = PathVar::findObjectByPath(HtmlReportPages::decodedPath(fields[0]).c_str());
    if (!object)
        return;
    switch (kind) {
    case HtmlReportPages::pageLink:
    case HtmlReportPages::styleLink:
    case HtmlReportPages::scriptLink: {
        // The class is checked before the cast, and a page key without a command has nothing to
        // answer.
        if (!object->isKindOf(NwHtmlReport::Class()) || fields.size() < 2)
            return;
        HtmlTextBuffer answer;
        HtmlReportPages(*static_cast<NwHtmlReport*>(object), this)
            .answerRequest(answer, fields[1], fields.size() > 2 ? fields[2] : "");
        // Tested again because rendering the answer may have failed on a nested link; a plain
        // assignment would hide that failure.
        if (savingOk_)
            savingOk_ = writeTextFile(answer.text(), path);
        return;
    }
    case HtmlReportPages::imageLink:
        if (object->isKindOf(NwIcon::Class()))
            savingOk_ = writeIcon(*static_cast<NwIcon*>(object),
                                  fields.size() > 1 ? decodedIconName(fields[1]) : "", path);
        return;
    case HtmlReportPages::pictureLink:
        if (object->isKindOf(Network::Class())) {
            const std::optional<ImageFile::Picture> picture =
                HtmlReportPages::framePicture(*static_cast<Network*>(object));
            // Unlike a missing icon, a frame that gives no picture counts as a failure.
            savingOk_ = picture && ImageFile::save(path, "png", *picture);
        }
        return;
    default:
        return;
    }
}

bool HtmlReportFileSet::writeTextFile(const std::string& text, const fs::path& path) {
    std::ofstream file(path, std::ios::binary);
    file << text;
    // Closed before the test, so that an error while flushing is noticed too. Binary mode keeps
    // the line ends as they are.
    file.close();
    return !file.fail();
}
