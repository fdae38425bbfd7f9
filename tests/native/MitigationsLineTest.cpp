#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/MitigationsLine.h"

namespace {

struct LineCase {
    const char* name;
    platform::TProcessMitigations set;
    std::wstring line;
};

// The log names the policies set in one order, and those refused after them; Windows 7, which
// has none, refuses all four.
TEST(MitigationsLineTest, NamesThePoliciesSetThenThoseRefused) {
    const std::vector<LineCase> cases = {
        {"all set",
         {true, true, true, true},
         L"Process mitigations: redirection trust, image load, extension points, strict handle "
         L"checks"},
        {"Windows 10 before 22H2",
         {false, true, true, true},
         L"Process mitigations: image load, extension points, strict handle checks; refused by "
         L"this Windows: redirection trust"},
        {"Windows 8",
         {false, false, true, true},
         L"Process mitigations: extension points, strict handle checks; refused by this "
         L"Windows: redirection trust, image load"},
        {"only the last",
         {false, false, false, true},
         L"Process mitigations: strict handle checks; refused by this Windows: redirection "
         L"trust, image load, extension points"},
        {"Windows 7",
         {false, false, false, false},
         L"Process mitigations: none; refused by this Windows: redirection trust, image load, "
         L"extension points, strict handle checks"},
    };
    for (const LineCase& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(cli::MitigationsLine(test.set), test.line);
    }
}

} // namespace
