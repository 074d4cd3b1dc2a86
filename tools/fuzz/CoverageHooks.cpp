// The game's libraries are built with coverage instrumentation when the fuzz targets are (GAME_FUZZ), and
// instrumented code calls these hooks. libFuzzer defines them in the fuzz targets; every other program of
// that build (the game, the tests, the benchmarks, the tools) takes these weak ones, which do nothing.
// This file itself is built without instrumentation.
#include <cstdint>

#define GAME_COVERAGE_HOOK extern "C" __attribute__((weak, visibility("default")))

GAME_COVERAGE_HOOK void __sanitizer_cov_8bit_counters_init(std::uint8_t*, std::uint8_t*) {}
GAME_COVERAGE_HOOK void __sanitizer_cov_pcs_init(const std::uintptr_t*, const std::uintptr_t*) {}
GAME_COVERAGE_HOOK void __sanitizer_cov_trace_pc_indir(std::uintptr_t) {}
GAME_COVERAGE_HOOK void __sanitizer_cov_trace_cmp1(std::uint8_t, std::uint8_t) {}
GAME_COVERAGE_HOOK void __sanitizer_cov_trace_cmp2(std::uint16_t, std::uint16_t) {}
GAME_COVERAGE_HOOK void __sanitizer_cov_trace_cmp4(std::uint32_t, std::uint32_t) {}
GAME_COVERAGE_HOOK void __sanitizer_cov_trace_cmp8(std::uint64_t, std::uint64_t) {}
GAME_COVERAGE_HOOK void __sanitizer_cov_trace_const_cmp1(std::uint8_t, std::uint8_t) {}
GAME_COVERAGE_HOOK void __sanitizer_cov_trace_const_cmp2(std::uint16_t, std::uint16_t) {}
GAME_COVERAGE_HOOK void __sanitizer_cov_trace_const_cmp4(std::uint32_t, std::uint32_t) {}
GAME_COVERAGE_HOOK void __sanitizer_cov_trace_const_cmp8(std::uint64_t, std::uint64_t) {}
GAME_COVERAGE_HOOK void __sanitizer_cov_trace_switch(std::uint64_t, std::uint64_t*) {}
GAME_COVERAGE_HOOK void __sanitizer_cov_trace_div4(std::uint32_t) {}
GAME_COVERAGE_HOOK void __sanitizer_cov_trace_div8(std::uint64_t) {}
GAME_COVERAGE_HOOK void __sanitizer_cov_trace_gep(std::uintptr_t) {}
// The lowest stack address seen, which instrumented functions lower as they enter; libFuzzer's own
// definition replaces this one in the fuzz targets.
extern "C" __attribute__((weak, visibility("default"),
                          tls_model("initial-exec"))) thread_local std::uintptr_t __sancov_lowest_stack = 0;
