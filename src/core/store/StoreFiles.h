#pragma once
// The file system steps of the list store: reading an image without trusting
// its sizes, writing and flushing a temporary file, syncing a folder,
// removing temporary files of dead processes, and moving a bad file aside.
#include "ListImage.h"
#include "TextFile.h"

#include <filesystem>
#include <string>
#include <string_view>

// The outcome of reading a stored image.
struct CImageRead {
    enum class State { Ok, Missing, Unusable };
    State state = State::Missing;
    std::string reason; // for Unusable
    std::string bytes;  // for Ok: the whole file
};
// Reads the file at `path` when its header describes a whole image of `kind`
// and a length that matches the file; the payload is not checked here.
CImageRead ReadImageFile(const std::filesystem::path& path);

// A new temporary name beside `target`, tagged with this process.
std::filesystem::path NewTemporaryPath(const std::filesystem::path& target);
// Removes the temporary files beside `target` left by processes that no
// longer run (and by earlier failed writes of this one).
void RemoveStaleTemporaries(const std::filesystem::path& target);

// Writes the header and both sections to a new file at `path` and flushes it
// to the disk. On failure the file is removed.
CFileResult WriteImageFileSynced(const std::filesystem::path& path, const CListImage& image);
// Flushes the folder's entries (the renames) to the disk; best effort.
void SyncFolder(const std::filesystem::path& folder);

// Renames `path` to "<path>.damaged-YYYYMMDD-HHMMSS" (with a number added
// when that name is taken). Returns the new path, or empty when it failed.
std::filesystem::path MoveAside(const std::filesystem::path& path);
