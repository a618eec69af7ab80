#pragma once

#include <string>

namespace KuvTest {

// Overwrites a file's bytes where they lie and moves its modification time on
// by ten seconds, as an editor saving it again would; false when that fails.
bool RewriteInPlace(const std::string& path, const std::string& content);

} // namespace KuvTest
