// Which addresses a method may open in a browser or an HTML window: a local file only when the
// computer may be reached and the file is no program, any other address only when it is a web
// address, so that no method starts a program through a file address.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <string>
#include <string_view>

class TransientObject;

class KORVANT_CORE_API AddressAdmission {
public:
    // "The URL % is not allowed to be opened."
    static constexpr std::uint32_t refusedMessage = 9449;
    // "Web Server is not running"
    static constexpr std::uint32_t serverNotRunningMessage = 9815;

    // An address starting "L/" names a page of the HTTP command server on this computer: it
    // becomes the server's address on the loopback address. False, with 9815 in the result,
    // while the server does not run.
    static bool resolveCommandServerAddress(std::string& address, TransientObject& result);
    // Whether a method may open the address; false with the error in the result when not.
    static bool admit(std::string_view address, TransientObject& result);

    // A path from the disk ("/x", "C:\x", "\\host\x") or a "file://" address.
    static bool isLocal(std::string_view address);
};
