#pragma once
// Mesa frees some of what a GL context allocates only when its driver is unloaded, too late for the
// leak check; tests that open a real context hold one of these around it. What our own drawing code
// allocates is covered by the recording back-end tests.

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

struct IgnoreDriverLeaks {
#if defined(__SANITIZE_ADDRESS__)
    IgnoreDriverLeaks() { __lsan_disable(); }
    ~IgnoreDriverLeaks() { __lsan_enable(); }
#endif
};
