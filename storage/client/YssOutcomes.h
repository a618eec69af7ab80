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
#include "storage/model/AppendObjectResult.h"
#include "storage/model/CreateSelectObjectMetaResult.h"
#include "storage/model/CreateSymlinkResult.h"
#include "storage/model/DeleteObjectTaggingResult.h"
#include "storage/model/DeleteObjectVersionsResult.h"
#include "storage/model/DeleteObjectsResult.h"
#include "storage/model/GetLiveChannelHistoryResult.h"
#include "storage/model/GetLiveChannelInfoResult.h"
#include "storage/model/GetLiveChannelStatResult.h"
#include "storage/model/GetObjectAclResult.h"
#include "storage/model/GetObjectTaggingResult.h"
#include "storage/model/GetSymlinkResult.h"
#include "storage/model/GetVodPlaylistResult.h"
#include "storage/model/ListLiveChannelResult.h"
#include "storage/model/PutLiveChannelResult.h"
#include "storage/model/RestoreObjectResult.h"
#include "storage/model/SetObjectAclResult.h"
#include "storage/model/SetObjectTaggingResult.h"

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

// Object side: signed URLs, the remaining object operations, select, live channels.
using StringOutcome = Outcome<YssError, std::string>;
using DeleteObjectsOutcome = Outcome<YssError, DeleteObjectsResult>;
using DeleteObjectVersionsOutcome = Outcome<YssError, DeleteObjectVersionsResult>;
using RestoreObjectOutcome = Outcome<YssError, RestoreObjectResult>;
using GetObjectAclOutcome = Outcome<YssError, GetObjectAclResult>;
using SetObjectAclOutcome = Outcome<YssError, SetObjectAclResult>;
using AppendObjectOutcome = Outcome<YssError, AppendObjectResult>;
using CreateSymlinkOutcome = Outcome<YssError, CreateSymlinkResult>;
using GetSymlinkOutcome = Outcome<YssError, GetSymlinkResult>;
using GetObjectTaggingOutcome = Outcome<YssError, GetObjectTaggingResult>;
using SetObjectTaggingOutcome = Outcome<YssError, SetObjectTaggingResult>;
using DeleteObjectTaggingOutcome = Outcome<YssError, DeleteObjectTaggingResult>;
using CreateSelectObjectMetaOutcome = Outcome<YssError, CreateSelectObjectMetaResult>;
using PutLiveChannelOutcome = Outcome<YssError, PutLiveChannelResult>;
using GetLiveChannelInfoOutcome = Outcome<YssError, GetLiveChannelInfoResult>;
using GetLiveChannelStatOutcome = Outcome<YssError, GetLiveChannelStatResult>;
using GetLiveChannelHistoryOutcome = Outcome<YssError, GetLiveChannelHistoryResult>;
using ListLiveChannelOutcome = Outcome<YssError, ListLiveChannelResult>;
using GetVodPlaylistOutcome = Outcome<YssError, GetVodPlaylistResult>;

} // namespace YSS
} // namespace QuendalCloud
