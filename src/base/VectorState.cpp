/*
 * Issues vzeroupper only when the running processor reports AVX.
 */
#include "base/VectorState.h"

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#include <immintrin.h>

namespace {
// The target attribute lets this one function use AVX without enabling it for the whole file.
__attribute__((target("avx"))) void zeroUpper() {
    _mm256_zeroupper();
}
} // namespace

void VectorState::clearUpperHalves() {
    if (__builtin_cpu_supports("avx"))
        zeroUpper();
}
#else
void VectorState::clearUpperHalves() {}
#endif
