#include "KorvantCore/comm/HttpCommands.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/comm/HtmlPageText.h"
#include "KorvantCore/comm/HttpRequest.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/objects/NewModel.h"
#include "KorvantCore/objects/NwIcon.h"
#include "KorvantCore/objects/ObjectNavigation.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/reports/HtmlReportPages.h"
#include "KorvantCore/reports/HtmlTextBuffer.h"
#include "KorvantCore/reports/NwHtmlReport.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/ModelFolderAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/CoreStartUp.h"
#include "KorvantCore/startup/HiddenMessageWindow.h"
#include "KorvantCore/startup/IconBitmap.h"
#include "KorvantCore/startup/ModelClose.h"
#include "KorvantCore/startup/ModelOpen.h"
#include "KorvantCore/startup/ObjectFile.h"
#include "KorvantCore/util/Console.h"
#include "KorvantCore/util/NameCompare.h"
#include "KorvantCore/util/PathVar.h"
#include "platform/paths/PathContainment.h"
#include "platform/ui/DeviceContext.h"
#include "platform/ui/ImageFile.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Fields = std::vector<std::string>;

// Letters compared without regard to case, in UTF-8 too.
bool startsWithNoCase(std::string_view text, const char* prefix) {
    return compareNamePrefixNoCase(std::string(text).c_str(), prefix) == 0;
}

fs::path servedFolder;

// Colours of the frame picture's border, as the system's button face and shadow.
constexpr DeviceContext::Color buttonFace = 0xF0F0F0;
constexpr DeviceContext::Color buttonShadow = 0xA0A0A0;
// Model paths are cut to this many characters, as the path buffer of a command holds them.
constexpr std::size_t longestCommandPath = 259;

struct ResultValue {
    void operator()(TransientObject* value) const { TransientObject::recycle(value); }
};
using Result = std::unique_ptr<TransientObject, ResultValue>;

std::string_view field(const Fields& fields, std::size_t index) {
    return index < fields.size() ? std::string_view(fields[index]) : std::string_view();
}

fs::path utf8Path(std::string_view text) {
    return fs::path(std::u8string(text.begin(), text.end()));
}

std::string pathText(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// Names sent from Windows peers use backslashes.
std::string withSlashes(std::string_view name) {
    std::string text(name);
    std::replace(text.begin(), text.end(), '\\', '/');
    return text;
}

// The reply field, given, stands in for the command's own reply.
HttpReply replyOr(const Fields& fields, std::size_t replyField, HttpReply own) {
    if (replyField < fields.size())
        return HttpReply::notFoundPage(fields[replyField]);
    return own;
}

// The model's rule on reaching the computer, as it holds a method's call of that command; files
// of the model's own folder are the model's. The refusal says why.
std::optional<HttpReply> refusedAccess(const char* command, const fs::path* path = nullptr) {
    if (!Interpreter::isComputerAccessProhibited() ||
        (path && ModelFolderAccess::isInModelFolder(*path)))
        return std::nullopt;
    TransientObject refusal;
    refusal.setComputerAccessError(command, TransientObject::AccessRefusal::prohibited);
    return HttpReply::refusal(403, refusal.getErrorText() ? refusal.getErrorText() : "");
}

// A name below the program folder: no step up, and no link leading out of it.
std::optional<fs::path> containedInProgramFolder(std::string_view name) {
    const std::string relative = withSlashes(name);
    const fs::path folder = HttpCommands::programFolder();
    for (const fs::path& part : utf8Path(relative))
        if (part == "..")
            return std::nullopt;
    fs::path full = utf8Path(pathText(folder) + "/" + relative);
    if (!PathContainment::liesWithin(full, folder))
        return std::nullopt;
    return full;
}

HttpReply outsideFolder(std::string_view name) {
    return HttpReply::refusal(403, "'" + std::string(name) + "' lies outside the program folder.");
}

HttpReply versionPage() {
    char heading[128];
    std::snprintf(heading, sizeof heading, "<h1 align=\"center\"> %s</h1>",
                  BaseDLL::toUtf8String(VantrixAPI::versionString).c_str());
    return HttpReply::page(heading);
}

// The picture of an icon: by number (out of range: the first), by name (unknown: the first),
// else the one shown.
HttpReply iconImage(const Fields& fields) {
    NwObj* object = HtmlPageText::findObjectByUrlPath(field(fields, 0));
    if (!object || !object->isKindOf(NwIcon::Class()))
        return HttpReply::page(HttpCommands::imageNotFoundText);
    const IconTable& icons = static_cast<NwIcon*>(object)->icons();
    std::int32_t index = icons.current();
    if (fields.size() > 1) {
        const std::string& wanted = fields[1];
        if (std::isdigit(static_cast<unsigned char>(wanted[0]))) {
            index = 0;
            std::from_chars(wanted.data(), wanted.data() + wanted.size(), index);
        } else {
            index = icons.indexOfName(ZYQ_TableString(wanted.c_str()).getEntry());
        }
        if (index < 0 || index >= icons.count())
            index = 0;
    }
    if (index < 0 || index >= icons.count() || !icons.at(index).bitmap)
        return HttpReply::page(HttpCommands::imageNotFoundText);
    const std::vector<unsigned char> bmp =
        ImageFile::encode("bmp", icons.at(index).bitmap->drawnPicture());
    if (bmp.empty())
        return HttpReply::page(HttpCommands::imageNotFoundText);
    return HttpReply::body(std::string_view(reinterpret_cast<const char*>(bmp.data()), bmp.size()));
}

// The result of a run as the peer gets it: a string as it is, an error's message as a page,
// nothing as an empty body, anything else printed.
HttpReply valueReply(const Result& result) {
    if (!result || result->getKind() == TransientObject::kindVoid ||
        result->getKind() == TransientObject::kindAny)
        return HttpReply::status(200);
    if (result->getKind() == TransientObject::kindError)
        return HttpReply::page(result->getErrorText() ? result->getErrorText() : "");
    if (result->getKind() == TransientObject::kindString)
        return HttpReply::body(result->getString() ? result->getString() : "");
    char printed[200];
    result->printOn(printed, sizeof printed);
    return HttpReply::body(printed);
}

HttpReply executeText(const Fields& fields) {
    if (fields.empty())
        return HttpReply::okPage();
    const std::string source = "->any\n" + fields[0];
    Interpreter::TextRun run = Interpreter::runText(source.c_str(), nullptr);
    Result result(run.result);
    if (fields.size() > 1)
        return HttpReply::notFoundPage(fields[1]);
    // A text that did not compile or failed has no value: why is the answer, not success.
    if (!run.compiled || run.failed)
        return HttpReply::page(Interpreter::lastSynchronousError());
    return valueReply(result);
}

HttpReply newModelReply() {
    if (Palete::modelState() == Palete::modelEmpty)
        NewModel::createNewModel(true, false);
    return HttpReply::okPage();
}

// Blanks trimmed, quotes taken off, leading slashes dropped: the name below the program folder.
std::string commandPath(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
    if (text.front() == '"') {
        const std::size_t closing = text.find('"', 1);
        text = text.substr(1, closing == std::string_view::npos ? std::string_view::npos
                                                                : closing - 1);
    }
    std::string path = withSlashes(text);
    path.erase(0, path.find_first_not_of('/'));
    path.resize(std::min(path.size(), longestCommandPath));
    return path;
}

HttpReply loadModel(std::string_view rest) {
    const bool later = startsWithNoCase(rest, "2:");
    if (!later && !rest.starts_with(':'))
        return HttpReply::none();
    const Fields fields = HttpRequest::fields(rest.substr(later ? 2 : 1));
    const std::string name = commandPath(field(fields, 0));
    if (name.empty())
        return HttpReply::none();
    const std::optional<fs::path> path = containedInProgramFolder(name);
    if (!path)
        return outsideFolder(fields[0]);
    if (std::optional<HttpReply> refused = refusedAccess("LoadModel", &*path))
        return *refused;
    if (later) {
        HiddenMessageWindow::post(HiddenMessageWindow::closeAndOpenModel, pathText(*path));
        return HttpReply::okPage();
    }
    if (!ModelClose::askCloseModel())
        return HttpReply::okPage();
    if (ModelClose::closePending())
        ModelClose::finishCloseModel();
    std::string error;
    if (ModelOpen::loadModel(*path, &error))
        return replyOr(fields, 1, HttpReply::okPage());
    if (error.empty())
        return HttpReply::okPage();
    std::string page;
    HtmlPageText::appendHtmlHead(page);
    page.append("<BODY>\n").append(error).append("\n</BODY>\n</HTML>\n");
    consoleWriteLine(error.c_str(), consoleInfo);
    return HttpReply::body(page);
}

HttpReply programFile(std::string_view name) {
    const std::optional<fs::path> path = containedInProgramFolder(name);
    if (!path)
        return outsideFolder(name);
    if (std::optional<HttpReply> refused = refusedAccess("File", &*path))
        return *refused;
    return HttpReply::file(*path);
}

MethodCore* methodNamed(const std::string& path) {
    PathVar named;
    named.assignText(path.c_str());
    return named.resolveMethod(nullptr, nullptr);
}

HttpReply callMethod(const Fields& fields) {
    if (fields.empty())
        return HttpReply::none();
    MethodCore* method = methodNamed(fields[0]);
    if (!method)
        return HttpReply::failurePage(fields[0], HttpReply::notAMethodEnding);
    Interpreter::Arguments arguments;
    if (fields.size() > 1 && compareNamesNoCase(fields[1].c_str(), "void") != 0) {
        TransientObject* argument = TransientObject::allocate();
        argument->setString(fields[1].c_str());
        arguments.push_back(argument);
    }
    Result result(Interpreter::executeSynchronously(*method, &method->owner(), arguments));
    if (fields.size() > 2)
        return HttpReply::notFoundPage(fields[2]);
    if (result && result->getKind() == TransientObject::kindString)
        return HttpReply::body(result->getString() ? result->getString() : "");
    if (result && result->getKind() == TransientObject::kindError)
        return HttpReply::page(result->getErrorText() ? result->getErrorText() : "");
    if (!result && !Interpreter::lastSynchronousError().empty())
        return HttpReply::page(Interpreter::lastSynchronousError());
    return HttpReply::okPage();
}

HttpReply openDialog(const Fields& fields) {
    PathVar named;
    named.assignText(std::string(field(fields, 0)).c_str());
    bool opened = false;
    if (NwObj* object = named.resolveObject(nullptr)) {
        object->open();
        opened = true;
    } else if (MethodCore* method = named.resolveMethod(nullptr, nullptr)) {
        method->openEditor();
        opened = true;
    }
    return opened ? replyOr(fields, 1, HttpReply::okPage()) : HttpReply::okPage();
}

HttpReply showObject(const Fields& fields) {
    NwObj* object = HtmlPageText::findObjectByUrlPath(field(fields, 0));
    // The object joins what is selected in its frame.
    if (!object || !ObjectNavigation::showInLocation(*object, ObjectNavigation::Selecting::added))
        return HttpReply::okPage();
    return replyOr(fields, 1, HttpReply::okPage());
}

HttpReply loadObject(const Fields& fields) {
    if (Palete::modelState() != Palete::modelLoaded || fields.empty())
        return HttpReply::okPage();
    const std::optional<fs::path> path = containedInProgramFolder(fields[0]);
    if (!path)
        return outsideFolder(fields[0]);
    if (std::optional<HttpReply> refused = refusedAccess("LoadObject", &*path))
        return *refused;
    ObjectFile::LoadRecord record;
    if (!ObjectFile::loadObjectFile(*path, nullptr, nullptr, false, record, nullptr))
        return HttpReply::failurePage(pathText(*path), HttpReply::notOpenedEnding);
    return replyOr(fields, 1, HttpReply::okPage());
}

HttpReply htmlReportFrame(const Fields& fields) {
    std::string page;
    HtmlPageText::appendHtmlHead(page);
    page.append("<frameset border=0 rows=\"100%, *\">\n<frame src=/KQ_HtmlReport:")
        .append(HtmlPageText::percentEncode(field(fields, 0), true, true))
        .append("|")
        .append(HtmlPageText::percentEncode(field(fields, 1), true, true))
        .append("|>\n<frame name=\"OutputWin\">\n</frameset>\n</html>\n");
    return HttpReply::body(page);
}

HttpReply htmlReport(const Fields& fields) {
    NwObj* object = HtmlPageText::findObjectByUrlPath(field(fields, 0));
    if (!object || !object->isKindOf(NwHtmlReport::Class()))
        return HttpReply::status(200);
    HtmlTextBuffer page;
    HtmlReportPages(*static_cast<NwHtmlReport*>(object))
        .answerRequest(page, field(fields, 1), field(fields, 2));
    return HttpReply::body(page.text());
}

std::int32_t sizeField(const Fields& fields, std::size_t index) {
    std::int32_t value = 0;
    const std::string_view text = field(fields, index);
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// The frame's contents two pixels in from the edges, inside a border of one pixel in the
// button face's colour and one in its shadow's.
std::optional<ImageFile::Picture> framePicture(Network& frame, std::int32_t width,
                                               std::int32_t height) {
    if (width <= 0 || height <= 0) {
        const Network::ContentRectangle extent = frame.contentExtent(true);
        width = extent.width + 4;
        height = extent.height + 4;
    }
    // A side asked for by a request, or a far-flung model, must not make an image of gigabytes.
    constexpr std::int32_t longestSide = 8192;
    if (width > longestSide || height > longestSide)
        return std::nullopt;
    const std::unique_ptr<DeviceContext> pixels = frame.renderBitmap(-2, -2, width, height);
    if (!pixels)
        return std::nullopt;
    pixels->setViewportOrigin({0, 0});
    const std::int32_t w = width, h = height;
    using Point = DeviceContext::Point;
    pixels->setPen(DeviceContext::solid, 1, buttonFace);
    const std::array<Point, 5> outer{Point{0, 0}, Point{w - 2, 0}, Point{w - 2, h - 2},
                                     Point{0, h - 2}, Point{0, 0}};
    pixels->polyline(outer);
    pixels->setPen(DeviceContext::solid, 1, buttonShadow);
    const std::array<Point, 3> inner{Point{1, h - 2}, Point{1, 1}, Point{w - 2, 1}};
    pixels->polyline(inner);
    const std::array<Point, 3> shadow{Point{w - 1, 1}, Point{w - 1, h - 1}, Point{1, h - 1}};
    pixels->polyline(shadow);
    return pixels->picture();
}

// Frames only: no chart of this build writes an image of itself yet.
HttpReply framePictureReply(const Fields& fields) {
    NwObj* object = HtmlPageText::findObjectByUrlPath(field(fields, 0));
    if (!object || !object->isMemberOf(Network::Class()))
        return HttpReply::page(HttpCommands::imageNotFoundText);
    const std::optional<ImageFile::Picture> drawn =
        framePicture(*static_cast<Network*>(object), sizeField(fields, 1), sizeField(fields, 2));
    const std::vector<unsigned char> bmp =
        drawn ? ImageFile::encode("bmp", *drawn) : std::vector<unsigned char>();
    if (bmp.empty())
        return HttpReply::page(HttpCommands::imageNotFoundText);
    return HttpReply::body(std::string_view(reinterpret_cast<const char*>(bmp.data()), bmp.size()));
}

bool takeCommand(std::string_view& rest, std::string_view name) {
    if (!startsWithNoCase(rest, name.data()))
        return false;
    rest.remove_prefix(name.size());
    return true;
}

} // namespace

HttpReply HttpCommands::handleRequest(std::string_view path) {
    if (path == "/")
        return versionPage();
    if (!startsWithNoCase(path, commandPrefix.data()))
        return HttpReply::notFoundPage(path.substr(std::min<std::size_t>(1, path.size())));
    std::string_view rest = path.substr(commandPrefix.size());
    if (takeCommand(rest, "Image:"))
        return iconImage(HttpRequest::fields(rest));
    if (takeCommand(rest, "Execute:"))
        return executeText(HttpRequest::fields(rest));
    if (rest == "NewModel")
        return newModelReply();
    if (takeCommand(rest, "LoadModel"))
        return loadModel(rest);
    if (takeCommand(rest, "File:"))
        return programFile(rest);
    if (Palete::modelState() == Palete::modelEmpty)
        return HttpReply::page(noModelText);
    if (takeCommand(rest, "CallMethod:"))
        return callMethod(HttpRequest::fields(rest));
    if (takeCommand(rest, "OpenDialog:"))
        return openDialog(HttpRequest::fields(rest));
    if (takeCommand(rest, "ShowObject:"))
        return showObject(HttpRequest::fields(rest));
    if (takeCommand(rest, "LoadObject:"))
        return loadObject(HttpRequest::fields(rest));
    if (takeCommand(rest, "HtmlReportFrame:"))
        return htmlReportFrame(HttpRequest::fields(rest));
    if (takeCommand(rest, "HtmlReport:"))
        return htmlReport(HttpRequest::fields(rest));
    if (takeCommand(rest, "Picture:"))
        return framePictureReply(HttpRequest::fields(rest));
    return HttpReply::none();
}

fs::path HttpCommands::programFolder() {
    return servedFolder.empty() ? CoreStartUp::coreFolder() : servedFolder;
}

void HttpCommands::setProgramFolder(fs::path folder) {
    servedFolder = std::move(folder);
}
