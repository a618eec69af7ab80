#include "storage/model/VoidResult.h"

namespace QuendalCloud {
namespace YSS {

VoidResult::VoidResult() = default;

VoidResult::~VoidResult() = default;

} // namespace YSS
} // namespace QuendalCloud
