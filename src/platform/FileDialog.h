#pragma once
// The open and save prompts for file names.
#include "StringTypes.h"

#include <QString>

// Shows the open (open = true) or save prompt. `filter` is in the program's
// resource form ("Text Files (*.txt)|*.txt|All Files (*.*)|*.*||"); `defExt`
// (without dot) is appended to a name saved without an extension (an open
// prompt takes the chosen file as it is, since it exists under that name);
// `initialName` is a path, or a folder followed by a pattern such as
// "/home/me/*.txt" to open in that folder. True and `path` set when the user
// chose a file; false on cancel. Saving asks before replacing a file.
// `filterIndex` (if given) is the file type the prompt starts with (0 = the
// first of `filter`) and receives the one chosen.
bool PlatformOpenFileDialog(bool open, CString& path, const CString& title, const CString& filter,
                            const CString& defExt, const CString& initialName, int* filterIndex = nullptr);

// "Text Files (*.txt)|*.txt|All Files (*.*)|*.*||" -> "Text Files (*.txt);;All Files (*)".
QString ConvertFileFilter(const CString& filter);
// Appends "." + defExt when the file name part of `path` has no extension.
CString AppendDefaultExtension(const CString& path, const CString& defExt);
