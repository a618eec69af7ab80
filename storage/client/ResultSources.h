#pragma once

// How an operation builds its result from a successful exchange, and when it
// reports that the result did not understand the response: one source per shape.
#include "storage/client/AsEmptyBucket.h"
#include "storage/client/AsObject.h"
#include "storage/client/AsObjectMeta.h"
#include "storage/client/AsSelectObjectMeta.h"
#include "storage/client/AsVoid.h"
#include "storage/client/FromBody.h"
#include "storage/client/FromBodyAndHeaders.h"
#include "storage/client/FromBodyAndHeadersWithRequestId.h"
#include "storage/client/FromHeaders.h"
#include "storage/client/FromHeadersAndBody.h"
#include "storage/client/NoParseCheck.h"
#include "storage/client/PageCheck.h"
#include "storage/client/PartCopyCheck.h"
#include "storage/client/ParseFailure.h"
