#pragma once

#include <string>

namespace KuvVodUpload {

// The decoded upload address: where the object goes.
struct UploadAddressInfo
{
    std::string endpoint;
    std::string bucket;
    // The object key.
    std::string fileName;
};

} // namespace KuvVodUpload
