#pragma once

#include <string>

namespace Metriva {

class PersistentStorage;

// The machine the library runs on: the texts of a record's "ce" block, compared with the ones
// stored at the last successful send.
class ClientInfo {
public:
    ClientInfo() = default;
    virtual ~ClientInfo() = default;

    virtual void collect();
    virtual std::string osName() const { return osName_; }
    virtual std::string osVersion() const { return osVersion_; }
    virtual std::string locale() const { return locale_; }
    virtual std::string architecture() const { return architecture_; }
    virtual std::string timeZone() const { return timeZone_; }
    // The storage must be open.
    virtual bool hasChanged(PersistentStorage& storage) const;
    virtual void save(PersistentStorage& storage) const;

private:
    std::string osName_;
    std::string osVersion_;
    std::string locale_;
    std::string architecture_;
    std::string timeZone_;
};

// The locale text ("language_COUNTRY") of a POSIX locale name; "en_US" when none is given.
std::string localeText(const std::string& localeName);

} // namespace Metriva
