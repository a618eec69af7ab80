#pragma once

#include <string>
#include <vector>

#include "storage/model/DeleteListRequest.h"
#include "storage/model/VersionedKey.h"

namespace QuendalCloud {
namespace YSS {

// Deletes many named versions of objects in one POST.
class DeleteObjectVersionsRequest : public DeleteListRequest
{
public:
    explicit DeleteObjectVersionsRequest(const std::string& bucket);
    ~DeleteObjectVersionsRequest() override;

    const std::vector<VersionedKey>& Objects() const { return mObjects; }
    void SetObjects(const std::vector<VersionedKey>& objects) { mObjects = objects; }

    std::string ComposeBody() const override;

private:
    std::vector<VersionedKey> mObjects;
};

} // namespace YSS
} // namespace QuendalCloud
