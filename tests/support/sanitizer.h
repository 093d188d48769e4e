#pragma once

// Whether this test build runs under AddressSanitizer. Its unoptimised, instrumented code runs
// the heavy arithmetic tests (enumerations, recursions) tens of times slower, past their time
// limit on a loaded machine; such a test does less there and says so.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kUnderSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kUnderSanitizer = true;
#else
inline constexpr bool kUnderSanitizer = false;
#endif
#else
inline constexpr bool kUnderSanitizer = false;
#endif
