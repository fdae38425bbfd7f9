#include <objbase.h>
#include <windows.h>

#include "package/Signature.h"

namespace package {

namespace {

template <class Interface> struct TReleased {
    Interface* pointer = nullptr;
    ~TReleased() {
        if (pointer != nullptr) {
            pointer->Release();
        }
    }
};

} // namespace

bool HasMsiSignature(const std::wstring& path) {
    TReleased<IStorage> storage;
    if (FAILED(StgOpenStorage(path.c_str(), nullptr, STGM_READ | STGM_SHARE_DENY_WRITE, nullptr, 0,
                              &storage.pointer))) {
        return false;
    }
    TReleased<IStream> stream;
    return SUCCEEDED(storage.pointer->OpenStream(L"\x05"
                                                 L"DigitalSignature",
                                                 nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0,
                                                 &stream.pointer));
}

} // namespace package
