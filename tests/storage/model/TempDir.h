#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace QuendalCloud {
namespace YSS {
namespace Testing {

// A fresh directory under the system's temporary directory, removed with its contents.
class TempDir
{
public:
    TempDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "model-test-XXXXXX").string();
        const char* made = ::mkdtemp(pattern.data());
        mPath = made == nullptr ? std::string() : std::string(made);
    }
    ~TempDir()
    {
        std::error_code ignored;
        std::filesystem::remove_all(mPath, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return mPath; }
    std::string Join(const std::string& name) const { return mPath + "/" + name; }

    // Writes a file of the given content and returns its path.
    std::string Write(const std::string& name, const std::string& content) const
    {
        const std::string path = Join(name);
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

private:
    std::string mPath;
};

} // namespace Testing
} // namespace YSS
} // namespace QuendalCloud
