// A BlockFile of a test format with blocks of every token type, whose callbacks write what
// they receive into a log, one line per call ("Settings.size=float:1.5", "pre Sub()").
#pragma once

#include "Meshvert/frontend/BlockFile.h"

#include <deque>
#include <sstream>
#include <string>

namespace meshvert::test {

// The value as "kind:contents", handles by the name the recorder gave them.
std::string describe(const FieldValue& value);

class BlockFileRecorder {
public:
    static constexpr const char* header = "version \"Test\" 1.0.0 \"Maker\"\n";

    BlockFileRecorder();

    BlockFile file;
    std::ostringstream log;

private:
    static void* onOpen(void* recorder, const Text* objectName);
    static void onClose(void* recorder, void* handle);
    static int onToken(void* recorder, void* handle, const Text* name, FieldValue* value);

    // Handles are the addresses of these names.
    std::deque<std::string> handles_;
};

} // namespace meshvert::test
