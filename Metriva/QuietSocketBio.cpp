#include "QuietSocketBio.h"

#include <cerrno>
#include <cstdint>
#include <sys/socket.h>

namespace Metriva {
namespace {

int socketOf(BIO* bio) {
    return static_cast<int>(reinterpret_cast<std::intptr_t>(BIO_get_data(bio)));
}

int writeQuietly(BIO* bio, const char* bytes, int count) {
    BIO_clear_retry_flags(bio);
    for (;;) {
        const long put =
            ::send(socketOf(bio), bytes, static_cast<std::size_t>(count), MSG_NOSIGNAL);
        if (put < 0 && errno == EINTR)
            continue;
        return static_cast<int>(put);
    }
}

int readQuietly(BIO* bio, char* buffer, int count) {
    BIO_clear_retry_flags(bio);
    for (;;) {
        const long got = ::recv(socketOf(bio), buffer, static_cast<std::size_t>(count), 0);
        if (got < 0 && errno == EINTR)
            continue;
        // TLS tells a truncated stream from a closed one by asking whether the end was seen.
        if (got == 0)
            BIO_set_flags(bio, BIO_FLAGS_IN_EOF);
        return static_cast<int>(got);
    }
}

long controlQuietly(BIO* bio, int command, long, void* pointer) {
    switch (command) {
    case BIO_CTRL_FLUSH:
        return 1;
    case BIO_CTRL_EOF:
        return BIO_test_flags(bio, BIO_FLAGS_IN_EOF) != 0 ? 1 : 0;
    case BIO_C_GET_FD:
        if (pointer != nullptr)
            *static_cast<int*>(pointer) = socketOf(bio);
        return socketOf(bio);
    default:
        return 0;
    }
}

BIO_METHOD* makeMethod() {
    BIO_METHOD* method = BIO_meth_new(
        BIO_get_new_index() | BIO_TYPE_SOURCE_SINK | BIO_TYPE_DESCRIPTOR, "socket without SIGPIPE");
    if (method != nullptr && (BIO_meth_set_write(method, writeQuietly) != 1 ||
                              BIO_meth_set_read(method, readQuietly) != 1 ||
                              BIO_meth_set_ctrl(method, controlQuietly) != 1)) {
        BIO_meth_free(method);
        return nullptr;
    }
    return method;
}

} // namespace

BIO* newQuietSocketBio(int socket) {
    // Made once and kept for the life of the process, as OpenSSL keeps its own methods.
    static BIO_METHOD* const method = makeMethod();
    BIO* bio = method == nullptr ? nullptr : BIO_new(method);
    if (bio == nullptr)
        return nullptr;
    BIO_set_data(bio, reinterpret_cast<void*>(static_cast<std::intptr_t>(socket)));
    BIO_set_init(bio, 1);
    return bio;
}

} // namespace Metriva
