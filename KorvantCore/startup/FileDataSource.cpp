/*
 * Opens the file as a source and hands it to the stream for inflating; if opening fails, its
 * status is returned and the stream is not touched.
 */
#include "KorvantCore/startup/FileDataSource.h"

#include "KorvantCore/startup/CompressedStream.h"
#include "KorvantCore/startup/FileDataSourceOrSink.h"

int FileDataSource::open(CompressedStream& stream, const std::filesystem::path& path) {
    int status = CompressedStream::opened;
    auto source = FileDataSourceOrSink::openForReading(path, status);
    if (!source)
        return status;
    return stream.startInflate(std::move(source));
}
