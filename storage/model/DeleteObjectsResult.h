#pragma once

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "storage/model/DeleteListResult.h"

namespace QuendalCloud {
namespace YSS {

// The answer to a multi-object delete.
class DeleteObjectsResult : public DeleteListResult
{
public:
    DeleteObjectsResult();
    explicit DeleteObjectsResult(const std::string& body);
    explicit DeleteObjectsResult(const std::shared_ptr<std::iostream>& body);
    ~DeleteObjectsResult() override;

    DeleteObjectsResult(const DeleteObjectsResult&) = default;
    DeleteObjectsResult(DeleteObjectsResult&&) = default;
    DeleteObjectsResult& operator=(const DeleteObjectsResult&) = default;
    DeleteObjectsResult& operator=(DeleteObjectsResult&&) = default;

    // The deleted keys in document order, URL-decoded when the answer says so.
    const std::vector<std::string>& KeyList() const { return mKeyList; }

private:
    void Parse(const std::string& body);

    std::vector<std::string> mKeyList;
};

} // namespace YSS
} // namespace QuendalCloud
