#include "Streaming.h"

#include "EntryBlock.h"
#include "OrderedBlocks.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

// About this many input bytes make a block: enough to make the work per
// block outweigh its fixed costs, small enough for a block to stay in the
// processor's caches while the commands go over it.
constexpr std::size_t kDefaultBlockBytes = std::size_t(256) << 10;
// More threads than this gain nothing on the memory bandwidth they share.
constexpr unsigned kMaxThreads = 8;

std::size_t EnvNumber(const char* name, std::size_t fallback) {
    if (const char* value = std::getenv(name)) {
        const long long n = std::atoll(value);
        if (n > 0)
            return std::size_t(n);
    }
    return fallback;
}

bool IsDelimiterUnit(char16_t u) {
    return u == u'\r' || u == u'\n' || u == u'\t';
}

// The end of the block that starts at `begin`: just after the first entry
// delimiter at or after begin + size, or the end of the text, so that no
// entry (and no character) is ever cut in two.
std::size_t BlockEnd(const CInputText& in, std::size_t begin, std::size_t size) {
    const std::string_view bytes = in.bytes;
    if (in.encoding == TextEncoding::Utf16Le) {
        for (std::size_t p = begin + (size & ~std::size_t(1)); p + 1 < bytes.size(); p += 2)
            if (IsDelimiterUnit(
                    char16_t(static_cast<unsigned char>(bytes[p]) | (static_cast<unsigned char>(bytes[p + 1]) << 8))))
                return p + 2;
        return bytes.size();
    }
    for (std::size_t p = begin + size; p < bytes.size(); ++p)
        if (IsDelimiterUnit(static_cast<unsigned char>(bytes[p])))
            return p + 1;
    return bytes.size();
}

// A progress object that only remembers the status texts it is given.
class CStatusRecorder final : public IProgress {
public:
    bool Create() override { return true; }
    void SetStatusText(std::u16string_view text) override {
        if (m_texts.empty() || m_texts.back() != text)
            m_texts.emplace_back(text);
    }
    int SetProgress(int) override { return 0; }
    bool CancelRequested() override { return false; }
    void DestroyWindow() override {}
    std::vector<CString>& Texts() { return m_texts; }

private:
    std::vector<CString> m_texts;
};

// The status texts the commands' passes show, in order: each command run
// once through the core on a one-entry list tells them.
std::vector<CString> PassStatusTexts(const std::vector<CliCommand>& commands) {
    CStatusRecorder recorder;
    for (const CliCommand& command : commands) {
        CKeywordListModel list;
        list.m_arKeywords = {u"a b"};
        list.RefreshItemCount();
        CommandContext context{list, recorder, stderr};
        command.spec->run(context, command.args);
    }
    return std::move(recorder.Texts());
}

struct CBlockWork {
    CEntryBlock block;
    CBlockOutput output;
};

} // namespace

bool CanStream(const CliOptions& options) {
    if (const char* off = std::getenv("QUILLET_CLI_NO_STREAM"); off != nullptr && std::strcmp(off, "1") == 0)
        return false;
    if (options.highlighted)
        return false;
    return std::all_of(options.commands.begin(), options.commands.end(),
                       [](const CliCommand& c) { return c.spec->scope == Scope::PerEntry; });
}

CStreamSettings CStreamSettings::FromEnvironment() {
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    return {EnvNumber("QUILLET_CLI_BLOCK_BYTES", kDefaultBlockBytes),
            unsigned(std::min<std::size_t>(EnvNumber("QUILLET_CLI_THREADS", cores), kMaxThreads))};
}

void StreamEntries(const CInputText& input, const std::vector<CliCommand>& commands, OutputFormat format,
                   CByteSink& sink, IProgress* shown, const CStreamSettings& settings) {
    const std::vector<CRunCommand> run = MakeRunCommands(commands);
    // Without commands, valid UTF-8 goes out as UTF-8 exactly as it came in.
    const bool keepUtf8 = commands.empty() && !format.utf16;
    const auto process = [&](std::size_t begin, std::size_t end, CBlockWork& work) {
        work.block.Split(input, input.bytes.substr(begin, end - begin), keepUtf8);
        for (const CRunCommand& command : run)
            work.block.Run(command);
        work.output.Clear();
        work.block.Emit(format, work.output);
    };

    const std::size_t total = input.bytes.size();
    std::vector<CString> statusTexts;
    CString lastStatus;
    if (shown) {
        statusTexts = PassStatusTexts(commands);
        shown->Create();
        shown->SetProgress(0);
        lastStatus = u"Extracting Data...";
        shown->SetStatusText(lastStatus);
    }
    const auto write = [&](CBlockWork& work, std::size_t end) {
        work.output.WriteTo(sink);
        if (!shown)
            return;
        for (const CString& text : statusTexts) {
            if (text == lastStatus)
                continue;
            shown->SetStatusText(text);
            lastStatus = text;
        }
        shown->SetProgress(ForwardProgressPos(end, total));
    };

    const std::size_t blockBytes = std::max<std::size_t>(settings.blockBytes, 1);
    // A run of one block gains nothing from threads.
    const unsigned threads = total <= blockBytes ? 1 : settings.threads;
    COrderedBlocks<CBlockWork> blocks(total, threads,
                                      [&](std::size_t begin) { return BlockEnd(input, begin, blockBytes); });
    blocks.Run(process, write);
    if (shown)
        shown->DestroyWindow();
}
