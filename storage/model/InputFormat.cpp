/*
 * The base format: construction does nothing, and Validate accepts every setting.
 */
#include "storage/model/InputFormat.h"

namespace QuendalCloud {
namespace YSS {

InputFormat::InputFormat() = default;

InputFormat::~InputFormat() = default;

int InputFormat::Validate() const
{
    return 0;
}

} // namespace YSS
} // namespace QuendalCloud
