/*
 * Matches a fault rule against a request: an empty rule field, or a part number of 0, matches any
 * value, and every field that is set must equal the request's. Fire passes this test to the shared
 * counting in FaultRuleSet.
 */
#include "tools/emulator/FaultInjector.h"

namespace YssEmulator {

bool FaultInjector::Matches(const FaultRule &rule, const FaultContext &context)
{
    return (rule.operation.empty() || rule.operation == context.operation) &&
           (rule.method.empty() || rule.method == context.method) &&
           (rule.bucket.empty() || rule.bucket == context.bucket) && (rule.key.empty() || rule.key == context.key) &&
           (rule.partNumber == 0 || rule.partNumber == context.partNumber);
}

std::vector<FaultRule> FaultInjector::Fire(const FaultContext &context)
{
    return FireMatching([&](const FaultRule &rule) { return Matches(rule, context); });
}

}  // namespace YssEmulator
