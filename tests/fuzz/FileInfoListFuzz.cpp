// Feeds arbitrary lists and codes to the list's load, mark and write, and fails on any
// difference from the plain reference: the same bytes written, or the same refusal.
//
// An input is one byte n, then a code of n % 8 bytes, then the list's bytes.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/FileInfoList.h"
#include "platform/base/Error.h"
#include "tests/reference/PlainList.h"

namespace {

constexpr std::string_view ListName = "FileInfo_PC.txt";

plain::Outcome Expected(std::string_view text, std::string_view code) {
    if (text.find('\0') != std::string_view::npos) {
        return {true, "File " + std::string(ListName) + " holds a NUL byte"};
    }
    plain::Outcome outcome = plain::MarkInstalled(text, code);
    if (outcome.refused) {
        // An error's text ends at a NUL byte, which only a made-up code can hold.
        outcome.bytes.resize(std::min(outcome.bytes.size(), outcome.bytes.find('\0')));
    }
    return outcome;
}

plain::Outcome Actual(std::string_view text, std::string_view code) {
    core::TFileInfoList list;
    try {
        list.SetText(std::string(text), ListName);
        list.MarkInstalled(code);
    } catch (const platform::Error& error) {
        return {true, error.what()};
    }
    return {false, list.Text()};
}

void Report(const char* what, const plain::Outcome& outcome) {
    std::fprintf(stderr, "%s: %s, %zu bytes\n", what, outcome.refused ? "refused" : "written",
                 outcome.bytes.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    if (input.empty()) {
        return 0;
    }
    const size_t codeSize = std::min<size_t>(static_cast<uint8_t>(input[0]) % 8, size - 1);
    const std::string_view code = input.substr(1, codeSize);
    const std::string_view text = input.substr(1 + codeSize);

    const plain::Outcome expected = Expected(text, code);
    const plain::Outcome actual = Actual(text, code);
    if (!(actual == expected)) {
        Report("expected", expected);
        Report("actual", actual);
        std::abort();
    }
    return 0;
}
