#pragma once
// Work done on a thread of its own while the caller goes on: Aside(work) starts
// `work` and gives the future of its result; an exception it throws comes out
// of get(), and a future let go of waits for its work. Where no thread can be
// started (a browser build without threads) the work waits for get() and is
// done then, on the caller's thread.

#include <future>
#include <memory>
#include <system_error>
#include <type_traits>
#include <utility>

namespace swish {

template <class Work>
std::future<std::invoke_result_t<Work&>> Aside(Work work) {
    auto shared = std::make_shared<Work>(std::move(work));
    auto run = [shared] { return (*shared)(); };
    try {
        return std::async(std::launch::async, run);
    } catch (const std::system_error&) {
        return std::async(std::launch::deferred, run);
    }
}

}  // namespace swish
