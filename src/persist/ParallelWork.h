#pragma once
// Independent pieces of work run side by side: the pictures of a form are
// decoded on as many threads as the machine has cores (at most
// MostThreads), each taking the next piece as it finishes one. Each piece
// writes only its own result, so what comes out is the same as one after
// the other.

#include <cstddef>
#include <functional>

namespace stacklet {

inline constexpr unsigned MostThreads = 8;

// Calls work(i) once for each i below `count`, and returns when all are
// done. Where no thread can be started, the calling thread does them all.
// `work` must not throw.
void runInParallel(size_t count, const std::function<void(size_t)>& work);

} // namespace stacklet
