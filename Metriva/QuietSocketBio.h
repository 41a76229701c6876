#pragma once

#include <openssl/bio.h>

namespace Metriva {

// A BIO over a connected socket that writes with MSG_NOSIGNAL: OpenSSL's own socket BIO writes
// with write(), so a peer that hangs up mid-upload would kill the host process with SIGPIPE.
// The socket stays the caller's to close; nullptr if the BIO cannot be made.
BIO* newQuietSocketBio(int socket);

} // namespace Metriva
