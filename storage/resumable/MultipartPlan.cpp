#include "storage/resumable/MultipartPlan.h"

#include <map>

#include "storage/client/PageCheck.h"
#include "storage/resumable/PartSizing.h"

namespace QuendalCloud {
namespace YSS {

namespace {

// Whether the page can belong to a listing of at most maxParts parts numbered up to
// MaxPartCount, of which listed are already in.
bool PageFits(const ListPartsRequest& request, const ListPartsResult& page, std::uint64_t listed,
              std::uint64_t maxParts)
{
    const PartList& parts = page.PartList();
    if (parts.size() > maxParts - listed) {
        return false;
    }
    for (const Part& part : parts) {
        if (part.PartNumber() < 1 || static_cast<std::uint64_t>(part.PartNumber()) > MaxPartCount) {
            return false;
        }
    }
    // A truncated page that lists none moves nothing on. Its marker may be the
    // last number, as a service marks a full last page truncated: the page after
    // it can list nothing and still be the end, so the listing stays bounded.
    return !page.IsTruncated() || (!parts.empty() && HasUsableNextMarker(request, page) &&
                                   page.NextPartNumberMarker() <= MaxPartCount);
}

} // namespace

int ListAllParts(const ListPartsSender& send, ListPartsRequest request, std::uint64_t maxParts,
                 PartList& parts, YssError& error)
{
    parts.clear();
    std::uint32_t marker = 0;
    for (;;) {
        request.SetPartNumberMarker(marker);
        const ListPartsOutcome outcome = send(request);
        if (!outcome.isSuccess()) {
            error = outcome.error();
            return -1;
        }
        const ListPartsResult& page = outcome.result();
        if (!PageFits(request, page, parts.size(), maxParts)) {
            error = YssError("ListParts", "Parse Error");
            return -1;
        }
        parts.insert(parts.end(), page.PartList().begin(), page.PartList().end());
        if (!page.IsTruncated()) {
            return 0;
        }
        marker = page.NextPartNumberMarker();
    }
}

void PlanParts(std::uint64_t objectSize, std::uint64_t partSize, const PartList& listed,
               PartList& done, PartList& todo, std::uint64_t& doneBytes)
{
    const std::uint64_t count = PartCount(objectSize, partSize);
    std::map<std::uint64_t, const Part*> fitting;
    for (const Part& part : listed) {
        if (part.PartNumber() < 1 || part.Size() < 0) {
            continue;
        }
        const auto number = static_cast<std::uint64_t>(part.PartNumber());
        if (static_cast<std::uint64_t>(part.Size()) == PartLength(objectSize, partSize, number)) {
            fitting.emplace(number, &part);
        }
    }
    for (std::uint64_t number = 1; number <= count; ++number) {
        const auto found = fitting.find(number);
        if (found != fitting.end()) {
            done.push_back(*found->second);
            doneBytes += static_cast<std::uint64_t>(found->second->Size());
            continue;
        }
        Part part;
        part.SetPartNumber(static_cast<std::int32_t>(number));
        part.SetSize(static_cast<std::int64_t>(PartLength(objectSize, partSize, number)));
        todo.push_back(part);
    }
}

} // namespace YSS
} // namespace QuendalCloud
