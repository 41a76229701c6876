#pragma once

#include <string>

// Text helpers shared across the analytics library: argument normalisation and checks, the
// choice of a service address, percent-encoding, UUID texts and local time stamps.
namespace Metriva {

// The library-wide flags that steer chooseServiceUrl.
struct ServiceAddressFlags {
    bool development = false;
    bool internal = false;
};
ServiceAddressFlags& serviceAddressFlags();

// Null counts as empty; trimmed of white space when asked; text that is not UTF-8 is reported
// and taken byte by byte as Latin-1.
std::string normaliseInput(const char* text, bool trim);
bool isValidKey(const std::string& text);
bool isValidProductName(const std::string& text);
bool isValidVersion(const std::string& text);

std::string chooseServiceUrl(const std::string& override, const char* environmentVariableName,
                             const std::string& serverValue, const std::string& external,
                             const std::string& internal, const std::string& development);
std::string percentEncode(const std::string& text);
// An address as the log shows it: its scheme only, since the address itself (and any key in
// it) is a setting that stays out of the log.
std::string maskedAddress(const std::string& address);
std::string newUuidText();
std::string localTimeStamp();
double nowSeconds();

} // namespace Metriva
