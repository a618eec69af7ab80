/*
 * Forwards every public call to an OpenApiCore held by pointer, so the public header needs none of
 * the core's parts. Region edits also create buckets, request lists are read from the core's log,
 * and hold waits turn milliseconds into a duration.
 */
#include "tools/openapi-emulator/OpenApiEmulator.h"

#include <chrono>

#include "tools/openapi-emulator/OpenApiCore.h"

namespace VodOpenApiEmulator {

OpenApiEmulator::OpenApiEmulator(OpenApiOptions options) : mCore(new OpenApiCore(std::move(options))) {}

OpenApiEmulator::~OpenApiEmulator() = default;

bool OpenApiEmulator::Start() { return mCore->Start(); }

void OpenApiEmulator::Stop() { mCore->Stop(); }

bool OpenApiEmulator::IsRunning() const { return mCore->IsRunning(); }

const std::string &OpenApiEmulator::LastError() const { return mCore->LastError(); }

int OpenApiEmulator::Port() const { return mCore->Port(); }

// Built from the port of the last Start; before the first Start the port reads 0.
std::string OpenApiEmulator::Url() const { return "http://" + mCore->Host() + ":" + std::to_string(mCore->Port()); }

std::string OpenApiEmulator::EndpointPattern() const { return Url() + "/{region}"; }

std::string OpenApiEmulator::RegionEndpoint(const std::string &region) const { return Url() + "/" + region; }

YssEmulator::Emulator &OpenApiEmulator::Storage() { return mCore->Storage(); }

void OpenApiEmulator::AddAccount(const Account &account) { mCore->Checker().AddAccount(account); }

std::vector<Account> OpenApiEmulator::Accounts() const { return mCore->Checker().Accounts(); }

void OpenApiEmulator::SetClockOffset(int64_t seconds) { mCore->Checker().SetClockOffset(seconds); }

int64_t OpenApiEmulator::ServerTime() const { return mCore->Checker().Now(); }

RegionData OpenApiEmulator::Data(const std::string &region) const { return mCore->Regions().Get(region); }

// Any region name is stored, but the checker refuses requests to a region outside RegionIds, so
// such data is never served. Buckets it names are created only while storage runs.
void OpenApiEmulator::SetData(const std::string &region, const RegionData &data)
{
    mCore->Regions().Set(region, data);
    mCore->CreateBuckets(data);
}

// Works on a copy. Data and SetData each lock on their own, so a SetData from another thread
// between the two is overwritten by this edit's result.
void OpenApiEmulator::UpdateData(const std::string &region, const std::function<void(RegionData &)> &edit)
{
    RegionData data = Data(region);
    edit(data);
    SetData(region, data);
}

std::vector<ApiRequestRecord> OpenApiEmulator::Requests() const { return mCore->Log().Entries(); }

// Keeps, in log order, only the records whose action equals the given name exactly.
std::vector<ApiRequestRecord> OpenApiEmulator::Requests(const std::string &action) const
{
    std::vector<ApiRequestRecord> matching;
    for (ApiRequestRecord &record : mCore->Log().Entries()) {
        if (record.action == action) matching.push_back(std::move(record));
    }
    return matching;
}

void OpenApiEmulator::ClearRequests() { mCore->Log().Clear(); }

std::vector<MediaRecord> OpenApiEmulator::Media() const { return mCore->Media().All(); }

std::optional<MediaRecord> OpenApiEmulator::FindMedia(const std::string &mediaId) const
{
    return mCore->Media().Find(mediaId);
}

bool OpenApiEmulator::ExpireMediaKeys(const std::string &mediaId) { return mCore->Media().ExpireKeys(mediaId); }

void OpenApiEmulator::AddFaultRule(const FaultRule &rule) { mCore->Faults().Add(rule); }

void OpenApiEmulator::ClearFaultRules() { mCore->Faults().Clear(); }

int OpenApiEmulator::FaultFireCount() const { return mCore->Faults().FiredCount(); }

void OpenApiEmulator::ReleaseHeld() { mCore->Holds().ReleaseAll(); }

int OpenApiEmulator::HeldCount() const { return mCore->Holds().HeldCount(); }

bool OpenApiEmulator::WaitForHeld(int count, int timeoutMs)
{
    return mCore->Holds().WaitForHeld(count, std::chrono::milliseconds(timeoutMs));
}

}  // namespace VodOpenApiEmulator
