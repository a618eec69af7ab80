#pragma once

#include <string>

namespace KuvTest {

// Overwrites a file's bytes where they lie and moves its modification time on
// by ten seconds, as an editor saving it again would; false when that fails.
bool RewriteInPlace(const std::string& path, const std::string& content);
// Overwrites a file's bytes where they lie and gives it back its access and
// modification times, as copy tools that keep times do; false when that fails.
bool RewriteKeepingTimes(const std::string& path, const std::string& content);
// Puts another file with the content in the file's place by a rename, with the
// file's access and modification times; false when that fails.
bool ReplaceKeepingTimes(const std::string& path, const std::string& content);

} // namespace KuvTest
