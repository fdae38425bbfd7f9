// The benchmark's lists look as Orvandale's do, and its check takes the list that the
// installer's own logic makes of one while it refuses every list that came out otherwise.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bench/driver/Measure.h"
#include "bench/driver/TestList.h"
#include "core/FileInfoList.h"

namespace {

using bench::TestList;

std::string Installed(const std::string& list) {
    core::TFileInfoList fileInfo;
    fileInfo.SetText(list);
    fileInfo.MarkInstalled(TestList::Code);
    return fileInfo.Text();
}

bool HasOnlyCrLfLineEnds(const std::string& text) {
    for (size_t at = 0; at < text.size(); ++at) {
        const bool crLf = at + 1 < text.size() && text[at] == '\r' && text[at + 1] == '\n';
        if ((text[at] == '\r' && !crLf) ||
            (text[at] == '\n' && (at == 0 || text[at - 1] != '\r'))) {
            return false;
        }
    }
    return text.ends_with("\r\n");
}

TEST(BenchListTest, IsOfTheSizeAskedWithTheEntrySwitchedOffNearTheTop) {
    for (const size_t size : {size_t{1024}, size_t{1024 * 1024}}) {
        SCOPED_TRACE(size);
        const TestList list(size);
        EXPECT_GE(list.Size(), size);
        EXPECT_LT(list.Size(), size + 100);
        EXPECT_TRUE(HasOnlyCrLfLineEnds(list.Original()));
        EXPECT_LT(list.Original().find("\r\nTT\r\n"), 200u);
        core::TFileInfoList fileInfo;
        fileInfo.SetText(list.Original());
        EXPECT_FALSE(fileInfo.IsInstalled(TestList::Code));
    }
}

TEST(BenchListTest, TakesTheListAsTheInstallerLeavesIt) {
    const TestList list(64 * 1024);
    EXPECT_NO_THROW(list.ExpectInstalled(Installed(list.Original())));
    EXPECT_NO_THROW(list.ExpectUnchanged(list.Original()));
}

struct WrongList {
    const char* name;
    std::function<std::string(std::string installed)> make;
};

TEST(BenchListTest, RefusesEveryListThatCameOutWrong) {
    const TestList list(64 * 1024);
    const std::string installed = Installed(list.Original());
    const std::vector<WrongList> cases = {
        {"unchanged", [&](std::string) { return list.Original(); }},
        {"empty", [](std::string) { return std::string(); }},
        {"cut one byte short", [](std::string text) { return text.substr(0, text.size() - 1); }},
        {"one byte more", [](std::string text) { return text + "\n"; }},
        {"last byte changed", [](std::string text) { return (text.back() = 'x', text); }},
        {"LF line ends",
         [](std::string text) { return std::erase(text, '\r') > 0 ? text : std::string(); }},
        {"another entry switched on too",
         [](std::string text) {
             const size_t at = text.rfind("OnOff\r\nOFF\r\n");
             return text.replace(at, 12, "OnOff\r\nON\r\n");
         }},
    };
    for (const WrongList& wrong : cases) {
        SCOPED_TRACE(wrong.name);
        EXPECT_THROW(list.ExpectInstalled(wrong.make(installed)), bench::CannotMeasure);
    }
    EXPECT_THROW(list.ExpectUnchanged(installed), bench::CannotMeasure);
}

} // namespace
