#pragma once
// A one-line progress bar on standard error for long passes: the bar, the
// percent and the status text of the running pass. It redraws only when the
// percent changes and at most every few dozen milliseconds, so a pass over
// millions of entries pays for a comparison per entry, not for a redraw.
#include "Progress.h"

#include <chrono>
#include <cstdio>
#include <string>

class CTerminalProgress final : public IProgress {
public:
    explicit CTerminalProgress(std::FILE* stream) : m_stream(stream) {}
    ~CTerminalProgress() override;

    bool Create() override;
    void SetStatusText(std::u16string_view text) override;
    int SetProgress(int pos) override;
    // The tool has no Cancel button; an interrupt ends the process instead.
    bool CancelRequested() override { return false; }
    void DestroyWindow() override;

    // The status line shows "&&" as one ampersand, as the dialog's static text does.
    static std::string DisplayStatus(std::u16string_view text);
    // One line: "[####......]  37% Removing Entries..." cut to `width` columns.
    static std::string FormatLine(int percent, const std::string& status, int width);

private:
    void Draw();
    void Clear();

    std::FILE* m_stream;
    std::string m_status;
    int m_pos = 0;
    bool m_shown = false;
    std::chrono::steady_clock::time_point m_lastDraw{};
};
