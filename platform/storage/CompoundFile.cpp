#include "platform/storage/CompoundFile.h"

#include "platform/storage/CompoundNode.h"
#include "platform/storage/CompoundStorage.h"

#include <mutex>
#include <system_error>

namespace {

StorageStatus statusOf(const GError* error, const std::filesystem::path& path) {
    if (!error || error->domain != G_FILE_ERROR)
        return StorageStatus::failed;
    switch (error->code) {
    case G_FILE_ERROR_NOENT: {
        std::error_code ignored;
        auto folder = path.parent_path();
        return folder.empty() || std::filesystem::is_directory(folder, ignored)
                   ? StorageStatus::fileNotFound
                   : StorageStatus::pathNotFound;
    }
    case G_FILE_ERROR_NOTDIR:
    case G_FILE_ERROR_NAMETOOLONG:
        return StorageStatus::pathNotFound;
    case G_FILE_ERROR_ACCES:
    case G_FILE_ERROR_PERM:
    case G_FILE_ERROR_ROFS:
        return StorageStatus::accessDenied;
    default:
        return StorageStatus::failed;
    }
}

// The file's root storage; null with the status set when the file cannot be read as one.
GsfInfile* openInfile(const std::filesystem::path& path, StorageStatus& status) {
    GError* error = nullptr;
    GsfInput* input = gsf_input_stdio_new(path.c_str(), &error);
    if (!input) {
        status = statusOf(error, path);
        g_clear_error(&error);
        return nullptr;
    }
    GsfInfile* infile = gsf_infile_msole_new(input, &error);
    g_object_unref(input);
    g_clear_error(&error);
    if (!infile)
        status = StorageStatus::notCompoundFile;
    return infile;
}

bool writeNode(GsfOutfile* parent, CompoundNode& node);

bool writeChildren(GsfOutfile* outfile, CompoundNode& node) {
    for (auto& child : node.childNodes())
        if (!writeNode(outfile, *child))
            return false;
    return true;
}

bool writeStream(GsfOutput* output, CompoundNode& node) {
    if (node.rewritten || !node.source)
        return node.data.empty() || gsf_output_write(output, node.data.size(), node.data.data());
    return gsf_input_seek(node.source, 0, G_SEEK_SET) == FALSE &&
           gsf_input_copy(node.source, output);
}

bool writeNode(GsfOutfile* parent, CompoundNode& node) {
    GsfOutput* output = gsf_outfile_new_child(parent, node.name.c_str(), node.storage);
    if (!output)
        return false;
    bool written =
        node.storage ? writeChildren(GSF_OUTFILE(output), node) : writeStream(output, node);
    bool closed = gsf_output_close(output);
    g_object_unref(output);
    return written && closed;
}

} // namespace

CompoundFile::CompoundFile(std::filesystem::path path, Mode mode,
                           std::unique_ptr<CompoundNode> root)
    : path_(std::move(path)), mode_(mode), root_(std::move(root)) {}

CompoundFile::~CompoundFile() = default;

std::unique_ptr<CompoundFile> CompoundFile::open(const std::filesystem::path& path, Mode mode,
                                                 StorageStatus& status) {
    initGsf();
    status = StorageStatus::ok;
    if (mode == Mode::create) {
        std::error_code error;
        if (std::filesystem::exists(path, error) || error) {
            status = error ? StorageStatus::accessDenied : StorageStatus::alreadyExists;
            return nullptr;
        }
        auto folder = path.parent_path();
        if (!folder.empty() && !std::filesystem::is_directory(folder, error)) {
            status = StorageStatus::pathNotFound;
            return nullptr;
        }
        return std::unique_ptr<CompoundFile>(new CompoundFile(
            path, mode, std::make_unique<CompoundNode>("Root Entry", true, nullptr)));
    }
    GsfInfile* infile = openInfile(path, status);
    if (!infile)
        return nullptr;
    ClassId id{};
    gsf_infile_msole_get_class_id(GSF_INFILE_MSOLE(infile), id.data());
    auto root = std::make_unique<CompoundNode>("Root Entry", true, GSF_INPUT(infile));
    std::unique_ptr<CompoundFile> file(new CompoundFile(path, mode, std::move(root)));
    file->classId_ = id;
    return file;
}

bool CompoundFile::isCompoundFile(const std::filesystem::path& path) {
    initGsf();
    StorageStatus status;
    GsfInfile* infile = openInfile(path, status);
    if (infile)
        g_object_unref(infile);
    return infile != nullptr;
}

CompoundStorage CompoundFile::root() {
    return CompoundStorage(root_.get(), writable());
}

bool CompoundFile::commit() {
    if (!writable())
        return false;
    // Everything still to be copied from the old file is read from it while the new one is
    // written beside it; libgsf renames the new file over the old one when the sink closes.
    GError* error = nullptr;
    GsfOutput* sink = gsf_output_stdio_new(path_.c_str(), &error);
    g_clear_error(&error);
    if (!sink)
        return false;
    GsfOutfile* outfile = gsf_outfile_msole_new(sink);
    bool written = outfile &&
                   gsf_outfile_msole_set_class_id(GSF_OUTFILE_MSOLE(outfile), classId_.data()) &&
                   writeChildren(outfile, *root_);
    if (outfile) {
        written = gsf_output_close(GSF_OUTPUT(outfile)) && written;
        g_object_unref(outfile);
    }
    if (!written && !gsf_output_is_closed(sink))
        gsf_output_set_error(sink, 0, "incomplete compound file"); // keeps the old file
    if (!gsf_output_is_closed(sink))
        written = gsf_output_close(sink) && written;
    g_object_unref(sink);
    return written;
}
