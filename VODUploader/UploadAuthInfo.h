#pragma once

#include <string>

namespace KuvVodUpload {

// The decoded upload credential: a temporary access-key pair with its token.
struct UploadAuthInfo
{
    std::string accessKeyId;
    std::string accessKeySecret;
    std::string securityToken;
    // Carried and required, never interpreted.
    std::string expiration;
};

} // namespace KuvVodUpload
