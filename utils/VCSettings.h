#pragma once

// The user's two settings, kept in the store.

// 1 to 6; 3 when absent or not such a number.
int GetMaxConcurrentUploadingCount();
// False without writing for a count outside 1 to 6.
bool SetMaxConcurrentUploadingCount(int count);
// True only for the stored text "true".
bool GetAccelerateUpload();
void SetAccelerateUpload(bool accelerate);
