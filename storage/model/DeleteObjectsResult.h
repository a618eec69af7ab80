#pragma once

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "storage/model/YssResult.h"

namespace QuendalCloud {
namespace YSS {

// The answer to a multi-object delete: root "DeleteResult", parsed for any
// well-formed document. An empty body is a quiet answer and counts as parsed.
class DeleteObjectsResult : public YssResult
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

    bool Quiet() const { return mQuiet; }
    // The deleted keys in document order, URL-decoded when the answer says so.
    const std::vector<std::string>& KeyList() const { return mKeyList; }

private:
    void Parse(const std::string& body);

    bool mQuiet;
    std::vector<std::string> mKeyList;
};

} // namespace YSS
} // namespace QuendalCloud
