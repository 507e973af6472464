#include "HeapTuning.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(HeapTuning, AsksForLargePagesUnlessTheEnvironmentAlreadyDecides) {
    const std::string tuned = "glibc.malloc.hugetlb=1:glibc.malloc.arena_max=1";
    EXPECT_EQ(TunedHeapTunables(nullptr), tuned);
    EXPECT_EQ(TunedHeapTunables(""), tuned);
    // Other settings the user made are kept in front.
    EXPECT_EQ(TunedHeapTunables("glibc.malloc.check=3"), "glibc.malloc.check=3:" + tuned);
    // A user who chose about large pages (either way) keeps the choice.
    EXPECT_EQ(TunedHeapTunables("glibc.malloc.hugetlb=0"), std::nullopt);
    EXPECT_EQ(TunedHeapTunables("glibc.malloc.check=3:glibc.malloc.hugetlb=2"), std::nullopt);
}

#if defined(__GLIBC__) && defined(__linux__)
// The second start hands its children the environment of the first: the
// tunables as the user had them (or none), and no trace of the restart.
TEST(HeapTuning, TheSecondStartPutsTheEnvironmentBack) {
    char name[] = "quillet";
    char* argv[] = {name, nullptr};
    struct Case {
        const char* marker;
        const char* expected;
    };
    for (const Case& c : {Case{"=glibc.malloc.check=3", "glibc.malloc.check=3"}, Case{"", nullptr}}) {
        SCOPED_TRACE(c.marker);
        setenv("GLIBC_TUNABLES", "glibc.malloc.hugetlb=1:glibc.malloc.arena_max=1", 1);
        setenv("QUILLET_STARTED_TUNED", c.marker, 1);
        TuneHeapAtStart(argv); // returns: this is the second start
        const char* now = std::getenv("GLIBC_TUNABLES");
        if (c.expected)
            EXPECT_STREQ(now, c.expected);
        else
            EXPECT_EQ(now, nullptr);
        EXPECT_EQ(std::getenv("QUILLET_STARTED_TUNED"), nullptr);
    }
    unsetenv("GLIBC_TUNABLES");
}
#endif

} // namespace
