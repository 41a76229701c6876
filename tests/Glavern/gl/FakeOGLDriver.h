// A driver that answers the strings and limits a test gives and lacks the entry points it names;
// every other entry point is the real one. Strings are kept in arrays of their exact size, so
// that reading past one is caught.
#pragma once

#include "Glavern/gl/OGLDriverAccess.h"
#include "platform/gl/GlContext.h"

#include <GL/gl.h>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

class FakeOGLDriver : public Jt::OGLDriverAccess {
public:
    FakeOGLDriver& with(unsigned name, const char* text) {
        if (!text) {
            strings_.erase(name);
            return *this;
        }
        return withBytes(name, std::string_view(text, std::strlen(text) + 1));
    }
    // A string followed in memory by more bytes, as a driver's strings may be.
    FakeOGLDriver& withBytes(unsigned name, std::string_view bytes) {
        auto copy = std::make_unique<char[]>(bytes.size());
        std::memcpy(copy.get(), bytes.data(), bytes.size());
        strings_[name] = std::move(copy);
        return *this;
    }
    FakeOGLDriver& withInteger(unsigned name, int value) {
        integers_[name] = value;
        return *this;
    }
    FakeOGLDriver& without(const char* entryPoint) {
        missing_.insert(entryPoint);
        return *this;
    }

    const char* string(unsigned name) const override {
        ++calls_;
        const auto found = strings_.find(name);
        return found == strings_.end() ? nullptr : found->second.get();
    }
    void integer(unsigned name, int& value) const override {
        ++calls_;
        const auto found = integers_.find(name);
        if (found != integers_.end())
            value = found->second;
    }
    void* procAddress(const char* name) const override {
        ++calls_;
        return missing_.count(name) ? nullptr : GlContext::procAddress(name);
    }

    int calls() const { return calls_; }

private:
    std::map<unsigned, std::unique_ptr<char[]>> strings_;
    std::map<unsigned, int> integers_;
    std::set<std::string> missing_;
    mutable int calls_ = 0;
};
