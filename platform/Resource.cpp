#include "platform/Resource.h"

#include <windows.h>

#include "platform/Encoding.h"
#include "platform/Error.h"

namespace platform {

std::string_view ResourceData(const wchar_t* name) {
    const HRSRC found = FindResourceW(nullptr, name, RT_RCDATA);
    const HGLOBAL loaded = found != nullptr ? LoadResource(nullptr, found) : nullptr;
    if (loaded == nullptr) {
        throw Error("Resource " + ShiftJisFromWide(name) + " not found");
    }
    return {static_cast<const char*>(LockResource(loaded)), SizeofResource(nullptr, found)};
}

std::string ResourceString(unsigned id) {
    const wchar_t* text = nullptr;
    const int length = LoadStringW(nullptr, id, reinterpret_cast<wchar_t*>(&text), 0);
    if (length <= 0) {
        throw Error("String resource " + std::to_string(id) + " not found");
    }
    return ShiftJisFromWide({text, static_cast<size_t>(length)});
}

} // namespace platform
