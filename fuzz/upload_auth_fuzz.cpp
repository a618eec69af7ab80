// The upload credential and address, taken as given and as Base64 of the input,
// so that the JSON reading sees every input too.
#include <cstddef>
#include <cstdint>
#include <string>

#include "VODUploader/UploadAuthDecoding.h"
#include "storage/foundation/Encoding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string encoded = QuendalCloud::YSS::Base64Encode(text);
    for (const std::string* input : {&text, &encoded}) {
        KuvVodUpload::DecodeUploadAuth(*input);
        KuvVodUpload::DecodeUploadAddress(*input);
    }
    return 0;
}
