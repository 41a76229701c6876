// The core's DDE server: six service names, the topics "System", "data" and "info", method
// text run as an EXECUTE, and the values of variables read, poked and announced by their paths.
// The transactions are answered here as the management library would hand them in; on a system
// without that library the server does not start, and says so once.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class NwData;

class KORVANT_CORE_API DdeServer {
public:
    static constexpr const char* systemTopic = "System";
    static constexpr const char* dataTopic = "data";
    static constexpr const char* infoTopic = "info";
    // The file format version the topic "info" tells.
    static constexpr const char* versionText = "18000002";
    static constexpr std::size_t versionDataSize = 64;
    // The longest variable description read for a REQUEST, in UTF-16 characters.
    static constexpr std::size_t descriptionSize = 4096;

    // Data of a transaction: its clipboard format and bytes (texts with their terminating zero).
    struct Data {
        std::uint32_t format = 0;
        std::vector<std::uint8_t> bytes;
    };

    // Starts the server once at start-up; false when it runs or cannot start. Without the
    // library the console says so (category 64), the first time only.
    static bool startDdeServer();
    // Ends the conversations, the advise loops and the server.
    static void stopDdeServer();
    static bool running();

    // Tells the advise loops on the variable's path of its new value.
    static void ddePostVariableChange(const NwData& variable);

    // The model's own service name: an empty name answers true and registers nothing; another
    // is registered with the server. The one registered before is dropped first.
    static bool ddeRegisterServiceName(const std::string& name);
    static void ddeUnregisterServiceName();
    // A model was closed: its service name and every client conversation end.
    static void modelClosed();

    // "Korvant<pid>", "Vantrix<pid>", "Vantrix", "Korvant", "Tolvane", "Korvant.EXE".
    static std::vector<std::u16string> serviceNames();

    // The answers of the server's callback.
    // REQUEST (and ADVREQ) of an item on a topic in a format; none when refused.
    static std::optional<Data> request(const std::string& topic, const std::string& item,
                                       std::uint32_t format);
    // EXECUTE: only on "System"; the text runs as method text. Whether it was acknowledged.
    static bool execute(const std::string& topic, const Data& data);
    // POKE: only on "data", into the variable the item names. Whether it was acknowledged.
    static bool poke(const std::string& topic, const std::string& item, const Data& data);
    // WILDCONNECT: the pairs (service, topic) that match; a service other than the wildcard
    // name "Vantrix" matches nothing.
    static std::vector<std::pair<std::u16string, std::string>>
    wildConnect(const std::u16string* service, const std::string* topic);

    // The value text of the variable the path names; the empty text for another object; the
    // message naming the path when it names nothing.
    static std::string readVariable(const std::string& path);
    // Parses the text into the variable the path names; false when there is none or the text
    // is refused.
    static bool pokeVariable(const std::string& path, const std::string& text);
};
