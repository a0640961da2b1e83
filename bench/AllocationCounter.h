#pragma once
// Heap allocations made by this program so far (the global operator new is counted).

namespace shark {
long long HeapAllocations();
}
