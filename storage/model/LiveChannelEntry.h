#pragma once

#include <string>

namespace QuendalCloud {
namespace YSS {

// One channel of a listing; its status is the text as sent.
struct LiveChannelEntry
{
    std::string name;
    std::string description;
    std::string status;
    std::string lastModified;
    std::string publishUrl;
    std::string playUrl;

    const std::string& Name() const { return name; }
    const std::string& Description() const { return description; }
    const std::string& Status() const { return status; }
    const std::string& LastModified() const { return lastModified; }
    const std::string& PublishUrl() const { return publishUrl; }
    const std::string& PlayUrl() const { return playUrl; }
};

} // namespace YSS
} // namespace QuendalCloud
