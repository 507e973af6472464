// Writes List-A of a list store over and over, one generation after the
// other, through the same background writer the window uses, and prints each
// generation once it is stored. The kill test kills it at random moments.
//
//   store_kill_driver FOLDER FIRST-GENERATION [--once]
#include "KillDriverList.h"
#include "store/ListStore.h"
#include "store/SerialWorker.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s FOLDER FIRST-GENERATION [--once]\n", argv[0]);
        return 2;
    }
    CListStore store(argv[1]);
    const std::uint64_t first = std::stoull(argv[2]);
    const bool once = argc > 3 && std::strcmp(argv[3], "--once") == 0;
    CSerialWorker worker;
    // The next image is built while the worker writes the current one, so
    // that the process spends most of its time inside a write.
    auto image = std::make_shared<CListImage>(EncodeListImage(KillDriverPhrases(first), KillDriverFlags(first)));
    for (std::uint64_t generation = first;; ++generation) {
        CFileResult result;
        worker.Post([&store, &result, image] { result = store.WriteList("List-A", *image); });
        image = std::make_shared<CListImage>(
            EncodeListImage(KillDriverPhrases(generation + 1), KillDriverFlags(generation + 1)));
        worker.WaitIdle();
        if (!result.ok) {
            std::fprintf(stderr, "%s\n", result.reason.c_str());
            return 1;
        }
        std::printf("%llu\n", static_cast<unsigned long long>(generation));
        std::fflush(stdout);
        if (once) return 0;
    }
}
