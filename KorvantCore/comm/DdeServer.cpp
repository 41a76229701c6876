#include "KorvantCore/comm/DdeServer.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/comm/DdeClient.h"
#include "KorvantCore/infoflow/NwData.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ModelState.h"
#include "KorvantCore/util/Console.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/NameCompare.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ResMessage.h"
#include "platform/dde/DdeManagement.h"

#include <cstring>
#include <string_view>

namespace {

// "'%' is not a valid path."
constexpr std::uint32_t notValidPathMessage = 8086;

std::uint32_t serverInstance = 0;
bool unavailableReported = false;

struct Topic {
    const char* name;
    std::vector<const char*> items;
};
const Topic topics[] = {
    {DdeServer::systemTopic, {"Topics", "SysItems", "Formats"}},
    {DdeServer::dataTopic, {}},
    {DdeServer::infoTopic, {"Model", "Version", "ModelState"}},
};

const Topic* findTopic(const std::string& name) {
    for (const Topic& topic : topics)
        if (compareNamesNoCase(topic.name, name.c_str()) == 0)
            return &topic;
    return nullptr;
}

std::string joined(const std::vector<const char*>& names) {
    std::string text;
    for (const char* name : names)
        text += (text.empty() ? "" : "\t") + std::string(name);
    return text;
}

// The text in the format with its terminating zero: narrow in the ANSI code page, or UTF-16.
DdeServer::Data encoded(const std::string& utf8, std::uint32_t format) {
    DdeServer::Data data;
    data.format = format == DdeManagement::unicodeTextFormat ? format : DdeManagement::textFormat;
    if (data.format == DdeManagement::unicodeTextFormat) {
        const std::u16string wide = BaseDLL::toUnicodeString(utf8.c_str());
        data.bytes.resize((wide.size() + 1) * sizeof(char16_t));
        std::memcpy(data.bytes.data(), wide.c_str(), data.bytes.size());
    } else {
        const char* narrow = BaseDLL::ConvertUtf8ToAnsi(utf8.c_str());
        data.bytes.assign(narrow, narrow + std::strlen(narrow) + 1);
    }
    return data;
}

// The data as UTF-8 text, its last byte taken as its end: CF_TEXT in the ANSI code page,
// anything else UTF-16.
std::string decoded(const DdeServer::Data& data) {
    if (data.bytes.empty())
        return {};
    std::vector<std::uint8_t> bytes = data.bytes;
    bytes.back() = 0;
    if (data.format == DdeManagement::textFormat)
        return BaseDLL::ConvertAnsiToUtf8(reinterpret_cast<const char*>(bytes.data()));
    std::u16string wide(bytes.size() / 2, u'\0');
    std::memcpy(wide.data(), bytes.data(), wide.size() * 2);
    wide.resize(std::char_traits<char16_t>::length(wide.c_str()));
    return BaseDLL::toUtf8String(wide);
}

std::string modelStateText() {
    switch (Palete::modelState()) {
    case Palete::modelEmpty:
        return "empty";
    case Palete::modelLoaded:
        return "loaded";
    case Palete::modelLoading:
        return "loading";
    case Palete::modelUnloading:
        return "unloading";
    default:
        return "error";
    }
}

NwData* variableAt(const std::string& path) {
    NwObj* object = PathVar::findObjectByPath(path.c_str());
    return object && object->getClass() == NwData::Class() ? static_cast<NwData*>(object) : nullptr;
}

} // namespace

bool DdeServer::startDdeServer() {
    if (serverInstance)
        return false;
    DdeClient::clear();
    serverInstance = DdeManagement::initialize(true);
    if (serverInstance)
        return true;
    if (!unavailableReported)
        consoleWriteLine(DdeManagement::unavailableText, consoleMessage);
    unavailableReported = true;
    return false;
}

void DdeServer::stopDdeServer() {
    if (!serverInstance)
        return;
    DdeClient::ddeDisconnectAll();
    DdeClient::clear();
    serverInstance = 0;
}

bool DdeServer::running() {
    return serverInstance != 0;
}

void DdeServer::ddePostVariableChange(const NwData&) {
    // Advise loops exist only in a running server's conversations.
    if (!serverInstance)
        return;
}

bool DdeServer::ddeRegisterServiceName(const std::string& name) {
    ddeUnregisterServiceName();
    // Another name is registered with the server instance, which needs the library.
    return name.empty();
}

void DdeServer::ddeUnregisterServiceName() {}

void DdeServer::modelClosed() {
    ddeUnregisterServiceName();
    DdeClient::ddeDisconnectAll();
}

std::vector<std::u16string> DdeServer::serviceNames() {
    const std::u16string id =
        BaseDLL::toUnicodeString(std::to_string(DdeManagement::processId()).c_str());
    return {u"Korvant" + id, u"Vantrix" + id, u"Vantrix", u"Korvant", u"Tolvane", u"Korvant.EXE"};
}

std::optional<DdeServer::Data> DdeServer::request(const std::string& topicName,
                                                  const std::string& item, std::uint32_t format) {
    if (format != 0 && format != DdeManagement::textFormat &&
        format != DdeManagement::unicodeTextFormat)
        return std::nullopt;
    const Topic* topic = findTopic(topicName);
    if (!topic)
        return std::nullopt;
    // The items of "System" answer on every topic, "SysItems" with that topic's items.
    std::vector<const char*> items = topic->items;
    if (topic != &topics[0])
        items.insert(items.end(), topics[0].items.begin(), topics[0].items.end());
    for (const char* own : items) {
        if (compareNamesNoCase(own, item.c_str()) != 0)
            continue;
        const std::string_view name = own;
        if (name == "Topics")
            return encoded(joined({systemTopic, dataTopic, infoTopic}), format);
        if (name == "SysItems")
            return encoded(joined(topic->items), format);
        if (name == "Formats")
            return encoded("Text\tUnicodetext", format);
        if (name == "Model")
            return encoded(ModelState::hasPath() ? ModelState::path().string() : "", format);
        if (name == "ModelState")
            return encoded(modelStateText(), format);
        Data version = encoded(versionText, format);
        version.bytes.resize(versionDataSize, 0);
        return version;
    }
    // Every other item is the path of a variable, answered in UTF-16 whatever was asked.
    return encoded(readVariable(item), DdeManagement::unicodeTextFormat);
}

bool DdeServer::execute(const std::string& topic, const Data& data) {
    if (compareNamesNoCase(topic.c_str(), systemTopic) != 0)
        return false;
    const std::string text = decoded(data);
    // A text that does not compile or fails is reported as any method text is.
    TransientObject::recycle(Interpreter::executeText(text.c_str()));
    return true;
}

bool DdeServer::poke(const std::string& topic, const std::string& item, const Data& data) {
    return compareNamesNoCase(topic.c_str(), dataTopic) == 0 && pokeVariable(item, decoded(data));
}

std::vector<std::pair<std::u16string, std::string>>
DdeServer::wildConnect(const std::u16string* service, const std::string* topic) {
    std::vector<std::pair<std::u16string, std::string>> pairs;
    const std::vector<std::u16string> services = serviceNames();
    const std::u16string& wildcard = services[2];
    if (service && *service != wildcard)
        return pairs;
    for (const Topic& each : topics) {
        if (topic && compareNamesNoCase(each.name, topic->c_str()) != 0)
            continue;
        for (const std::u16string& name : services)
            if (!service || name == *service)
                pairs.emplace_back(name, each.name);
    }
    return pairs;
}

std::string DdeServer::readVariable(const std::string& path) {
    NwObj* object = PathVar::findObjectByPath(path.c_str());
    if (!object) {
        std::string message =
            ResMessage::loadUtf8With1(notValidPathMessage, MsgArg::fromString(path.c_str()))
                .formatUtf8();
        BaseDLL::CutUtf8(message, descriptionSize - 1);
        return message;
    }
    NwData* variable = variableAt(path);
    if (!variable)
        return {};
    std::vector<char> description(descriptionSize * 3);
    variable->printOn2(description.data(), description.size());
    const std::string text = description.data();
    const auto equals = text.find('=');
    return equals == std::string::npos ? text : text.substr(equals + 1);
}

bool DdeServer::pokeVariable(const std::string& path, const std::string& text) {
    NwData* variable = variableAt(path);
    if (!variable || !variable->valueRecord().setFromText(text.c_str()))
        return false;
    // Observers, derived variables, the display, and the advise loops on the variable.
    variable->valueEdited();
    return true;
}
