// Checkpoint records as the three transfers read them back.
#include <cstddef>
#include <cstdint>
#include <string>

#include <json/value.h>

#include "storage/resumable/CheckpointFile.h"
#include "storage/resumable/CopyCheckpoint.h"
#include "storage/resumable/DownloadCheckpoint.h"
#include "storage/resumable/UploadCheckpoint.h"

using namespace QuendalCloud::YSS;

namespace {

// Reads the parsed JSON as one record type and, when the reader accepts it, serializes and seals
// it again, so the write path runs over whatever the reader let through.
template <typename Record>
void ReadBack(const Json::Value& json)
{
    Record record;
    if (record.FromJson(json)) {
        SealRecord(record.ToJson());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Json::Value json;
    // Only text that parses as a record reaches the readers, and the same JSON goes to all three
    // types.
    if (ParseRecordText(std::string(reinterpret_cast<const char*>(data), size), json) == RecordReadStatus::Parsed) {
        ReadBack<UploadCheckpoint>(json);
        ReadBack<DownloadCheckpoint>(json);
        ReadBack<CopyCheckpoint>(json);
    }
    return 0;
}
