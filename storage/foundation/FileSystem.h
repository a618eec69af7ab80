#pragma once

#include <cstdint>
#include <fstream>
#include <ios>
#include <memory>
#include <string>

namespace QuendalCloud {
namespace YSS {

// Wide paths are converted to UTF-8 before any file call. '/' separates levels.
// No function throws for a missing file; failures are reported by the result.

// Opened on the wide path when that is non-empty, else on the narrow one; the
// stream is returned even when opening failed (its state says so).
std::shared_ptr<std::fstream> OpenFileStream(const std::string& path, const std::wstring& widePath,
                                             std::ios_base::openmode mode);

// Outputs are set only on success.
bool GetPathInfo(const std::string& path, std::int64_t& lastModified, std::int64_t& size);
bool GetPathInfoW(const std::wstring& path, std::int64_t& lastModified, std::int64_t& size);
bool GetPathLastModified(const std::string& path, std::int64_t& lastModified);
bool GetPathLastModifiedW(const std::wstring& path, std::int64_t& lastModified);

bool PathExists(const std::string& path);
bool PathExistsW(const std::wstring& path);

// True only for a directory, written with or without a trailing separator; false for "".
bool DirectoryExists(std::string path);
bool DirectoryExistsW(std::wstring path);

// Creates every missing level; true when the whole path exists afterwards ("" gives true).
bool CreateDirectoryPath(const std::string& path);
bool CreateDirectoryPathW(const std::wstring& path);

bool RemoveDirectoryPath(const std::string& path);
bool RemoveDirectoryPathW(const std::wstring& path);
bool RemoveFile(const std::string& path);
bool RemoveFileW(const std::wstring& path);
// POSIX rename: an existing target is replaced.
bool RenameFile(const std::string& from, const std::string& to);
bool RenameFileW(const std::wstring& from, const std::wstring& to);

} // namespace YSS
} // namespace QuendalCloud
