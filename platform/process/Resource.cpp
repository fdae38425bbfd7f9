#include "platform/process/Resource.h"

#include <optional>
#include <windows.h>

#include "platform/base/Error.h"
#include "platform/process/VersionInfo.h"
#include "platform/text/Encoding.h"

namespace platform {

namespace {

// The bytes of the program's resource name of type, or nothing when it has none.
std::optional<std::string_view> FindResourceBytes(const wchar_t* name, const wchar_t* type) {
    const HRSRC found = FindResourceW(nullptr, name, type);
    const HGLOBAL loaded = found != nullptr ? LoadResource(nullptr, found) : nullptr;
    if (loaded == nullptr) {
        return std::nullopt;
    }
    return std::string_view(static_cast<const char*>(LockResource(loaded)),
                            SizeofResource(nullptr, found));
}

} // namespace

std::string_view ResourceData(const wchar_t* name) {
    const std::optional<std::string_view> data = FindResourceBytes(name, RT_RCDATA);
    if (!data) {
        throw Error("Resource " + ShiftJisFromWide(name) + " not found");
    }
    return *data;
}

std::string ResourceString(unsigned id) {
    const wchar_t* text = nullptr;
    const int length = LoadStringW(nullptr, id, reinterpret_cast<wchar_t*>(&text), 0);
    if (length <= 0) {
        throw Error("String resource " + std::to_string(id) + " not found");
    }
    return ShiftJisFromWide({text, static_cast<size_t>(length)});
}

std::string ProgramVersion() {
    // Read here rather than through version.dll, which Windows does not always take from
    // System32.
    const std::optional<std::string_view> data =
        FindResourceBytes(MAKEINTRESOURCEW(VS_VERSION_INFO), RT_VERSION);
    const std::optional<std::string> version = data ? FileVersionIn(*data) : std::nullopt;
    if (!version) {
        throw Error("The program has no version information");
    }
    return *version;
}

} // namespace platform
