#pragma once

#include <cstddef>
#include <string>

struct evp_md_ctx_st;

namespace YssEmulator {

// Incremental MD5 over streamed bodies.
class Md5Hasher {
public:
    Md5Hasher();
    ~Md5Hasher();
    Md5Hasher(const Md5Hasher &) = delete;
    Md5Hasher &operator=(const Md5Hasher &) = delete;

    void Update(const void *data, size_t length);
    // Raw 16-byte digest; the hasher is finished afterwards.
    std::string Finish();

private:
    evp_md_ctx_st *mContext;
    bool mOk;
};

}  // namespace YssEmulator
