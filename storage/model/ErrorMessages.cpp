/*
 * Maps model error codes from Validate to message text; both functions look codes up through
 * GetModelErrorMessage.
 */
#include "storage/model/ErrorMessages.h"

#include "storage/foundation/ModelErrors.h"

namespace QuendalCloud {
namespace YSS {

const char* RequestErrorMessage(int code)
{
    return GetModelErrorMessage(code);
}

const char* TransferErrorMessage(int code)
{
    return GetModelErrorMessage(code);
}

} // namespace YSS
} // namespace QuendalCloud
