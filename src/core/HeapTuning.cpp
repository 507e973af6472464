#include "HeapTuning.h"

#include <cstdlib>
#include <string_view>

#if defined(__GLIBC__) && defined(__linux__)
#include <malloc.h>
#include <unistd.h>
#endif

namespace {

constexpr std::string_view kTunables = "glibc.malloc.hugetlb=1:glibc.malloc.arena_max=1";

} // namespace

std::optional<std::string> TunedHeapTunables(const char* current) {
    const std::string_view was = current ? current : "";
    if (was.find("glibc.malloc.hugetlb") != std::string_view::npos) return std::nullopt;
    std::string tuned(was);
    if (!tuned.empty()) tuned += ':';
    tuned += kTunables;
    return tuned;
}

#if defined(__GLIBC__) && defined(__linux__)

namespace {

// Set for the second start: empty when GLIBC_TUNABLES was unset, else "="
// and its value.
constexpr char kStartedTuned[] = "QUILLET_STARTED_TUNED";

void RestoreTunables(const char* was) {
    if (*was == '=')
        setenv("GLIBC_TUNABLES", was + 1, 1);
    else
        unsetenv("GLIBC_TUNABLES");
}

} // namespace

void TuneHeapAtStart(char** argv) {
    mallopt(M_MXFAST, 0);
    if (const char* was = std::getenv(kStartedTuned)) {
        const std::string saved(was);
        RestoreTunables(saved.c_str());
        unsetenv(kStartedTuned);
        return;
    }
    const char* current = std::getenv("GLIBC_TUNABLES");
    const std::optional<std::string> tuned = TunedHeapTunables(current);
    if (!tuned || !argv || !argv[0]) return;
    const std::string saved = current ? "=" + std::string(current) : std::string();
    setenv(kStartedTuned, saved.c_str(), 1);
    setenv("GLIBC_TUNABLES", tuned->c_str(), 1);
    execv("/proc/self/exe", argv);
    // Not started again (no /proc, say): go on with the heap as it is.
    RestoreTunables(saved.c_str());
    unsetenv(kStartedTuned);
}

#else

void TuneHeapAtStart(char**) {}

#endif
