// Shell services that keep the status texts shown, installed for the length of a test.
#pragma once

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/api/IFrameWindowViewers.h"

#include <string>
#include <vector>

class StatusTextRecorder final : public IFrameWindowViewers {
public:
    StatusTextRecorder() : previous_(IFrameWindowViewers::installed()) {
        IFrameWindowViewers::install(this);
    }
    ~StatusTextRecorder() override { IFrameWindowViewers::install(previous_); }
    StatusTextRecorder(const StatusTextRecorder&) = delete;
    StatusTextRecorder& operator=(const StatusTextRecorder&) = delete;

    void SetStatusText(const char16_t* text) override {
        texts.push_back(BaseDLL::toUtf8String(text ? text : u""));
    }

    std::vector<std::string> texts;

private:
    IFrameWindowViewers* previous_;
};
