#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tools/openapi-emulator/OpenApiTypes.h"

namespace YssEmulator {
class Emulator;
}

namespace VodOpenApiEmulator {

class OpenApiCore;

// A local emulator of the video service's OpenAPI for end-to-end tests: answers
// signed GET requests at http://host:port/<region>/?..., and hosts a storage
// emulator in the same process that accepts the temporary keys it issues.
class OpenApiEmulator {
public:
    explicit OpenApiEmulator(OpenApiOptions options = OpenApiOptions());
    ~OpenApiEmulator();  // stops
    OpenApiEmulator(const OpenApiEmulator &) = delete;
    OpenApiEmulator &operator=(const OpenApiEmulator &) = delete;

    // Starts the storage emulator, then serves; false (with LastError) on failure.
    bool Start();
    void Stop();
    bool IsRunning() const;
    const std::string &LastError() const;

    int Port() const;
    std::string Url() const;              // "http://127.0.0.1:<port>"
    std::string EndpointPattern() const;  // Url() + "/{region}"
    std::string RegionEndpoint(const std::string &region) const;  // Url() + "/" + region
    YssEmulator::Emulator &Storage();

    void AddAccount(const Account &account);
    std::vector<Account> Accounts() const;
    void SetClockOffset(int64_t seconds);
    int64_t ServerTime() const;  // seconds since 1970, offset applied

    RegionData Data(const std::string &region) const;
    void SetData(const std::string &region, const RegionData &data);
    // Changes what a region serves: UpdateData(r, [](RegionData &d) { d.workflows.clear(); }).
    void UpdateData(const std::string &region, const std::function<void(RegionData &)> &edit);

    std::vector<ApiRequestRecord> Requests() const;
    std::vector<ApiRequestRecord> Requests(const std::string &action) const;
    void ClearRequests();

    std::vector<MediaRecord> Media() const;
    std::optional<MediaRecord> FindMedia(const std::string &mediaId) const;
    // Every key issued so far for the media is refused by the storage emulator from
    // now on ("SecurityTokenExpired"); keys issued later work. False for an unknown id.
    bool ExpireMediaKeys(const std::string &mediaId);

    void AddFaultRule(const FaultRule &rule);
    void ClearFaultRules();
    int FaultFireCount() const;  // rules fired since the last ClearFaultRules
    // Lets every request held by a Hold rule go on.
    void ReleaseHeld();
    int HeldCount() const;
    bool WaitForHeld(int count, int timeoutMs);

private:
    std::unique_ptr<OpenApiCore> mCore;
};

}  // namespace VodOpenApiEmulator
