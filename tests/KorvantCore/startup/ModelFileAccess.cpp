#include "tests/KorvantCore/startup/ModelFileAccess.h"

#include "KorvantCore/startup/ModelFileSettings.h"
#include "platform/registry/RegistryStore.h"
#include "tests/support/KeywordTextFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

std::string keywordStreamText(const std::filesystem::path& path, const std::string& stream) {
    std::vector<std::uint8_t> bytes = readCompoundStream(path, stream);
    if (bytes.size() <= 10)
        return {};
    return inflatePayload(bytes.data() + 10, bytes.size() - 10);
}

std::string coreDataText(const std::filesystem::path& path) {
    return keywordStreamText(path, "CoreData");
}

void setSigningValue(const char16_t* text) {
    RegistryStore::Handle key = 0;
    ASSERT_EQ(RegistryStore::createKey(RegistryStore::currentUser, ModelFileSettings::key,
                                       RegistryStore::keyAllAccess, key),
              RegistryStore::success);
    RegistryStore::setValue(key, ModelFileSettings::signingValue, std::u16string(text));
    RegistryStore::closeKey(key);
}
