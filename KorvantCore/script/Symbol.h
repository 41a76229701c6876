// A name the scanners find among the built-ins: a function or a named constant.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstddef>
#include <string>

class KORVANT_CORE_API Symbol {
public:
    constexpr explicit Symbol(const char* name) : name_(name) {}
    Symbol(const Symbol&) = delete;
    Symbol& operator=(const Symbol&) = delete;
    virtual ~Symbol() = default;

    virtual std::size_t memUsage() const = 0;
    virtual std::string description() const = 0;
    virtual bool isFunction() const = 0;

    const char* name() const { return name_; }

protected:
    // 16 + the name's length + 1; 16 without a name.
    std::size_t baseMemUsage() const;

private:
    const char* name_;
};
