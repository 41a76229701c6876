#include "platform/storage/CompoundNode.h"

#include <mutex>

namespace {

// libgsf's own notes on a damaged file (warnings, failed assertions while it reads on); the
// caller reports the file that did not open in its own words.
void dropLibraryNote(const gchar*, GLogLevelFlags, const gchar*, gpointer) {}

// Its compound-file reader writes some of them without a domain, in the default one.
constexpr const char* libraryLogDomains[] = {"libgsf", "libgsf:msole", nullptr};

} // namespace

CompoundNode::~CompoundNode() {
    if (source)
        g_object_unref(source);
}

std::vector<std::unique_ptr<CompoundNode>>& CompoundNode::childNodes() {
    if (!expanded_ && source && storage) {
        GsfInfile* infile = GSF_INFILE(source);
        int count = gsf_infile_num_children(infile);
        for (int i = 0; i < count; ++i) {
            GsfInput* input = gsf_infile_child_by_index(infile, i);
            if (!input)
                continue;
            bool isStorage =
                GSF_IS_INFILE(input) && gsf_infile_num_children(GSF_INFILE(input)) >= 0;
            children_.push_back(std::make_unique<CompoundNode>(gsf_infile_name_by_index(infile, i),
                                                               isStorage, input));
        }
    }
    expanded_ = true;
    return children_;
}

CompoundNode* CompoundNode::child(std::string_view childName) {
    for (auto& node : childNodes())
        if (node->name == childName)
            return node.get();
    return nullptr;
}

void CompoundNode::removeChild(std::string_view childName) {
    auto& nodes = childNodes();
    std::erase_if(nodes, [&](const auto& node) { return node->name == childName; });
}

std::uint64_t CompoundNode::size() const {
    if (storage)
        return 0;
    if (rewritten || !source)
        return data.size();
    return static_cast<std::uint64_t>(gsf_input_size(source));
}

void initGsf() {
    static std::once_flag once;
    std::call_once(once, [] {
        gsf_init();
        constexpr auto notes =
            static_cast<GLogLevelFlags>(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING |
                                        G_LOG_LEVEL_MESSAGE | G_LOG_LEVEL_INFO | G_LOG_LEVEL_DEBUG);
        for (const char* domain : libraryLogDomains)
            g_log_set_handler(domain, notes, dropLibraryNote, nullptr);
    });
}
