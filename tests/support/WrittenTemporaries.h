/*
 * Points TMPDIR at a folder for the length of a scope and counts, through inotify, the uses of
 * files in it. The constructor starts the watch, uses() drains the queued events into counts per
 * name, and the destructor puts the variable back.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <sys/inotify.h>
#include <unistd.h>

// The files that are opened and closed after writing in a temporary folder of the scope's own,
// by name.
class WrittenTemporaries {
public:
    explicit WrittenTemporaries(const std::filesystem::path& folder)
        : saved_(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : ""),
          watch_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        // An inotify watch needs an existing path, so the folder comes first.
        std::filesystem::create_directory(folder);
        setenv("TMPDIR", folder.c_str(), 1);
        inotify_add_watch(watch_, folder.c_str(), IN_OPEN | IN_CLOSE_WRITE);
    }
    ~WrittenTemporaries() {
        close(watch_);
        if (saved_.empty())
            unsetenv("TMPDIR");
        else
            setenv("TMPDIR", saved_.c_str(), 1);
    }
    WrittenTemporaries(const WrittenTemporaries&) = delete;
    WrittenTemporaries& operator=(const WrittenTemporaries&) = delete;

    struct Uses {
        int openings = 0;
        int closingsAfterWriting = 0;
    };
    // How often each file was opened and closed after writing since the last call.
    std::map<std::string, Uses> uses() const {
        std::map<std::string, Uses> counts;
        alignas(inotify_event) char buffer[4096];
        // The descriptor is non-blocking: with the queue empty, read returns -1 and the loop ends
        // instead of waiting.
        for (ssize_t length; (length = read(watch_, buffer, sizeof buffer)) > 0;)
            for (char* at = buffer; at < buffer + length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                // Events on the watched folder itself carry no name and are not counted.
                if (event->len > 0) {
                    Uses& use = counts[event->name];
                    use.openings += (event->mask & IN_OPEN) != 0;
                    use.closingsAfterWriting += (event->mask & IN_CLOSE_WRITE) != 0;
                }
                // len includes the name's padding: a 16-byte header with len 16 puts the next
                // event 32 bytes on.
                at += sizeof(inotify_event) + event->len;
            }
        return counts;
    }

private:
    std::string saved_;
    int watch_;
};
