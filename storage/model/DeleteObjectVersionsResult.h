/*
 * Holds the entries of a multi-version delete answer, filled once at construction from a body
 * string or from a stream read whole. The stream constructor turns the stream into a string and
 * delegates to the string constructor, which runs Parse on a default-built object.
 */
#pragma once

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "storage/model/DeletedVersion.h"
#include "storage/model/DeleteListResult.h"

namespace QuendalCloud {
namespace YSS {

// The answer to a multi-version delete.
class DeleteObjectVersionsResult : public DeleteListResult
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

    // One entry per "Deleted" element, in document order.
    const std::vector<DeletedVersion>& DeletedObjects() const { return mDeletedObjects; }

private:
    // Only appends to mDeletedObjects, so each constructor calls it exactly once on an empty list.
    void Parse(const std::string& body);

    std::vector<DeletedVersion> mDeletedObjects;
};

} // namespace YSS
} // namespace QuendalCloud
