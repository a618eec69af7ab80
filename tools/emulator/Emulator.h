#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tools/emulator/EmulatorTypes.h"

namespace YssEmulator {

class EmulatorCore;

// A local emulator of the object-storage service for end-to-end tests: serves the
// REST protocol on host:port, keeps objects and multipart uploads in a data
// directory, and lets a test add credentials, inject faults, move the server
// clock and read what was requested and stored.
class Emulator {
public:
    explicit Emulator(EmulatorOptions options = EmulatorOptions());
    ~Emulator();  // stops
    Emulator(const Emulator &) = delete;
    Emulator &operator=(const Emulator &) = delete;

    // Opens the data directory and starts serving; false (with LastError) on failure.
    bool Start();
    void Stop();
    bool IsRunning() const;
    const std::string &LastError() const;

    int Port() const;
    std::string Endpoint() const;  // "127.0.0.1:<port>"
    std::string Url() const;       // "http://127.0.0.1:<port>"
    std::string DataDir() const;

    void AddCredentials(const Credential &credential);
    void AddCredentials(const std::string &accessKeyId, const std::string &accessKeySecret,
                        const std::string &securityToken = std::string());
    void RemoveCredentials(const std::string &accessKeyId);
    void ExpireSecurityToken(const std::string &securityToken);

    void SetClockOffset(int64_t seconds);
    int64_t ServerTime() const;  // seconds since 1970, offset applied

    void SetListPartsPageSize(uint32_t pageSize);
    // Result bytes per data frame of a select answer.
    void SetSelectFrameSize(uint32_t bytes);

    void AddFaultRule(const FaultRule &rule);
    void ClearFaultRules();
    int FaultFireCount() const;  // rules fired since the last ClearFaultRules

    std::vector<LoggedRequest> RequestLog() const;
    void ClearRequestLog();

    // Direct access to the store, without HTTP. A bucket name the service
    // would refuse is refused here too.
    bool CreateBucket(const std::string &bucket, const std::string &acl = "private");
    bool PutObject(const std::string &bucket, const std::string &key, const std::string &data,
                   const FieldList &headers = FieldList());
    std::optional<StoredObject> GetObjectInfo(const std::string &bucket, const std::string &key) const;
    std::optional<std::string> ReadObject(const std::string &bucket, const std::string &key) const;
    std::vector<StoredUpload> ListUploads(const std::string &bucket) const;
    // Flips the byte at the offset (clamped to the last) of a stored part, as a
    // service that stored it damaged would: its ETag and CRC-64 describe the
    // damaged bytes. False when there is no such part.
    bool CorruptStoredPart(const std::string &uploadId, int partNumber, uint64_t offset = 0);

private:
    std::unique_ptr<EmulatorCore> mCore;
};

}  // namespace YssEmulator
