// The method language's DDE client: ten conversation slots named by channel numbers 1 to 10,
// and 200 advise entries that call a method of the model when their item changes. Without the
// management library no conversation can open, so every channel stays free.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <string>

class TransientObject;

class KORVANT_CORE_API DdeClient {
public:
    static constexpr std::int32_t channelCount = 10;
    static constexpr std::int32_t adviseCount = 200;
    // "Invalid DDE channel number."
    static constexpr std::uint32_t invalidChannelMessage = 8857;

    // The channel (1 to 10); -1 without a server instance, -2 when the client instance cannot
    // be made, 0 when all slots are taken or the connection fails.
    static std::int32_t ddeConnect(const std::string& service, const std::string& topic);
    // 0, or the library's error code; -1 for an invalid channel.
    static std::int32_t ddeExecute(std::int32_t channel, const std::string& command,
                                   std::int32_t timeout);
    static std::int32_t ddePoke(std::int32_t channel, const std::string& item,
                                const std::string& value, std::int32_t timeout);
    // 0 with the answer in the result, or an error code; an invalid channel puts the run-time
    // error into the result and answers 0.
    static std::int32_t ddeRequest(std::int32_t channel, const std::string& item,
                                   TransientObject& result);
    // The advise number (1 to 200); -1 for an invalid channel or item, -2 when the loop does
    // not start, 0 when every entry is taken.
    static std::int32_t ddeAdvise(std::int32_t channel, const std::string& item,
                                  const std::string& methodPath);
    static bool ddeUnadvise(std::int32_t adviseNumber);
    static bool ddeDisconnect(std::int32_t channel);
    static void ddeDisconnectAll();
    // Queues the method the path names, without arguments; false, with the console's message,
    // when the path names no method object.
    static bool ddeCallAdviseMethod(const std::u16string& methodPath);
    // Every slot and entry free (the server starts or stops).
    static void clear();
    static std::int32_t openConversations();
};
