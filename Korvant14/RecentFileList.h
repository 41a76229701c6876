// The 16 model files opened last, newest first, kept in the program's profile under "Recent File
// List" as "File1" to "File16".
#pragma once

#include <string>
#include <vector>

class RecentFileList {
public:
    static constexpr std::size_t size = 16;

    // The list as the profile holds it.
    void load();
    // To the front; a file listed already moves there.
    void add(const std::u16string& path);
    void remove(const std::u16string& path);
    const std::vector<std::u16string>& files() const { return files_; }

private:
    void save() const;

    std::vector<std::u16string> files_;
};
