#pragma once

#include <optional>
#include <type_traits>
#include <utility>

#include "platform/controls/Application.h"
#include "platform/process/SecondThread.h"

namespace platform {

// Runs work, which calls the disk or the network, on a second thread while the window's thread
// waits for it as the application's message loop runs (RunOnSecondThread): the window paints,
// moves and answers, and its keyboard works (Tab moves the focus; what a click, Enter or Escape
// does meanwhile is the form's business). Gives back what work returns, and throws what work
// throws. work takes copies of what it uses, never what the window's thread may change.
template <class Work> auto RunOffWindowThread(Work work) -> decltype(work()) {
    const DialogMessageFunction dialogMessage = [](MSG& message) {
        return Application().DialogMessage(message);
    };
    using Result = decltype(work());
    if constexpr (std::is_void_v<Result>) {
        RunOnSecondThread(work, dialogMessage);
    } else {
        std::optional<Result> result;
        RunOnSecondThread([&result, &work] { result.emplace(work()); }, dialogMessage);
        return std::move(*result);
    }
}

} // namespace platform
