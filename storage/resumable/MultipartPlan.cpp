#include "storage/resumable/MultipartPlan.h"

#include <map>

#include "storage/client/PageCheck.h"
#include "storage/resumable/PartSizing.h"

namespace QuendalCloud {
namespace YSS {

int ListAllParts(const ListPartsSender& send, ListPartsRequest request, PartList& parts,
                 YssError& error)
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
        parts.insert(parts.end(), page.PartList().begin(), page.PartList().end());
        if (!page.IsTruncated()) {
            return 0;
        }
        // A truncated page that does not move the marker forward cannot be followed:
        // the listing is broken, not done.
        if (!HasUsableNextMarker(request, page)) {
            error = YssError("ListParts", "Parse Error");
            return -1;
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
