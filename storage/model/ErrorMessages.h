#pragma once

namespace QuendalCloud {
namespace YSS {

// Message of a model error code returned by a request's Validate.
const char* RequestErrorMessage(int code);
// Message of a model error code returned by a resumable request's Validate.
const char* TransferErrorMessage(int code);

} // namespace YSS
} // namespace QuendalCloud
