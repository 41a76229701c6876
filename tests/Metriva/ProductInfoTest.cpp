/*
 * Checks how product, client and endpoint data are compared with what an earlier run stored. The
 * usual course is to collect values, ask hasChanged against an open storage, and persist them,
 * after which a fresh object with equal values reports no change. Values set by the application
 * take precedence over stored ones, while an endpoint identifier already stored takes precedence
 * over a computed one.
 */
#include "ProductInfo.h"

#include "ClientInfo.h"
#include "Endpoint.h"
#include "PersistentStorage.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <jansson.h>

namespace {

using Metriva::PersistentStorage;
using Metriva::ProductInfo;
using Metriva::TypedValue;

// Holds one reference to a parsed value and drops it at the end. JSON_DECODE_ANY lets a bare text
// such as "Pro" stand as the whole document. It must not be copied, as both copies would drop the
// same reference.
struct ParsedJson {
    explicit ParsedJson(const char* text) : json(json_loads(text, JSON_DECODE_ANY, nullptr)) {}
    ~ParsedJson() { json_decref(json); }
    json_t* json;
};

// Gives the keys in the order of the map. The product must already have values, because the
// pointer is not checked.
std::vector<std::string> keysOf(const ProductInfo& product) {
    std::vector<std::string> keys;
    for (const auto& entry : *product.values())
        keys.push_back(entry.first);
    return keys;
}

TEST(ProductInfoTest, AddingTheSameValueTwiceChangesOnlyOnce) {
    ProductInfo product("Korvant", "14.0", nullptr);
    const ParsedJson edition("\"Pro\"");
    EXPECT_TRUE(product.addValue("Edition", edition.json, false));
    // The result tells whether anything changed, so an equal value gives false.
    EXPECT_FALSE(product.addValue("Edition", edition.json, false));
}

TEST(ProductInfoTest, AnObjectReplacesTheEntriesUnderItsKeyWhateverTheirSeparator) {
    ProductInfo product("Korvant", "14.0", nullptr);
    const ParsedJson both("{\"a\": \"1\", \"b\": \"2\"}");
    // The last argument picks the separator: true joins key and member with a dot, false with a
    // colon.
    EXPECT_TRUE(product.addValue("k", both.json, true));
    EXPECT_EQ(keysOf(product), (std::vector<std::string>{"k.a", "k.b"}));
    const ParsedJson onlyA("{\"a\": \"1\"}");
    EXPECT_TRUE(product.addValue("k", onlyA.json, false));
    // After the second call k.b, which the new object lacks, is gone, and k.a stands beside the
    // new k:a.
    EXPECT_EQ(keysOf(product), (std::vector<std::string>{"k.a", "k:a"}));
}

TEST(ProductInfoTest, AFirstStartChangesAndPersistingMakesTheNextStartUnchanged) {
    TemporaryFolder folder;
    auto values = std::make_unique<Metriva::TypedValueMap>();
    (*values)["Edition"] = TypedValue::ofText("Pro");
    ProductInfo product("Korvant", "14.0", std::move(values));
    PersistentStorage storage;
    storage.Open(true);
    // Nothing is stored for the product yet, which counts as a change.
    EXPECT_TRUE(product.hasChanged(storage));
    product.setServer("test://gateway");
    product.persist(storage);
    storage.CloseAndSave();

    ProductInfo again("Korvant", "14.0", nullptr);
    const ParsedJson edition("\"Pro\"");
    again.addValue("Edition", edition.json, false);
    storage.Open(false);
    EXPECT_FALSE(again.hasChanged(storage));
    // No server was set on this object: the comparison with the storage brought it in.
    EXPECT_EQ(again.server(), "test://gateway");
    storage.Close(false);

    const ParsedJson other("\"Basic\"");
    // One differing value is enough to make the product count as changed again.
    again.addValue("Edition", other.json, false);
    storage.Open(false);
    EXPECT_TRUE(again.hasChanged(storage));
    storage.Close(false);
}

TEST(ProductInfoTest, StoredValuesDoNotOverrideTheApplicationsOwn) {
    TemporaryFolder folder;
    PersistentStorage storage;
    storage.Open(true);
    PersistentStorage::ProductEnvView(storage, "Korvant", "14.0", "win-x64", false)
        .SetValue("Edition", TypedValue::ofText("Stored"));
    PersistentStorage::ProductEnvView(storage, "Korvant", "14.0", "win-x64", false)
        .SetValue("Seats", TypedValue::ofNumber(5));
    storage.CloseAndSave();
    auto values = std::make_unique<Metriva::TypedValueMap>();
    (*values)["Edition"] = TypedValue::ofText("Mine");
    ProductInfo product("Korvant", "14.0", std::move(values));
    storage.Open(false);
    // Loading fills gaps only: Edition keeps "Mine", and Seats, which the application did not
    // give, arrives as 5.
    product.loadFromStorage(storage);
    storage.Close(false);
    TypedValue value;
    ASSERT_TRUE(product.getValue("Edition", value));
    EXPECT_EQ(value.textValue, "Mine");
    ASSERT_TRUE(product.getValue("Seats", value));
    EXPECT_EQ(value.numberValue, 5);
}

TEST(ClientInfoTest, AClientSavedIsUnchangedUntilAValueDiffers) {
    TemporaryFolder folder;
    Metriva::ClientInfo client;
    client.collect();
    // Finding the text at position 0 with rfind is a test for a prefix.
    EXPECT_EQ(client.timeZone().rfind("UTC", 0), 0u);
    PersistentStorage storage;
    storage.Open(true);
    EXPECT_TRUE(client.hasChanged(storage));
    client.save(storage);
    // The comparison uses the open tree, so the saved values count before anything is written to
    // the file.
    EXPECT_FALSE(client.hasChanged(storage));
    // The trailing x keeps the text from matching a real zone, even on a machine that runs at
    // UTC+09:00.
    PersistentStorage::ClientView(storage).SetValue("TZ", "UTC+09:00x");
    EXPECT_TRUE(client.hasChanged(storage));
    storage.Close(false);
}

TEST(ClientInfoTest, LocaleTextsTakeLanguageAndCountry) {
    // The text is cut at the dot or the at sign. "C" and an empty text fall back to en_US, while a
    // language without a country stays as it is.
    EXPECT_EQ(Metriva::localeText("de_DE.UTF-8"), "de_DE");
    EXPECT_EQ(Metriva::localeText("fr_CA@euro"), "fr_CA");
    EXPECT_EQ(Metriva::localeText("C"), "en_US");
    EXPECT_EQ(Metriva::localeText(""), "en_US");
    EXPECT_EQ(Metriva::localeText("nl"), "nl");
}

TEST(EndpointTest, TheIdentifierHashesTheFirstAddressInSortOrderWithTheUser) {
    const std::string one =
        Metriva::Endpoint::identifierFor({"B00000000001", "A00000000002"}, "kim");
    const std::string other =
        Metriva::Endpoint::identifierFor({"A00000000002", "B00000000001"}, "kim");
    // The order in which the addresses are listed must not matter, since the hash uses the one
    // that sorts first.
    EXPECT_EQ(one, other);
    // The prefix "02X" and 37 of the 40 SHA-1 digits make up the length.
    EXPECT_EQ(one.size(), 40u);
    EXPECT_EQ(one.substr(0, 3), "02X");
    EXPECT_EQ(one.find_first_not_of("0123456789abcdef", 3), std::string::npos);
    // The address hashed is the same as above, so the difference comes from the user name.
    EXPECT_NE(one, Metriva::Endpoint::identifierFor({"A00000000002"}, "lee"));
    // SHA-1 of "A00000000002kim" without its first three digits.
    EXPECT_EQ(one, "02X7ce436529c5ccfa8862d1ec611d83df74ead0");
    const std::string none = Metriva::Endpoint::identifierFor({}, "kim");
    // Without any address the identifier still has its full length, but starts with a different
    // mark.
    EXPECT_EQ(none.size(), 40u);
    EXPECT_EQ(none.substr(0, 4), "XXXX");
}

TEST(EndpointTest, AStoredIdentifierIsUsedUnchanged) {
    TemporaryFolder folder;
    PersistentStorage storage;
    storage.Open(true);
    Metriva::Endpoint endpoint;
    // True means that no identifier was stored. Once one is there, load returns false and compute
    // leaves it unchanged.
    EXPECT_TRUE(endpoint.load(storage));
    PersistentStorage::ClientView(storage).SetValue("Endpoint", "stored-id");
    EXPECT_FALSE(endpoint.load(storage));
    endpoint.compute();
    EXPECT_EQ(endpoint.id(), "stored-id");
    storage.Close(false);
}

} // namespace
