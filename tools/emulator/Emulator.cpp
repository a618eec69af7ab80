/*
 * Forwards the public Emulator calls to an EmulatorCore and adds direct store access for tests.
 * PutObject and CorruptStoredPart write bytes through a BodySink into a temporary path taken from
 * the store. They take the size, ETag and CRC-64 from that sink and then commit the file under the
 * new record. The sink is released only after the commit reports Ok.
 */
#include "tools/emulator/Emulator.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "tools/emulator/BodySink.h"
#include "tools/emulator/BucketOperations.h"
#include "tools/emulator/EmuCrypto.h"
#include "tools/emulator/EmulatorCore.h"
#include "tools/emulator/SharedFile.h"
#include "tools/emulator/WireText.h"

namespace YssEmulator {

Emulator::Emulator(EmulatorOptions options) : mCore(new EmulatorCore(std::move(options))) {}

Emulator::~Emulator() = default;

bool Emulator::Start() { return mCore->Start(); }

void Emulator::Stop() { mCore->Stop(); }

bool Emulator::IsRunning() const { return mCore->IsRunning(); }

const std::string &Emulator::LastError() const { return mCore->LastError(); }

int Emulator::Port() const { return mCore->Port(); }

// Uses the configured host with the bound port, which is 0 before Start.
std::string Emulator::Endpoint() const { return mCore->Host() + ":" + std::to_string(mCore->Port()); }

std::string Emulator::Url() const { return "http://" + Endpoint(); }

std::string Emulator::DataDir() const { return mCore->DataDir(); }

void Emulator::AddCredentials(const Credential &credential) { mCore->Auth().AddCredentials(credential); }

void Emulator::AddCredentials(const std::string &accessKeyId, const std::string &accessKeySecret,
                              const std::string &securityToken)
{
    mCore->Auth().AddCredentials(Credential{accessKeyId, accessKeySecret, securityToken});
}

void Emulator::RemoveCredentials(const std::string &accessKeyId) { mCore->Auth().RemoveCredentials(accessKeyId); }

void Emulator::ExpireSecurityToken(const std::string &securityToken) { mCore->Auth().ExpireToken(securityToken); }

// The offset shifts ServerTime and the times stamped on buckets and objects created here.
void Emulator::SetClockOffset(int64_t seconds) { mCore->Clock().SetOffset(seconds); }

int64_t Emulator::ServerTime() const { return mCore->Clock().Now(); }

void Emulator::SetListPartsPageSize(uint32_t pageSize) { mCore->SetListPartsPageSize(pageSize); }

void Emulator::SetSelectFrameSize(uint32_t bytes) { mCore->SetSelectFrameSize(bytes); }

void Emulator::AddFaultRule(const FaultRule &rule) { mCore->Faults().Add(rule); }

void Emulator::ClearFaultRules() { mCore->Faults().Clear(); }

int Emulator::FaultFireCount() const { return mCore->Faults().FiredCount(); }

std::vector<LoggedRequest> Emulator::RequestLog() const { return mCore->Log().Entries(); }

void Emulator::ClearRequestLog() { mCore->Log().Clear(); }

bool Emulator::CreateBucket(const std::string &bucket, const std::string &acl)
{
    // This is the same name check that Start applies to configured buckets, so no name can place a
    // folder outside the data directory.
    if (!IsValidBucketName(bucket)) return false;
    StoredBucket info;
    info.name = bucket;
    info.acl = acl;
    info.created = mCore->Clock().Now();
    return mCore->Store().CreateBucket(info) == StoreStatus::Ok;
}

bool Emulator::PutObject(const std::string &bucket, const std::string &key, const std::string &data,
                         const FieldList &headers)
{
    BodySink sink(mCore->Store().TempPath());
    if (!sink.Open() || !sink.Write(data.data(), data.size()) || !sink.Close()) return false;
    StoredObject object;
    object.bucket = bucket;
    object.key = key;
    object.size = sink.Size();
    // The ETag is the hex form of the MD5 that the sink computed while writing.
    object.etag = HexEncode(reinterpret_cast<const unsigned char *>(sink.Md5().data()), sink.Md5().size(), true);
    object.crc64 = sink.Crc64();
    object.lastModified = mCore->Clock().Now();
    object.objectType = "Normal";
    object.headers = headers;
    // The default type is added only when the caller gave no Content-Type.
    if (!FindField(object.headers, "Content-Type")) object.headers.emplace_back("Content-Type", "application/octet-stream");
    if (mCore->Store().CommitObject(object, sink.Path()) != StoreStatus::Ok) return false;
    sink.Release();
    return true;
}

std::optional<StoredObject> Emulator::GetObjectInfo(const std::string &bucket, const std::string &key) const
{
    StoredObject object;
    if (mCore->Store().FindObject(bucket, key, object) != StoreStatus::Ok) return std::nullopt;
    return object;
}

std::optional<std::string> Emulator::ReadObject(const std::string &bucket, const std::string &key) const
{
    StoredObject object;
    std::shared_ptr<SharedFile> file;
    if (mCore->Store().OpenObject(bucket, key, object, file) != StoreStatus::Ok) return std::nullopt;
    // The buffer has the recorded size and must be filled from offset 0; a short read gives
    // nullopt.
    std::string data(object.size, '\0');
    if (!file->ReadFullyAt(0, &data[0], data.size())) return std::nullopt;
    return data;
}

std::vector<StoredUpload> Emulator::ListUploads(const std::string &bucket) const
{
    return mCore->Store().ListUploads(bucket);
}

bool Emulator::CorruptStoredPart(const std::string &uploadId, int partNumber, uint64_t offset)
{
    StoredUpload upload;
    if (mCore->Store().FindUpload(uploadId, upload) != StoreStatus::Ok) return false;
    for (const StoredPart &part : upload.parts) {
        // Empty parts are passed over, since they have no byte to flip.
        if (part.partNumber != partNumber || part.size == 0) continue;
        std::ifstream in(part.dataFile, std::ios::binary);
        // Reads the whole stored file into memory; the size check below rejects it if its length
        // differs from the recorded size.
        const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        BodySink sink(mCore->Store().TempPath());
        // Clamps to the last byte: with a 10-byte part, offset 100 flips byte 9.
        sink.CorruptByteAt(std::min<uint64_t>(offset, data.size() - 1));
        // The rewritten part keeps its number and last-modified time, while its ETag and CRC-64
        // come from the damaged bytes.
        if (data.size() != part.size || !sink.Open() || !sink.Write(data.data(), data.size()) || !sink.Close() ||
            mCore->Store().CommitPart(uploadId, sink.ToPart(partNumber, part.lastModified), sink.Path()) !=
                StoreStatus::Ok) {
            return false;
        }
        sink.Release();
        return true;
    }
    // Reached when the upload has no non-empty part with that number.
    return false;
}

}  // namespace YssEmulator
