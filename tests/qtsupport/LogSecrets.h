#pragma once

#include "tools/openapi-emulator/OpenApiEmulator.h"

// The program's log files against every secret the OpenAPI emulator knows: the
// AccessKey Secret of each of its accounts (what a user types at sign-in) and
// the secret and security token of each temporary key it issued, the encoded
// credential of each reply, and any request signature.
namespace LogSecrets {

// Fails the running test once for each secret a log file holds; returns the
// number of log files read. Call it after VCUtils::UninitLog.
int ExpectNoneLogged(const VodOpenApiEmulator::OpenApiEmulator& api);

} // namespace LogSecrets
