#pragma once
// The one message shown after the kept lists were brought back at start when
// any of them did not come back whole from its stored file: which list came
// from its previous copy or from the part of a file cut short, which start
// empty, why, and where the files that could not be used are.
#include "store/ListStore.h"

#include <QString>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// What became of one list: its load without the phrases.
struct CListRestoreNote {
    CListRestoreNote(std::string listName, const CListLoad& load);

    std::string name; // "List-B"
    CListLoad::Outcome outcome;
    std::string reason;
    std::string backupReason;
    std::size_t keptAside = 0;
    bool backupHeld = false; // the file left in place is the backup
    std::size_t restored = 0;
    std::uint64_t declared = 0;
    std::optional<std::size_t> backupEntries;
};

// Empty when every list came back from its stored file or nothing was stored.
QString ListRestoreReport(const std::vector<CListRestoreNote>& notes, const std::filesystem::path& folder);
// Whether `outcome` is worth a word to the user.
bool IsReported(CListLoad::Outcome outcome);
