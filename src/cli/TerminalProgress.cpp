#include "TerminalProgress.h"

#include "CharClass.h"
#include "CliPlatform.h"

namespace {

constexpr auto kRedrawInterval = std::chrono::milliseconds(40);
constexpr int kBarWidth = 30;

} // namespace

CTerminalProgress::~CTerminalProgress() { Clear(); }

bool CTerminalProgress::Create() {
    m_pos = 0;
    m_status.clear();
    return true;
}

std::string CTerminalProgress::DisplayStatus(std::u16string_view text) {
    CString shown;
    shown.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        shown += text[i];
        if (text[i] == u'&' && i + 1 < text.size() && text[i + 1] == u'&') ++i;
    }
    return ToUtf8(shown);
}

std::string CTerminalProgress::FormatLine(int percent, const std::string& status, int width) {
    if (percent < 0) percent = 0;
    if (percent != 100) percent %= 100;
    const int filled = percent * kBarWidth / 100;
    std::string line = "[";
    line.append(std::size_t(filled), '#');
    line.append(std::size_t(kBarWidth - filled), '.');
    char pct[16];
    std::snprintf(pct, sizeof pct, "] %3d%% ", percent);
    line += pct;
    line += status;
    // Cut at a character boundary so that the line never wraps.
    if (width > 1 && line.size() >= std::size_t(width)) {
        std::size_t cut = std::size_t(width - 1);
        while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
        line.resize(cut);
    }
    return line;
}

void CTerminalProgress::SetStatusText(std::u16string_view text) {
    m_status = DisplayStatus(text);
    Draw();
}

int CTerminalProgress::SetProgress(int pos) {
    const int old = m_pos;
    if (pos == m_pos) return old;
    m_pos = pos;
    const auto now = std::chrono::steady_clock::now();
    if (now - m_lastDraw >= kRedrawInterval) Draw();
    return old;
}

void CTerminalProgress::DestroyWindow() { Clear(); }

void CTerminalProgress::Draw() {
    m_lastDraw = std::chrono::steady_clock::now();
    const std::string line = FormatLine(m_pos, m_status, TerminalWidth(m_stream));
    std::fprintf(m_stream, "\r%s\x1b[K", line.c_str());
    std::fflush(m_stream);
    m_shown = true;
}

void CTerminalProgress::Clear() {
    if (!m_shown) return;
    std::fputs("\r\x1b[K", m_stream);
    std::fflush(m_stream);
    m_shown = false;
}
