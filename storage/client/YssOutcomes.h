#pragma once

#include "storage/client/Outcome.h"
#include "storage/client/ServiceResult.h"
#include "storage/client/YssError.h"
#include "storage/model/CompleteMultipartUploadResult.h"
#include "storage/model/CopyObjectResult.h"
#include "storage/model/DeleteObjectResult.h"
#include "storage/model/GetObjectResult.h"
#include "storage/model/InitiateMultipartUploadResult.h"
#include "storage/model/ListPartsResult.h"
#include "storage/model/ObjectMeta.h"
#include "storage/model/PutObjectResult.h"
#include "storage/model/UploadPartCopyResult.h"
#include "storage/model/VoidResult.h"

namespace QuendalCloud {
namespace YSS {

// The return type of each storage operation.
using YssOutcome = Outcome<YssError, ServiceResult>;
using VoidOutcome = Outcome<YssError, VoidResult>;

using PutObjectOutcome = Outcome<YssError, PutObjectResult>;
using GetObjectOutcome = Outcome<YssError, GetObjectResult>;
using ObjectMetaOutcome = Outcome<YssError, ObjectMeta>;
using DeleteObjectOutcome = Outcome<YssError, DeleteObjectResult>;
using CopyObjectOutcome = Outcome<YssError, CopyObjectResult>;
using InitiateMultipartUploadOutcome = Outcome<YssError, InitiateMultipartUploadResult>;
using UploadPartCopyOutcome = Outcome<YssError, UploadPartCopyResult>;
using ListPartsOutcome = Outcome<YssError, ListPartsResult>;
using CompleteMultipartUploadOutcome = Outcome<YssError, CompleteMultipartUploadResult>;

} // namespace YSS
} // namespace QuendalCloud
