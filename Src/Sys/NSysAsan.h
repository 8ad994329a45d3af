#pragma once

// Marks memory that a pool holds free, so that AddressSanitizer reports any
// use of an element after it went back to its pool.
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define NSYS_POISON(addr, size) ASAN_POISON_MEMORY_REGION((addr), (size))
#define NSYS_UNPOISON(addr, size) ASAN_UNPOISON_MEMORY_REGION((addr), (size))
#else
#define NSYS_POISON(addr, size) ((void)(addr), (void)(size))
#define NSYS_UNPOISON(addr, size) ((void)(addr), (void)(size))
#endif
