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
    enum class State {
        Ok,
        Missing,
        Damaged, // its content is wrong: it will never read
        Held,    // sound as far as can be told, but not usable now (no memory, no access, a newer format)
    };
    State state = State::Missing;
    ListImageError error = ListImageError::None; // what is wrong with the content, when that is known
    std::string reason;                          // for Damaged and Held
    std::string bytes;                           // Ok: the whole file; Truncated: what there is of it
};
// Whether a file with `error` in it is damaged, not just unusable for now.
bool IsDamage(ListImageError error);
// Reads the file at `path` when its header describes an image whose length
// matches the file (or one cut short, to save what is left of it); the
// payload is not checked here.
CImageRead ReadImageFile(const std::filesystem::path& path);

long CurrentProcessId();

// A new temporary name beside `target`, tagged with this process.
std::filesystem::path NewTemporaryPath(const std::filesystem::path& target);
// Removes the temporary files beside `target` left by processes that no
// longer run (and by earlier failed writes of this one); with an empty
// target name, those of every file in the folder.
void RemoveStaleTemporaries(const std::filesystem::path& target);

// Writes the header and both sections to a new file at `path` and flushes it
// to the disk. On failure the file is removed.
CFileResult WriteImageFileSynced(const std::filesystem::path& path, const CListImage& image);
// Flushes the folder's entries (the renames) to the disk; best effort.
void SyncFolder(const std::filesystem::path& folder);

// Renames `path` to "<path>.damaged-YYYYMMDD-HHMMSS" (with a number added
// when that name is taken). Returns the new path, or empty when it failed.
std::filesystem::path MoveAside(const std::filesystem::path& path);
