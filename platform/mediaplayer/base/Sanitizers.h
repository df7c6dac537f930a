#pragma once
// Which sanitizer this file is built with, the same under GCC and Clang: KAVREL_ADDRESS_SANITIZER,
// KAVREL_THREAD_SANITIZER, and KAVREL_SANITIZED for either.
#if defined(__SANITIZE_ADDRESS__)
#define KAVREL_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KAVREL_ADDRESS_SANITIZER 1
#endif
#endif

#if defined(__SANITIZE_THREAD__)
#define KAVREL_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define KAVREL_THREAD_SANITIZER 1
#endif
#endif

// Either: a build slower at everything, whose allocator stands in for the C library's.
#if defined(KAVREL_ADDRESS_SANITIZER) || defined(KAVREL_THREAD_SANITIZER)
#define KAVREL_SANITIZED 1
#endif
