// quillet-cli: reads one keyword list, runs the commands on it in order and
// writes the result. Exit status 0 when done, 1 when a file could not be read
// or written, 2 for a usage error; on any error the output file is untouched.
#include "Args.h"
#include "CliPlatform.h"
#include "Commands.h"
#include "Input.h"
#include "Output.h"
#include "ProcessGuards.h"
#include "Streaming.h"
#include "TerminalProgress.h"
#include "operations/AdPlatformCsv.h"
#include "operations/AdPlatformRules.h"
#include "operations/GeneratorCeiling.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <cstring>
#include <vector>

#include <unistd.h>

namespace {

// The bulk-upload CSV of the entries, whole: the platform's editor reads it
// as one file. Entries that break a rule are written all the same (the
// platform says why it refuses each); how many there are goes to standard
// error, where the window would ask before exporting.
void WriteCsv(CPhraseView entries, const CAdPlatformCsvOptions& options, IProgress& progress,
              CByteSink& sink) {
    const CAdPlatformCheckResult check = CheckAdPlatformRules(entries, progress);
    if (check.failing > 0)
        std::fprintf(stderr, "quillet-cli: %zu entries break the ad platforms' keyword rules; written all the same\n",
                     check.failing);
    std::string csv;
    BuildAdPlatformCsv(entries, options, progress, csv);
    sink.Write(csv);
}

int Run(int argc, const char* const* argv, CKeywordListModel& list) {
    const CliOptions options = ParseCommandLine(argc, argv);
    if (options.help) {
        std::fputs(UsageText().c_str(), stdout);
        return kExitOk;
    }
    if (options.version) {
        std::printf("quillet-cli %s\n", QUILLET_VERSION);
        return kExitOk;
    }

    // The output file is opened first, so that a destination that cannot be
    // written fails before a long run rather than after it.
    std::optional<COutputFile> outputFile;
    if (!options.outputPath.empty()) outputFile.emplace(options.outputPath);
    else if (StandardDescriptorsAtStart().outputClosed)
        throw CliError(kExitFileError, std::string("cannot write standard output: ") + std::strerror(EBADF));

    CQuietProgress quiet;
    CTerminalProgress terminal(stderr);
    const bool showProgress = options.progress && IsTerminal(stderr);
    if (showProgress) PrepareTerminal(stderr);
    IProgress& progress = showProgress ? static_cast<IProgress&>(terminal) : quiet;

    CInputSource source =
        options.inputPath.empty() ? CInputSource::StandardInput() : CInputSource::OpenFile(options.inputPath);
    const OutputFormat format{outputFile.has_value(), options.comma};
    CByteSink sink(outputFile ? outputFile->Descriptor() : STDOUT_FILENO,
                   outputFile ? outputFile->Name() : std::string("standard output"));
    // The CSV brings its own byte-order mark.
    if (!options.csv) sink.WriteStart(format);

    if (CanStream(options) && !showProgress) {
        // Output starts with the first block, while the input still comes.
        StreamInput(source, options.commands, format, sink);
    } else if (CanStream(options)) {
        // The bar shows the share of the whole input done.
        const CInputBytes input = source.ReadRest();
        StreamEntries(ReadableText(input.View(), source.Name()), options.commands, format, sink, &terminal);
    } else {
        const CInputBytes input = source.ReadRest();
        CheckReadable(input.View(), source.Name());
        CStringArray entries;
        LoadEntries(input.View(), entries, progress);
        list.FillUnrecorded(std::move(entries));
        CommandContext context{list, progress, stderr};
        for (const CliCommand& command : options.commands) command.spec->run(context, command.args);
        CStringArray highlighted;
        if (options.highlighted) list.GetHighlightedEntries(highlighted);
        const CPhraseView written = options.highlighted ? CPhraseView(highlighted) : list.Phrases();
        if (options.csv)
            WriteCsv(written, *options.csv, progress, sink);
        else
            sink.WriteEntries(written, format);
    }
    source.Close();
    if (outputFile) outputFile->Commit();
    return kExitOk;
}

} // namespace

int main(int argc, char** argv) {
    // Before anything opens a file: a closed standard descriptor would be
    // handed to the temporary output file.
    GuardProcessAtStart();
    auto list = std::make_unique<CKeywordListModel>();
    try {
        const std::vector<std::string> args = CommandLineArguments(argc, argv);
        std::vector<const char*> argp;
        for (const std::string& a : args) argp.push_back(a.c_str());
        argp.push_back(nullptr);
        const int status = Run(int(args.size()), argp.data(), *list);
        // Done: the system takes back the memory of millions of entries at
        // once, faster than freeing them one by one.
        std::fflush(nullptr);
        std::_Exit(status);
    } catch (const CliError& e) {
        std::fflush(stdout);
        std::fprintf(stderr, "quillet-cli: %s\n", e.what());
        return e.ExitCode();
    } catch (const CGeneratorTooLarge& refused) {
        // A generator refused before making anything; the message states the count.
        std::fflush(stdout);
        std::fprintf(stderr, "quillet-cli: %s\n", refused.what());
        return kExitFileError;
    } catch (const std::bad_alloc&) {
        std::fflush(stdout);
        std::fprintf(stderr, "quillet-cli: not enough memory for this list\n");
        return kExitFileError;
    }
}
