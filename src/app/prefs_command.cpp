#include "app/prefs_command.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "app/data_dir.h"
#include "engine/core/log.h"
#include "engine/data/prefs.h"

namespace quiver::app {
namespace {

using engine::Prefs;
using engine::PrefsEntry;
using engine::PrefsKind;

struct PrefsOptions {
    std::string dataDir;
    std::string key;
    std::string value;
    bool forceText = false;
};

// Only the plain decimal form counts as an integer, so that texts such as "0111" or "+5"
// (lock strings, say) keep their exact spelling.
std::optional<std::int32_t> AsWholeInt(const std::string& text) {
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end || std::to_string(value) != text) {
        return std::nullopt;
    }
    return value;
}

const char* KindName(PrefsKind kind) {
    return kind == PrefsKind::kInt ? "int" : "text";
}

// The store could not be read at all (a folder that cannot be made, a file that cannot be
// opened): a listing or a lookup would claim it empty.
constexpr int kStoreUnreadable = 3;

// Runs `body` with the store of the chosen data folder open and its log lines on stderr.
template <typename Body>
int WithStore(const PrefsOptions& options, Body body) {
    engine::StderrLogSink sink;
    engine::Log::AddSink(&sink);
    std::string folderProblem;
    Prefs::Open(ResolveDataDir(options.dataDir, &folderProblem) / "prefs.sqlite3");
    if (!folderProblem.empty()) {
        std::fprintf(stderr, "quiver prefs: %s\n", folderProblem.c_str());
    }
    const int code = body();
    Prefs::Close();
    engine::Log::RemoveSink(&sink);
    return code;
}

// False, after saying why, when the store's settings could not be read.
bool Readable(const char* command) {
    if (Prefs::ReadTheFile()) {
        return true;
    }
    std::fprintf(stderr, "quiver prefs %s: the settings could not be read: %s\n", command,
                 Prefs::OpenProblem().c_str());
    return false;
}

int RunGet(const PrefsOptions& options) {
    return WithStore(options, [&options] {
        if (!Readable("get")) {
            return kStoreUnreadable;
        }
        const std::optional<PrefsEntry> entry = Prefs::Find(options.key);
        if (!entry) {
            std::fprintf(stderr, "quiver prefs get: no stored setting \"%s\"\n",
                         options.key.c_str());
            return 1;
        }
        std::printf("%s\n", entry->value.c_str());
        return 0;
    });
}

int RunSet(const PrefsOptions& options) {
    return WithStore(options, [&options] {
        const std::optional<std::int32_t> number =
            options.forceText ? std::nullopt : AsWholeInt(options.value);
        const bool stored = number ? Prefs::SetInt(options.key, *number)
                                   : Prefs::SetString(options.key, options.value);
        // A store that fell back to memory takes the value and loses it at exit.
        if (!stored || !Prefs::KeepsChanges()) {
            const std::string why =
                Prefs::UnsavedCount() > 0
                    ? std::string(engine::DescribePrefsFault(Prefs::UnsavedFault())) + ", " +
                          Prefs::UnsavedReason()
                    : Prefs::OpenProblem();
            std::fprintf(stderr,
                         "quiver prefs set: could not store \"%s\" in the settings file: %s\n",
                         options.key.c_str(), why.c_str());
            return 1;
        }
        return 0;
    });
}

int RunList(const PrefsOptions& options) {
    return WithStore(options, [] {
        if (!Readable("list")) {
            return kStoreUnreadable;
        }
        for (const PrefsEntry& entry : Prefs::List()) {
            std::printf("%s\t%s\t%s\n", entry.key.c_str(), KindName(entry.kind),
                        entry.value.c_str());
        }
        return 0;
    });
}

}  // namespace

void AddPrefsCommand(CLI::App& app, int& exitCode) {
    auto options = std::make_shared<PrefsOptions>();
    CLI::App* command = app.add_subcommand("prefs", "Read and change the stored settings");
    command
        ->add_option("--data-dir", options->dataDir,
                     "Folder of prefs.sqlite3 (default: $XDG_DATA_HOME/quiver)")
        ->check(DataDirProblem, "FOLDER");
    command->require_subcommand(1);
    command->fallthrough();

    CLI::App* get = command->add_subcommand("get", "Print the stored value of KEY");
    get->add_option("KEY", options->key, "Setting name")->required();
    get->callback([options, &exitCode] { exitCode = RunGet(*options); });

    CLI::App* set = command->add_subcommand(
        "set", "Store VALUE under KEY: an integer when it is a whole 32-bit number, else text");
    set->add_option("KEY", options->key, "Setting name")->required();
    set->add_option("VALUE", options->value, "Value to store")->required();
    set->add_flag("--text", options->forceText, "Store VALUE as text even when it is a number");
    set->callback([options, &exitCode] { exitCode = RunSet(*options); });

    CLI::App* list = command->add_subcommand("list", "Print every setting: KEY, int|text, VALUE");
    list->callback([options, &exitCode] { exitCode = RunList(*options); });
}

}  // namespace quiver::app
