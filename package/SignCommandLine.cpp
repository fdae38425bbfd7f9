#include "package/SignCommand.h"

namespace package {

std::wstring SignCommandLine(const std::wstring& command, const std::wstring& path) {
    std::wstring line;
    for (size_t at = 0; at < command.size(); ++at) {
        if (command.compare(at, 2, L"$f") == 0) {
            line += L"\"" + path + L"\"";
            ++at;
        } else {
            line += command[at];
        }
    }
    return line;
}

} // namespace package
