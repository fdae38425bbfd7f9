#include <gtest/gtest.h>

#include <climits>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Misuse {
    const char* name;
    std::function<void()> action;
    std::string_view textStart; // how the exception's text begins
};

// A misused string or container ends the action with an exception that a handler of
// std::exception catches and can show, carrying the library's text, as the error box needs.
TEST(LibraryThrowsTest, MisuseIsAnExceptionWithTheLibrarysText) {
    const char* volatile null = nullptr;
    const Misuse cases[] = {
        {"substring past the end", [] { (void)std::string("ab").substr(3); },
         "%s: __pos (which is %zu) > this->size()"},
        {"character past the end", [] { (void)std::string("ab").at(2); }, "basic_string::at"},
        {"string from null", [&] { std::string text(null); },
         "basic_string: construction from null"},
        {"string too long", [] { std::string().reserve(std::string().max_size() + 1); },
         "basic_string::_M_create"},
        {"vector too long", [] { std::vector<int>(SIZE_MAX / 2); }, "cannot create std::vector"},
        {"element past the end", [] { (void)std::vector<int>(1).at(1); }, "vector::_M_range_check"},
        {"array too large", [] { (void)std::allocator<long long>().allocate(SIZE_MAX / 4); },
         "std::bad_array_new_length"},
    };
    for (const Misuse& misuse : cases) {
        SCOPED_TRACE(misuse.name);
        try {
            misuse.action();
            ADD_FAILURE() << "no exception";
        } catch (const std::exception& error) {
            EXPECT_TRUE(std::string_view(error.what()).starts_with(misuse.textStart))
                << error.what();
        }
    }
}

} // namespace
