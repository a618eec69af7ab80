#pragma once

#include <string>
#include <vector>

#include "storage/model/DeleteListRequest.h"

namespace QuendalCloud {
namespace YSS {

// Deletes many objects of one bucket in one POST.
// An empty key list is sent as it is: the service decides.
class DeleteObjectsRequest : public DeleteListRequest
{
public:
    explicit DeleteObjectsRequest(const std::string& bucket);
    ~DeleteObjectsRequest() override;

    // In the caller's order, duplicates kept.
    const std::vector<std::string>& KeyList() const { return mKeyList; }
    void SetKeyList(const std::vector<std::string>& keys) { mKeyList = keys; }
    void AddKey(const std::string& key) { mKeyList.push_back(key); }
    void ClearKeyList() { mKeyList.clear(); }

    std::string ComposeBody() const override;

private:
    std::vector<std::string> mKeyList;
};

} // namespace YSS
} // namespace QuendalCloud
