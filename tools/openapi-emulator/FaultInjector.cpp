/*
 * A rule fires when its action and region each are empty, which matches anything, or equal the
 * request's.
 */
#include "tools/openapi-emulator/FaultInjector.h"

namespace VodOpenApiEmulator {

std::vector<FaultRule> FaultInjector::Fire(const FaultContext &context)
{
    return FireMatching([&](const FaultRule &rule) {
        return (rule.action.empty() || rule.action == context.action) &&
               (rule.region.empty() || rule.region == context.region);
    });
}

}  // namespace VodOpenApiEmulator
