#pragma once

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "storage/model/DeletedVersion.h"
#include "storage/model/YssResult.h"

namespace QuendalCloud {
namespace YSS {

// The answer to a multi-version delete: root "DeleteResult", parsed for any
// well-formed document. An empty body is a quiet answer and counts as parsed.
class DeleteObjectVersionsResult : public YssResult
{
public:
    DeleteObjectVersionsResult();
    explicit DeleteObjectVersionsResult(const std::string& body);
    explicit DeleteObjectVersionsResult(const std::shared_ptr<std::iostream>& body);
    ~DeleteObjectVersionsResult() override;

    DeleteObjectVersionsResult(const DeleteObjectVersionsResult&) = default;
    DeleteObjectVersionsResult(DeleteObjectVersionsResult&&) = default;
    DeleteObjectVersionsResult& operator=(const DeleteObjectVersionsResult&) = default;
    DeleteObjectVersionsResult& operator=(DeleteObjectVersionsResult&&) = default;

    bool Quiet() const { return mQuiet; }
    // One entry per "Deleted" element, in document order.
    const std::vector<DeletedVersion>& DeletedObjects() const { return mDeletedObjects; }

private:
    void Parse(const std::string& body);

    bool mQuiet;
    std::vector<DeletedVersion> mDeletedObjects;
};

} // namespace YSS
} // namespace QuendalCloud
