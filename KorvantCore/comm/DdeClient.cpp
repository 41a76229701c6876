#include "KorvantCore/comm/DdeClient.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/comm/DdeServer.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/Console.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ResMessage.h"
#include "platform/dde/DdeManagement.h"

#include <array>

namespace {

// "'%' is not a valid path."
constexpr std::uint32_t adviseMethodMessage = 8086;

std::uint32_t clientInstance = 0;
// The conversation of each channel; 0 while the slot is free.
std::array<std::uint32_t, DdeClient::channelCount> conversations{};
// The conversation of each advise entry; 0 while the entry is free.
std::array<std::uint32_t, DdeClient::adviseCount> advised{};

void reportInvalidChannel() {
    ResMessage::loadUtf8(DdeClient::invalidChannelMessage).printUtf8(consoleMessage);
}

// Whether the channel names an open conversation; the console says so when it does not.
bool openChannel(std::int32_t channel) {
    if (channel >= 1 && channel <= DdeClient::channelCount && conversations[channel - 1] != 0)
        return true;
    reportInvalidChannel();
    return false;
}

} // namespace

std::int32_t DdeClient::ddeConnect(const std::string&, const std::string&) {
    if (!DdeServer::running())
        return -1;
    if (!clientInstance && !(clientInstance = DdeManagement::initialize(false)))
        return -2;
    // A conversation is made by the library only.
    return 0;
}

std::int32_t DdeClient::ddeExecute(std::int32_t channel, const std::string&, std::int32_t) {
    if (!openChannel(channel))
        return -1;
    return static_cast<std::int32_t>(DdeManagement::lastError(clientInstance));
}

std::int32_t DdeClient::ddePoke(std::int32_t channel, const std::string&, const std::string&,
                                std::int32_t) {
    if (!openChannel(channel))
        return -1;
    return static_cast<std::int32_t>(DdeManagement::lastError(clientInstance));
}

std::int32_t DdeClient::ddeRequest(std::int32_t channel, const std::string&,
                                   TransientObject& result) {
    if (channel < 1 || channel > channelCount || conversations[channel - 1] == 0) {
        reportInvalidChannel();
        result.setErrorId(invalidChannelMessage);
        return 0;
    }
    return static_cast<std::int32_t>(DdeManagement::lastError(clientInstance));
}

std::int32_t DdeClient::ddeAdvise(std::int32_t channel, const std::string&, const std::string&) {
    if (!openChannel(channel))
        return -1;
    return -2;
}

bool DdeClient::ddeUnadvise(std::int32_t adviseNumber) {
    if (adviseNumber < 1 || adviseNumber > adviseCount || advised[adviseNumber - 1] == 0) {
        reportInvalidChannel();
        return false;
    }
    return false;
}

bool DdeClient::ddeDisconnect(std::int32_t channel) {
    if (!openChannel(channel))
        return false;
    for (std::uint32_t& entry : advised)
        if (entry == conversations[channel - 1])
            entry = 0;
    conversations[channel - 1] = 0;
    return true;
}

void DdeClient::ddeDisconnectAll() {
    for (std::int32_t channel = 1; channel <= channelCount; ++channel)
        if (conversations[channel - 1] != 0)
            ddeDisconnect(channel);
}

bool DdeClient::ddeCallAdviseMethod(const std::u16string& methodPath) {
    const std::string path = BaseDLL::toUtf8String(methodPath);
    NwObj* object = PathVar::findObjectByPath(path.c_str());
    if (object && object->getClass() == Method::Class()) {
        Interpreter::queueCall(static_cast<Method*>(object)->core(), object);
        return true;
    }
    ResMessage::loadUtf8With1(adviseMethodMessage, MsgArg::fromString(path.c_str()))
        .printUtf8(consoleMessage);
    return false;
}

void DdeClient::clear() {
    conversations.fill(0);
    advised.fill(0);
}

std::int32_t DdeClient::openConversations() {
    std::int32_t open = 0;
    for (std::uint32_t conversation : conversations)
        open += conversation != 0;
    return open;
}
