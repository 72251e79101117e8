#pragma once
// Calling a box's event handlers.

#include <functional>
#include <utility>

namespace stacklet {

// Calls `handler` when one is set. The call goes through a copy: a handler
// may replace or clear itself (or its box's other handlers) while it runs.
template <typename... Args>
void invokeHandler(const std::function<void(Args...)>& handler, Args... args)
{
    if (!handler)
        return;
    const std::function<void(Args...)> running = handler;
    running(std::move(args)...);
}

} // namespace stacklet
