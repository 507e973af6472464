/*
 * Holds the helpers shared by the CLI tests. CTempDir makes a uniquely named folder under the
 * system temp directory and removes it, with everything in it, when it is destroyed. RunCliHow
 * gives each run its own such folder to hold standard error, passes that path to SpawnCli, and
 * reads the file back into the result before the folder goes away. The other Run functions only
 * fill in a CliSpawn and call RunCliHow.
 */
#include "CliRunner.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>

#include <random>

CTempDir::CTempDir() {
    static thread_local std::mt19937_64 random{std::random_device{}()};
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    // Up to 100 random names are tried. create_directory returns false when the name already
    // exists, so a clash with another test's folder moves on to the next name, and only a hundred
    // misses throw.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path path = base / ("quillet-cli-test-" + std::to_string(random() % 1000000000));
        std::error_code ec;
        if (std::filesystem::create_directory(path, ec)) {
            m_path = path.string();
            return;
        }
    }
    throw std::runtime_error("cannot make a temporary folder");
}

CTempDir::~CTempDir() {
    std::error_code ignored;
    // The error_code overload keeps the destructor from throwing; a folder that cannot be removed
    // is left behind.
    std::filesystem::remove_all(m_path, ignored);
}

std::vector<std::string> CTempDir::List() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(m_path)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

std::string Fixture(const std::string& name) { return std::string(QUILLET_CLI_FIXTURES) + "/" + name; }

CliRun RunCliHow(const std::vector<std::string>& args, const std::string& input, const CliSpawn& how) {
    CTempDir err;
    // Standard error is read only once SpawnCli has waited for the tool, and the file is gone when
    // `err` is destroyed at return.
    CliRun run = SpawnCli(args, input, err.File("stderr"), how);
    run.err = ReadBytes(err.File("stderr"));
    return run;
}

CliRun RunCli(const std::vector<std::string>& args, const std::string& input) { return RunCliHow(args, input, {}); }

CliRun RunCliWithEnv(const std::vector<std::string>& env, const std::vector<std::string>& args,
                     const std::string& input) {
    CliSpawn how;
    how.env = env;
    return RunCliHow(args, input, how);
}

CliRun RunCliFromPipe(const std::vector<std::string>& args, const std::string& input) {
    CliSpawn how;
    how.inputOnPipe = true;
    return RunCliHow(args, input, how);
}

