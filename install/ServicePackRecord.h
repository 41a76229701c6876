// The service-pack level in the product's uninstall entry, written once a service pack is in
// place: "DisplayVersion" as "14.0.<number>". An entry that cannot be opened is passed over.
#pragma once

#include <string>
#include <string_view>

class ServicePackRecord {
public:
    // The key of the product's setup code for release 14.0.
    static constexpr std::u16string_view uninstallKey =
        u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\"
        u"{6E3B2A91-4C7D-4F18-A0B5-1D4C8E2F1400}";
    static constexpr std::u16string_view displayVersionValue = u"DisplayVersion";

    static std::u16string displayVersion(int servicePack);
    static void write(int servicePack);
};
