// XML result documents: the first byte picks the result, the rest is its body.
#include <cstddef>
#include <cstdint>
#include <string>

#include "storage/model/CompleteMultipartUploadResult.h"
#include "storage/model/CopyObjectResult.h"
#include "storage/model/DeleteObjectVersionsResult.h"
#include "storage/model/DeleteObjectsResult.h"
#include "storage/model/GetObjectAclResult.h"
#include "storage/model/GetObjectTaggingResult.h"
#include "storage/model/InitiateMultipartUploadResult.h"
#include "storage/model/ListMultipartUploadsResult.h"
#include "storage/model/ListPartsResult.h"
#include "storage/model/UploadPartCopyResult.h"

using namespace QuendalCloud::YSS;

namespace {

template <typename Result>
void Parse(const std::string& body)
{
    // Each result type is built straight from the body text, and ParseDone is then read so the
    // parse outcome is touched.
    const Result result(body);
    (void)result.ParseDone();
}

using Parser = void (*)(const std::string&);

// Ten parsers; their order fixes which selector byte reaches which result type.
constexpr Parser kParsers[] = {
    Parse<CompleteMultipartUploadResult>, Parse<CopyObjectResult>,        Parse<DeleteObjectVersionsResult>,
    Parse<DeleteObjectsResult>,           Parse<GetObjectAclResult>,      Parse<GetObjectTaggingResult>,
    Parse<InitiateMultipartUploadResult>, Parse<ListMultipartUploadsResult>, Parse<ListPartsResult>,
    Parse<UploadPartCopyResult>,
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // An empty input has no selector byte, so nothing is parsed.
    if (size == 0) {
        return 0;
    }
    const std::string body(reinterpret_cast<const char*>(data) + 1, size - 1);
    // The first byte modulo the table size picks the parser; byte 13 gives 13 % 10 = 3,
    // DeleteObjectsResult. The body after that byte may be empty.
    kParsers[data[0] % (sizeof(kParsers) / sizeof(kParsers[0]))](body);
    return 0;
}
