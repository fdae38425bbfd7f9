#include <gtest/gtest.h>

#include <new>
#include <set>
#include <stdexcept>

#include "core/FailureHints.h"
#include "core/InstallerError.h"

namespace {

using core::TFailure;
using platform::ErrorCause;

// What a failure to open, read or write a file means, told by its cause and the system's error
// number, never by its text: the texts here would all say otherwise.
TEST(FileFailureTest, FromCauseAndSystemErrorNumber) {
    struct Case {
        ErrorCause cause;
        unsigned long code;
        TFailure failure;
    };
    const std::vector<Case> cases = {
        {ErrorCause::Busy, 32, TFailure::FileBusy},
        {ErrorCause::Busy, 33, TFailure::FileBusy},
        {ErrorCause::Read, 2, TFailure::DataMissing},
        {ErrorCause::Read, 3, TFailure::DataMissing},
        {ErrorCause::Read, 123, TFailure::DataMissing},
        {ErrorCause::Read, 5, TFailure::NoRights},
        {ErrorCause::Write, 5, TFailure::NoRights},
        {ErrorCause::Write, 112, TFailure::DiskFull},
        {ErrorCause::Write, 39, TFailure::DiskFull},
        {ErrorCause::Read, 8, TFailure::TooLarge},
        {ErrorCause::Redirected, 0, TFailure::Redirected},
        {ErrorCause::Redirected, 222, TFailure::Other},
        // A link that the system's redirection trust refused to follow.
        {ErrorCause::Redirected, 448, TFailure::Redirected},
        // A link whose end the system cannot tell, in a learner's run.
        {ErrorCause::Redirected, 234, TFailure::Other},
        // A rename that another program's handle still refused after the wait.
        {ErrorCause::Busy, 5, TFailure::FileBusy},
        {ErrorCause::Write, 1117, TFailure::Other},
        {ErrorCause::Read, 0, TFailure::Other},
    };
    for (const Case& test : cases) {
        const platform::Error error("Disk full", test.cause, test.code);
        EXPECT_EQ(core::FileFailureOf(error), test.failure) << test.code;
        EXPECT_EQ(core::TInstallerError(error).Failure(), test.failure) << test.code;
        // The error itself goes on as it was.
        EXPECT_STREQ(core::TInstallerError(error).what(), "Disk full");
        EXPECT_EQ(core::TInstallerError(error).Cause(), test.cause);
        EXPECT_EQ(core::TInstallerError(error).SystemCode(), test.code);
    }
}

TEST(FailureHintTest, EachFailureHasAHintOfItsOwn) {
    std::set<std::string_view> hints = {core::NoMarkerHint()};
    for (const TFailure failure :
         {TFailure::Other, TFailure::FileBusy, TFailure::DataMissing, TFailure::NoRights,
          TFailure::DiskFull, TFailure::NoEntry, TFailure::DamagedList, TFailure::TooLarge,
          TFailure::MarkerUnreadable, TFailure::Redirected, TFailure::UnreadableText}) {
        EXPECT_TRUE(hints.insert(core::FailureHint(failure)).second)
            << static_cast<int>(failure) << " shares its hint";
    }
}

TEST(FailureHintTest, AnyErrorGetsAHint) {
    const core::TInstallerError noEntry("Learning file TT not found in list", ErrorCause::Refused,
                                        TFailure::NoEntry);
    EXPECT_EQ(core::FailureHintFor(noEntry), core::FailureHint(TFailure::NoEntry));
    EXPECT_EQ(core::FailureHintFor(std::bad_alloc()), core::FailureHint(TFailure::TooLarge));
    // A platform error that no installer step said anything about, and any other.
    EXPECT_EQ(core::FailureHintFor(platform::Error("Cannot create window", ErrorCause::Busy)),
              core::FailureHint(TFailure::Other));
    EXPECT_EQ(core::FailureHintFor(std::runtime_error("x")), core::FailureHint(TFailure::Other));
}

} // namespace
