#pragma once
// oneTBB's machine information for the page's one thread.

namespace tbb {
inline namespace web {
namespace info {
inline int default_concurrency() {
    return 1;
}
}  // namespace info
}  // namespace web
}  // namespace tbb
