/*
 * Hands the two texts of a comparison record to an outside compare program and can take an edit
 * back into the open model. The program's path comes from the first registry setting that yields a
 * text, and is cached in one static string shared by lookup and reset. A comparison then writes
 * two temporary files, runs the program and may offer to apply a changed method source. The files
 * are deleted last, because the offer still reads one of them.
 */
#include "KorvantCore/links/CompareTool.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/links/CompTreeEntry.h"
#include "KorvantCore/links/ObjectComparison.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/objects/NwIcon.h"
#include "KorvantCore/util/MessageBox.h"
#include "KorvantCore/util/NameCompare.h"
#include "KorvantCore/util/ResMessage.h"
#include "platform/paths/TemporaryFiles.h"
#include "platform/process/ProcessLauncher.h"
#include "platform/registry/RegistryStore.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace fs = std::filesystem;

namespace {

struct ToolSetting {
    RegistryStore::Handle root;
    std::u16string_view key;
    std::u16string_view value; // empty: the key's unnamed value
};

// The order is the priority: the lookup stops at the first entry that gives a non-empty path.
constexpr ToolSetting toolSettings[] = {
    {RegistryStore::currentUser, u"SOFTWARE\\Quandrel\\Quandrel Korvant", u"CompareToolPath"},
    {RegistryStore::currentUser, u"SOFTWARE\\Scooter Software\\Beyond Compare", u"ExePath"},
    {RegistryStore::localMachine,
     u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\WinMerge.exe", u""},
};

std::string& foundTool() {
    static std::string path;
    return path;
}

// An empty result stands for no key, no value, or a value that is not a string. The key is closed
// before the result is examined, so both outcomes release it.
std::string readSetting(const ToolSetting& setting) {
    RegistryStore::Handle key;
    if (RegistryStore::openKey(setting.root, setting.key, RegistryStore::keyRead, key) !=
        RegistryStore::success)
        return {};
    RegistryValue value;
    RegistryStore::Result result = RegistryStore::queryValue(key, setting.value, value);
    RegistryStore::closeKey(key);
    auto* text = std::get_if<std::u16string>(&value);
    return result == RegistryStore::success && text
               ? std::string(BaseDLL::ConvertToUtf8(text->c_str()))
               : std::string();
}

// A file of its own in the temporary folder, named after the attribute and readable by the user
// alone, written through the handle that made it.
TemporaryFiles::OpenFile createTemporaryFile(const char* name, const char* extension) {
    // Bytes that are not letters or digits become underscores, which keeps path separators out of
    // the file name, and at most 32 are taken: "on.Init 2" gives "on_Init_2-". The cast is needed
    // because isalnum is undefined for negative char values.
    std::string prefix;
    for (const char* c = name ? name : ""; *c && prefix.size() < 32; ++c)
        prefix += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return TemporaryFiles::createOpen(prefix + '-', extension);
}

bool isRtf(const char* text) {
    return text && std::string_view(text).starts_with("{\\rtf");
}

// RTF texts in the system code page, others in UTF-8; the file is closed, complete or not.
bool writeText(TemporaryFiles::OpenFile& target, const char* text) {
    const char* bytes = text ? text : "";
    if (isRtf(text))
        bytes = BaseDLL::ConvertUtf8ToAnsi(bytes);
    // Measured after the conversion, since the code-page text can differ in length from the UTF-8
    // one.
    const std::size_t length = std::strlen(bytes);
    // The handle is taken from its owner because the fclose below must be the only close. That
    // call stands first in the return, so it also runs after a short write, and its own failure
    // counts too.
    std::FILE* file = target.file.release();
    const bool written = std::fwrite(bytes, 1, length, file) == length;
    return std::fclose(file) == 0 && written;
}

std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The method of the open model that the record shows.
MethodCore* methodOf(NwObj& object, const char* name) {
    // The program name on a method object means that object's own core. Otherwise the name is
    // looked up, ignoring case, among the method-typed user attributes; the last match is
    // returned, or null.
    if (object.isKindOf(Method::Class()) && ObjectComparison::isProgramName(name))
        return &static_cast<Method&>(object).core();
    if (!object.isKindOf(NwIcon::Class()))
        return nullptr;
    const FreeAttrList& attributes = static_cast<NwIcon&>(object).userAttributes();
    MethodCore* found = nullptr;
    for (std::int32_t i = 0; i < attributes.count(); ++i) {
        const FreeAttr& attribute = attributes.at(i);
        if (attribute.type() == FreeAttr::typeMethod &&
            compareNamesNoCase(attribute.nameText(), name) == 0)
            found = attribute.method();
    }
    return found;
}

// Asks only when the record is a method source that the open model has, the edited text compares
// unequal to it, and the method can be found; the model changes only on a Yes.
void offerEdit(const CompAttrRecord& record, NwObj* object, const fs::path& edited) {
    if (record.contentKind != CompAttrRecord::methodSource || !record.firstText || !object)
        return;
    std::string text = readText(edited);
    if (compareNamesNoCase(text.c_str(), record.firstText) == 0)
        return;
    MethodCore* method = methodOf(*object, record.name);
    if (!method)
        return;
    if (ResMessage::loadUtf8(CompareTool::applyChangesQuestion)
            .showBoxUtf8(buttonsYesNo, iconQuestion) == answerYes)
        method->setSource(text.c_str());
}

} // namespace

const std::string& CompareTool::toolPath() {
    std::string& path = foundTool();
    for (const ToolSetting& setting : toolSettings) {
        if (!path.empty())
            break;
        path = readSetting(setting);
    }
    return path;
}

void CompareTool::forgetToolPath() {
    foundTool().clear();
}

void CompareTool::compare(const CompAttrRecord& record, NwObj* object) {
    const std::string& tool = toolPath();
    if (tool.empty()) {
        showMessageId(noToolMessage, buttonsOk, iconInformation);
        return;
    }
    // One RTF text is enough to give both files the .rtf extension.
    const char* extension = isRtf(record.firstText) || isRtf(record.secondText) ? ".rtf" : ".txt";
    TemporaryFiles::OpenFile first = createTemporaryFile(record.name, extension);
    TemporaryFiles::OpenFile second = createTemporaryFile(record.name, extension);
    if (first.file && second.file && writeText(first, record.firstText) &&
        writeText(second, record.secondText)) {
        if (!ProcessLauncher::run({tool, second.path.string(), first.path.string()}).started())
            ResMessage::loadUtf8With1(cannotExecuteMessage, MsgArg::fromString(tool.c_str()))
                .showBoxUtf8(buttonsOk, iconWarning);
        else
            offerEdit(record, object, first.path);
    }
    // With an error code, a failed delete is ignored instead of throwing.
    std::error_code error;
    if (!first.path.empty())
        fs::remove(first.path, error);
    if (!second.path.empty())
        fs::remove(second.path, error);
}
