/*
 * Picks the transport from the first seven characters of the address, compared in lower case, and
 * gives the caller sole ownership of the sender.
 */
#include "DataSender.h"

#include "FileDataSender.h"
#include "HttpDataSender.h"
#include "NullDataSender.h"
#include "TestDataSender.h"

#include <algorithm>
#include <cctype>

namespace Metriva {

std::unique_ptr<DataSender> createDataSender(const std::string& address) {
    std::string scheme = address.substr(0, 7);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (scheme == "file://")
        return std::make_unique<FileDataSender>(address);
    if (scheme == "null://")
        return std::make_unique<NullDataSender>();
    if (scheme == "test://")
        return std::make_unique<TestDataSender>();
    return std::make_unique<HttpDataSender>(address);
}

} // namespace Metriva
