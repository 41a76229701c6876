// The outside product-XML SDK with its adapters, which loads XT and Dravex files into a
// product structure and saves it as JT. This system carries no such SDK: initialising it says
// so on the console and fails, so that no JT file is ever claimed written.
#pragma once

#include <string>
#include <vector>

class ProductXmlSdk {
public:
    static constexpr int notAvailable = -1;

    // 0 when the SDK and the named adapters are ready; otherwise the failure's code, its
    // console line written.
    static int initialise(const std::vector<std::string>& adapters);
};
