#pragma once

#include <cstdint>
#include <functional>

#include "storage/client/YssOutcomes.h"
#include "storage/model/ListPartsRequest.h"
#include "storage/model/PartList.h"

namespace QuendalCloud {
namespace YSS {

using ListPartsSender = std::function<ListPartsOutcome(const ListPartsRequest&)>;

// Every part the service lists for the request's upload, following the next
// part-number marker from 0 while the answer is truncated. 0, or -1 with the failed
// page's error. A listing that cannot be ours fails as a page that cannot be read:
// a truncated page that lists nothing or does not advance the marker, a part number
// or marker past the last part number, or more parts than maxParts (the plan's
// count, which also bounds what is kept).
int ListAllParts(const ListPartsSender& send, ListPartsRequest request, std::uint64_t maxParts,
                 PartList& parts, YssError& error);

// Splits the plan of an object cut into parts of partSize: a listed part whose
// number and size fit the plan is done (its size added to doneBytes), every
// other planned part goes to the to-do list in ascending order.
void PlanParts(std::uint64_t objectSize, std::uint64_t partSize, const PartList& listed,
               PartList& done, PartList& todo, std::uint64_t& doneBytes);

} // namespace YSS
} // namespace QuendalCloud
