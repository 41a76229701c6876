// Fuzz target of the key-frame path reader: any bytes are read; bytes that are refused must say
// why and leave the path as it was, and a path that is taken must write bytes that read back
// to the same path and write the same bytes again.
// Clang's -fsanitize=fuzzer links this file with its own main; the replay program
// (tests/support/FuzzReplay.cpp) runs saved and mutated inputs through it.
#include "Redulite/sweep/KeyFrameSweepPath.h"
#include "platform/jt/JtDataStream.h"
#include "platform/jt/JtErrorState.h"
#include "platform/jt/JtMemoryByteStream.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void stop(const char* why) {
    std::fprintf(stderr, "%s\n", why);
    std::abort();
}

std::string written(const Jt::KeyFrameSweepPath& path) {
    JtMemoryByteStream bytes;
    JtDataStream stream(&bytes);
    if (!bytes.open() || !path._write(stream) || !bytes.close())
        stop("a path read does not write");
    return bytes.written();
}

bool read(Jt::KeyFrameSweepPath& path, std::string_view input) {
    JtMemoryByteStream bytes(input);
    JtDataStream stream(&bytes);
    return bytes.open() && path._read(stream) && bytes.close();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    JtErrorState::setKeepErrors(true);
    JtErrorState::takeLastError();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const JtRef<Jt::KeyFrameSweepPath> path = makeJtRef<Jt::KeyFrameSweepPath>();
    if (!read(*path, input)) {
        if (!JtErrorState::takeLastError())
            stop("a file was refused without a reason");
        if (path->numPoints() != 0)
            stop("a refused file changed the path");
        return 0;
    }
    // Every moment of the path is a transform, and the path's box is found.
    // Every moment of the path is a transform, and the path's box is found, or they are
    // refused with a reason (a path may reach too far for a box of finite size).
    JtSquareMatrix<double, 4> m;
    for (const double t : {0.0, 0.25, 0.5, 1.0})
        if (!path->evaluate(t, m) && !JtErrorState::takeLastError())
            stop("a moment was refused without a reason");
    JtBox3<float> out;
    if (!path->getExtents(JtBox3<float>({0, 0, 0}, {1, 1, 1}), out) &&
        !JtErrorState::takeLastError())
        stop("a box was refused without a reason");
    const std::string first = written(*path);
    const JtRef<Jt::KeyFrameSweepPath> again = makeJtRef<Jt::KeyFrameSweepPath>();
    if (!read(*again, first) || written(*again) != first)
        stop("a path read reads back otherwise");
    return 0;
}
