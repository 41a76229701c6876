/*
 * Runs a caller's function on a data stream over a locked file and turns exceptions from opening
 * and closing into error-state reports. Control passes in a fixed order through creating both
 * streams, open, lock, the work, unlock and close. An exception of the work itself reaches the
 * caller, whereas reportCaughtAs() absorbs those of open and close and the result is false.
 */
#include "Redulite/sweep/SweepFileStream.h"

#include "platform/jt/JtErrorState.h"
#include "platform/jt/JtFileByteStream.h"
#include "platform/jt/JtStdException.h"
#include "platform/jt/JtString.h"

#include <exception>
#include <memory>
#include <new>

namespace Jt {

// Call it only inside a catch handler: the bare throw raises the current exception again to sort
// it by type, and with none current the program terminates.
void reportCaughtAs(const char* className, const char* function) {
    try {
        throw;
    } catch (const StdException& error) {
        JtErrorState::throwStdError(className, function,
                                    (error.function() + ": " + error.condition()).c_str(),
                                    error.code());
    } catch (const std::bad_alloc&) {
        // This handler has to precede that of std::exception, its base, which would report code 5
        // instead of 31.
        JtErrorState::throwStdError(className, function, "Caught std::bad_alloc", 31);
    } catch (const std::exception&) {
        JtErrorState::throwStdError(className, function, "Caught unknown std::exception", 5);
    } catch (...) {
        JtErrorState::throwStdError(className, function, "Caught unknown exception", 5);
    }
}

// Opens and locks the byte stream, runs the work on a data stream over it, and unlocks and
// closes it again on every way out.
bool withFileStream(const char* className, const char* fileName, bool forReading,
                    const char* function, const std::function<bool(JtDataStream&)>& work) {
    std::unique_ptr<JtFileByteStream> bytes(new (std::nothrow)
                                                JtFileByteStream(JtString(fileName), forReading));
    if (!bytes) {
        JtErrorState::throwStdError(
            className, function,
            forReading ? "pFileStream = new JtFileByteStream( JtString(pChar), true )"
                       : "pFileStream = new JtFileByteStream( JtString(pChar), false )",
            5);
        return false;
    }
    // Declared after bytes so that it is destroyed first, as it was given a raw pointer to the
    // byte stream.
    std::unique_ptr<JtDataStream> data(new (std::nothrow) JtDataStream(bytes.get()));
    if (!data) {
        JtErrorState::throwStdError(className, function, "pFile = new JtDataStream( pFileStream )",
                                    5);
        return false;
    }
    bool opened = false;
    try {
        opened = bytes->open();
    } catch (...) {
        reportCaughtAs(className, function);
        return false;
    }
    if (!opened || !bytes->lock())
        return false;
    bool worked = false;
    try {
        worked = work(*data);
    } catch (...) {
        // The error goes on to the caller; the file is closed as the stream goes.
        bytes->unlock();
        throw;
    }
    bytes->unlock();
    bool closed = false;
    try {
        closed = bytes->close();
    } catch (...) {
        reportCaughtAs(className, function);
        return false;
    }
    // Closing is tried even when the work returned false, so both results count.
    return worked && closed;
}

} // namespace Jt
