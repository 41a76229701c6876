// Stands in for the main program's output window while it lives: the console's texts are
// recorded in UTF-8, each line end as "\n". The console shows as visible meanwhile.
#pragma once

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/api/IFrameWindowViewers.h"
#include "KorvantCore/util/Console.h"

#include <string>
#include <vector>

class ConsoleRecorder : public IFrameWindowViewers {
public:
    ConsoleRecorder() {
        IFrameWindowViewers::install(this);
        setConsoleVisible(true);
    }
    ~ConsoleRecorder() override {
        setConsoleVisible(false);
        IFrameWindowViewers::install(nullptr);
    }

    void WriteToOutputA(const char* text, bool lineEnd) override {
        output += text;
        if (lineEnd)
            output += '\n';
    }
    void WriteToOutput(const char16_t* text, bool lineEnd) override {
        WriteToOutputA(BaseDLL::ConvertToUtf8(text), lineEnd);
    }

    // The output cut at its line ends.
    std::vector<std::string> lines() const {
        std::vector<std::string> result;
        std::size_t start = 0;
        for (std::size_t end; (end = output.find('\n', start)) != std::string::npos;
             start = end + 1)
            result.push_back(output.substr(start, end - start));
        if (start < output.size())
            result.push_back(output.substr(start));
        return result;
    }

    std::string output;
};
