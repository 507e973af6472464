#pragma once
// File name prompts that remember the last folder per file extension
// (profile section "File Path", value named by the extension), and the
// prompt-then-read / prompt-then-write steps of import and export.
#include "EntryReader.h"
#include "StringTypes.h"
#include "TextFile.h"

#include <cstddef>
#include <string_view>

inline constexpr char16_t kTextFileFilter[] = u"Text Files (*.txt)|*.txt|All Files (*.*)|*.*||";
inline constexpr char16_t kTextFileExtension[] = u"txt";
// The types a text file can be saved as, in ETextFileEncoding order.
inline constexpr char16_t kSaveTextFileFilter[] = u"Text, UTF-16 (*.txt)|*.txt|Text, UTF-8 (*.txt)|*.txt||";

// True and `path` set when the user chose a file; false on cancel (nothing
// changes then). The folder of the chosen file becomes the starting folder
// of the next prompt for the same extension, open or save; before any choice
// the prompts start in the user's documents folder, or the home folder.
bool PromptForFileName(bool open, CString& path, const CString& filter, const CString& defExt, const CString& title,
                       int* filterIndex = nullptr);
bool PromptOpenTextFile(CString& path, const CString& title);
bool PromptSaveTextFile(CString& path, const CString& title);
// The save prompt offering UTF-16 (the program's own form) and UTF-8; the
// type starts as the one chosen last time and `encoding` receives the choice,
// which is remembered.
bool PromptSaveTextFile(CString& path, const CString& title, ETextFileEncoding& encoding);

// The folder the prompts start in before any file was chosen, with a
// trailing separator: the user's documents folder, or home without one.
CString GetDefaultPromptFolder();

// Prompts and reads the chosen file into `target`. Returns the length of the
// text read; 0 when cancelled or when the file gave no text, and then
// `failure` (if given) holds the reason a read failed (empty on cancel or for
// a file without text). `chosenPath` (if given) receives the file chosen, or
// stays empty on cancel. A file larger than the memory left for it is
// refused before it is read, and so is a device, a pipe or a socket.
std::size_t PromptAndReadTextFile(CString& target, const CString& title, CString* failure = nullptr,
                                  CString* chosenPath = nullptr);
// Reads the text file `path` into `target` with the same checks as the
// prompt above; 0 with `failure` (if given) set when it cannot be read.
std::size_t ReadTextFileForImport(const CString& path, CString& target, CString* failure = nullptr);
// Reads the entries of the text file `path` for an import, with the same
// checks as above and progress shown as it goes; `failure` holds the reason
// when it returns Failed. Entries appended before a failure or a cancel are
// to be dropped.
EEntryRead ReadEntriesForImport(const CString& path, CPhraseStore& entries, IProgress& progress, CString& failure);
// Prompts with the title "Save File Name" and writes `text` as a UTF-16 text
// file. False when cancelled or when the write failed; `failure` (if given)
// then holds the reason of a failed write (empty on cancel).
bool PromptAndWriteTextFile(std::u16string_view text, CString* failure = nullptr);
