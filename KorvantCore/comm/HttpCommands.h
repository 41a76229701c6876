// The commands of the HTTP command server: the path "/" answers the version, every other path
// must begin with "/KQ_" and name a command, whose arguments follow its colon. Without a model
// only the version, pictures of icons, method texts, new and loaded models and the program
// folder's files are served. Everything a command reaches on the computer (files, models,
// object files) passes the model's computer-access rule first.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/comm/HttpReply.h"

#include <filesystem>
#include <string_view>

class KORVANT_CORE_API HttpCommands {
public:
    static constexpr std::string_view commandPrefix = "/KQ_";
    static constexpr std::string_view noModelText = "There is no model loaded!";
    static constexpr std::string_view imageNotFoundText = "Image not found!";

    // The reply to the decoded path of a request.
    static HttpReply handleRequest(std::string_view path);
    // Where file and model names of the commands start: the core's own folder.
    static std::filesystem::path programFolder();
    // Tests serve another folder; empty goes back to the core's.
    static void setProgramFolder(std::filesystem::path folder);
};
