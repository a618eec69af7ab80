/*
 * Reads a single-object delete answer from its headers, keeping the base object fields and whether
 * a delete marker header came back.
 */
#include "storage/model/DeleteObjectResult.h"

namespace QuendalCloud {
namespace YSS {

// With no headers, the delete marker is false.
DeleteObjectResult::DeleteObjectResult() : mDeleteMarker(false)
{
}

DeleteObjectResult::DeleteObjectResult(const HeaderMap& headers)
    : YssObjectResult(headers), mDeleteMarker(headers.find("x-yss-delete-marker") != headers.end())
{
}

DeleteObjectResult::~DeleteObjectResult() = default;

} // namespace YSS
} // namespace QuendalCloud
