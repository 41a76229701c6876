// Sets (or removes) an environment variable for one test and restores what it was afterwards.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

// The constructor saves the old value before set changes it; the destructor hands that copy, or
// null if there was none, to the same set.
class ScopedEnvironmentVariable {
public:
    ScopedEnvironmentVariable(const char* name, const char* value) : name_(name) {
        // Copied because getenv's pointer may not outlive setenv. An empty value is saved too,
        // unlike an unset one.
        if (const char* old = std::getenv(name))
            saved_ = old;
        set(value);
    }
    ScopedEnvironmentVariable(const ScopedEnvironmentVariable&) = delete;
    ScopedEnvironmentVariable& operator=(const ScopedEnvironmentVariable&) = delete;
    ~ScopedEnvironmentVariable() { set(saved_ ? saved_->c_str() : nullptr); }

private:
    void set(const char* value) {
        if (value)
            setenv(name_.c_str(), value, 1);
        else
            unsetenv(name_.c_str());
    }

    std::string name_;
    std::optional<std::string> saved_;
};
