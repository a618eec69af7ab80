/*
 * Reads and writes two upload settings as strings in the account's store through VCStorage. The
 * concurrent count is kept within 1 to 6: a stored value that is no number or out of range reads
 * as 3, and Set refuses such a value without writing it. Acceleration is on only when the stored
 * text is exactly "true".
 */
#include "utils/VCSettings.h"

#include <QString>

#include "utils/VCStorage.h"

namespace {

const QString kMaxConcurrentKey = QStringLiteral("Settings.MaxConcurrentUploadingCount");
const QString kAccelerateKey = QStringLiteral("Settings.AccelerateUpload");
constexpr int kMinConcurrent = 1;
constexpr int kMaxConcurrent = 6;
constexpr int kDefaultConcurrent = 3;

bool IsConcurrentCount(int count)
{
    return count >= kMinConcurrent && count <= kMaxConcurrent;
}

} // namespace

int GetMaxConcurrentUploadingCount()
{
    bool ok = false;
    const int count = VCStorage::GetInstance().GetStringValue(kMaxConcurrentKey).toInt(&ok, 10);
    // e.g. a stored "8" or "abc" reads as 3, while "4" reads as 4.
    return ok && IsConcurrentCount(count) ? count : kDefaultConcurrent;
}

bool SetMaxConcurrentUploadingCount(int count)
{
    if (!IsConcurrentCount(count))
        return false;
    VCStorage::GetInstance().SetStringValue(kMaxConcurrentKey, QString::number(count));
    return true;
}

bool GetAccelerateUpload()
{
    return VCStorage::GetInstance().GetStringValue(kAccelerateKey) == QLatin1String("true");
}

void SetAccelerateUpload(bool accelerate)
{
    VCStorage::GetInstance().SetStringValue(kAccelerateKey,
                                            accelerate ? QStringLiteral("true") : QStringLiteral("false"));
}
