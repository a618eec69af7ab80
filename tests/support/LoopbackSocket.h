#pragma once

#include <string>

namespace KuvTest {

// A TCP socket bound to 127.0.0.1 on a port the system picks; throws
// std::runtime_error when that fails.
int BindLoopback(int& port);

// A port on 127.0.0.1 that nothing listens on (bound once, then released).
int UnusedLocalPort();

// "http://127.0.0.1:<port>" followed by the path.
std::string LoopbackUrl(int port, const std::string& path);

} // namespace KuvTest
