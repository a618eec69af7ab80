#pragma once

// The library is built with hidden visibility; only what carries this mark leaves it.
#if defined(KUV_VOD_UPLOADER_BUILDING)
#define KUV_VOD_UPLOADER_API __attribute__((visibility("default")))
#else
#define KUV_VOD_UPLOADER_API
#endif
