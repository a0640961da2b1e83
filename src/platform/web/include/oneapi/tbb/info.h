#pragma once
// oneTBB's machine information: the page's one thread, or the worker pool's threads (web_pool.h).
#if defined(__EMSCRIPTEN_PTHREADS__)
#include <oneapi/tbb/web_pool.h>
#endif

namespace tbb {
inline namespace web {
namespace info {
inline int default_concurrency() {
#if defined(__EMSCRIPTEN_PTHREADS__)
    return pool::Size();
#else
    return 1;
#endif
}
}  // namespace info
}  // namespace web
}  // namespace tbb
