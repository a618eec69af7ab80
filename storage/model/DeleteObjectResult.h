#pragma once

#include "storage/model/YssObjectResult.h"

namespace QuendalCloud {
namespace YSS {

// The answer to a single-object delete, read from the response headers.
class DeleteObjectResult : public YssObjectResult
{
public:
    DeleteObjectResult();
    // Delete marker true when "x-yss-delete-marker" is present, whatever its value.
    explicit DeleteObjectResult(const HeaderMap& headers);
    ~DeleteObjectResult() override;

    DeleteObjectResult(const DeleteObjectResult&) = default;
    DeleteObjectResult(DeleteObjectResult&&) = default;
    DeleteObjectResult& operator=(const DeleteObjectResult&) = default;
    DeleteObjectResult& operator=(DeleteObjectResult&&) = default;

    bool DeleteMarker() const { return mDeleteMarker; }

private:
    bool mDeleteMarker;
};

} // namespace YSS
} // namespace QuendalCloud
