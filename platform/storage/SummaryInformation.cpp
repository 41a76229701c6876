#include "platform/storage/SummaryInformation.h"

#include "platform/storage/CompoundNode.h"

#include <charconv>
#include <gsf/gsf.h>

namespace {

// Each text with the name libgsf maps to its property number.
struct TextProperty {
    const char* name;
    std::string SummaryInformation::*field;
};

constexpr TextProperty textProperties[] = {
    {GSF_META_NAME_TITLE, &SummaryInformation::title},
    {GSF_META_NAME_SUBJECT, &SummaryInformation::subject},
    {GSF_META_NAME_CREATOR, &SummaryInformation::author},
    {GSF_META_NAME_KEYWORDS, &SummaryInformation::keywords},
    {GSF_META_NAME_DESCRIPTION, &SummaryInformation::comments},
    {GSF_META_NAME_LAST_SAVED_BY, &SummaryInformation::lastAuthor},
    {GSF_META_NAME_GENERATOR, &SummaryInformation::applicationName},
};

void insertText(GsfDocMetaData* meta, const char* name, const std::string& text) {
    if (text.empty())
        return;
    auto* value = g_new0(GValue, 1);
    g_value_init(value, G_TYPE_STRING);
    g_value_set_string(value, text.c_str());
    gsf_doc_meta_data_insert(meta, g_strdup(name), value);
}

std::string textOf(GsfDocMetaData* meta, const char* name) {
    GsfDocProp* property = gsf_doc_meta_data_lookup(meta, name);
    if (!property)
        return {};
    const GValue* value = gsf_doc_prop_get_val(property);
    if (!value || !G_VALUE_HOLDS_STRING(value) || !g_value_get_string(value))
        return {};
    return g_value_get_string(value);
}

std::uint32_t revisionOf(GsfDocMetaData* meta) {
    GsfDocProp* property = gsf_doc_meta_data_lookup(meta, GSF_META_NAME_REVISION_COUNT);
    if (!property)
        return 0;
    const GValue* value = gsf_doc_prop_get_val(property);
    if (!value)
        return 0;
    if (G_VALUE_HOLDS_INT(value))
        return static_cast<std::uint32_t>(std::max(0, g_value_get_int(value)));
    if (G_VALUE_HOLDS_UINT(value))
        return g_value_get_uint(value);
    if (!G_VALUE_HOLDS_STRING(value) || !g_value_get_string(value))
        return 0;
    std::string_view text = g_value_get_string(value);
    std::uint32_t revision = 0;
    std::from_chars(text.data(), text.data() + text.size(), revision);
    return revision;
}

} // namespace

std::vector<unsigned char> SummaryInformation::encode() const {
    initGsf();
    GsfDocMetaData* meta = gsf_doc_meta_data_new();
    for (const TextProperty& property : textProperties)
        insertText(meta, property.name, this->*property.field);
    // The revision number is a text in the property set.
    if (revision != 0)
        insertText(meta, GSF_META_NAME_REVISION_COUNT, std::to_string(revision));
    GsfOutput* sink = gsf_output_memory_new();
    std::vector<unsigned char> bytes;
    if (gsf_doc_meta_data_write_to_msole(meta, sink, FALSE)) {
        const guint8* data = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(sink));
        bytes.assign(data, data + gsf_output_size(sink));
    }
    gsf_output_close(sink);
    g_object_unref(sink);
    g_object_unref(meta);
    return bytes;
}

std::optional<SummaryInformation>
SummaryInformation::decode(const std::vector<unsigned char>& bytes) {
    initGsf();
    if (bytes.empty())
        return std::nullopt;
    GsfInput* source =
        gsf_input_memory_new(bytes.data(), static_cast<gsf_off_t>(bytes.size()), FALSE);
    GsfDocMetaData* meta = gsf_doc_meta_data_new();
    GError* error = gsf_doc_meta_data_read_from_msole(meta, source);
    std::optional<SummaryInformation> result;
    if (!error) {
        result.emplace();
        for (const TextProperty& property : textProperties)
            (*result).*property.field = textOf(meta, property.name);
        result->revision = revisionOf(meta);
    }
    g_clear_error(&error);
    g_object_unref(meta);
    g_object_unref(source);
    return result;
}
