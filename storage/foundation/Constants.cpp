#include "storage/foundation/Constants.h"

namespace QuendalCloud {
namespace YSS {

const std::string& EmptyString()
{
    static const std::string empty;
    return empty;
}

} // namespace YSS
} // namespace QuendalCloud
