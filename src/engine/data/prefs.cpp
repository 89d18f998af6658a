#include "engine/data/prefs.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <limits>
#include <memory>
#include <set>
#include <system_error>
#include <vector>

#include <fmt/chrono.h>
#include <fmt/format.h>
#include <sqlite3.h>

#include "engine/core/log.h"
#include "engine/data/sqlite_memory.h"

namespace quiver::engine {
namespace {

namespace fs = std::filesystem;

// SQLite keeps the blocks it frees for its next write from the program's start, before any use.
[[maybe_unused]] const bool kSqliteMemoryInstalled = SqliteMemory::Install();

// Marks the file as ours in the SQLite header ("QVRP"), so another program's database at our
// path is recognised and moved aside rather than written into.
constexpr std::int32_t kApplicationId = 0x51565250;
constexpr int kSchemaVersion = 1;
// The game and `quiver prefs` may share the file; a short wait beats a failed write.
constexpr int kBusyTimeoutMs = 2000;
// SQLite's own companions of a database file; a stale one must travel with its database.
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

constexpr const char* kCreateSchema =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE IF NOT EXISTS settings ("
    "  key TEXT PRIMARY KEY NOT NULL,"
    "  value NOT NULL CHECK (typeof(value) IN ('integer', 'text'))"
    ") WITHOUT ROWID;"
    "PRAGMA application_id = {};"
    "PRAGMA user_version = {};"
    "COMMIT;";
constexpr const char* kUpsert =
    "INSERT INTO settings (key, value) VALUES (?1, ?2)"
    " ON CONFLICT (key) DO UPDATE SET value = excluded.value";
constexpr const char* kDelete = "DELETE FROM settings WHERE key = ?1";
constexpr const char* kListAll = "SELECT key, value FROM settings ORDER BY key";

struct DatabaseCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using DatabasePtr = std::unique_ptr<sqlite3, DatabaseCloser>;
using StatementPtr = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Leaves a cached statement ready for its next use and ends its read transaction.
class ResetOnExit {
  public:
    explicit ResetOnExit(sqlite3_stmt* statement) : statement_(statement) {}
    ~ResetOnExit() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    ResetOnExit(const ResetOnExit&) = delete;
    ResetOnExit& operator=(const ResetOnExit&) = delete;

  private:
    sqlite3_stmt* statement_;
};

enum class Outcome { kReady, kNotOurs, kUnreachable };

struct Store {
    DatabasePtr db;
    StatementPtr upsert;
    StatementPtr remove;
    StatementPtr listAll;
};

struct Connection {
    Outcome outcome = Outcome::kUnreachable;
    std::unique_ptr<Store> store;
    std::string reason;
    int code = SQLITE_OK;
    int systemError = 0;
};

// Where the open store's writes go.
enum class Backing {
    kStandIn,   // no store was opened: an empty one in memory
    kMemory,    // a store in memory was asked for
    kFile,      // the settings file
    kReadOnly,  // the file's settings, read into memory; the file takes no writes
    kFallback,  // the file could not be had at all: memory only
};

struct StoredValue {
    PrefsKind kind = PrefsKind::kInt;
    std::int64_t number = 0;
    std::string text;
};

struct Setting {
    std::string key;
    StoredValue value;
};

// The settings sorted by key (byte order, as SQLite's), looked up by string_view without
// making a string. One flat array with room to spare, so a new short key written in play
// takes no allocation either.
struct Values {
    static constexpr std::size_t kRoom = 64;

    Values() { settings.reserve(kRoom); }

    std::vector<Setting>::iterator LowerBound(std::string_view key) {
        return std::lower_bound(
            settings.begin(), settings.end(), key,
            [](const Setting& setting, std::string_view wanted) { return setting.key < wanted; });
    }
    StoredValue* Find(std::string_view key) {
        const auto found = LowerBound(key);
        return found != settings.end() && found->key == key ? &found->value : nullptr;
    }
    StoredValue& Slot(std::string_view key) {
        const auto found = LowerBound(key);
        if (found != settings.end() && found->key == key) {
            return found->value;
        }
        return settings.insert(found, Setting{std::string(key), StoredValue{}})->value;
    }
    void Erase(std::string_view key) {
        if (const auto found = LowerBound(key); found != settings.end() && found->key == key) {
            settings.erase(found);
        }
    }

    std::vector<Setting> settings;
};
using KeySet = std::set<std::string, std::less<>>;

// What opening the file gave: the store for writes (none when the file takes no writes), the
// settings it holds, and, when it fell short, the log line and the fault that says why.
struct Opened {
    std::unique_ptr<Store> store;
    Backing backing = Backing::kFallback;
    Values values;
    std::string problem;
    PrefsFault fault = PrefsFault::kNone;
    std::string reason;
};

struct State {
    std::unique_ptr<Store> store;
    Backing backing = Backing::kStandIn;
    fs::path file;
    Values values;
    bool readTheFile = false;
    std::string openProblem;
    PrefsFault openFault = PrefsFault::kNone;
    std::string openReason;
    KeySet unsaved;
    PrefsFault fault = PrefsFault::kNone;
    std::string reason;
    bool failureLogged = false;
    bool anyWriteFailed = false;
    bool standInNoted = false;
    Prefs::FlushStep flush;
};

State& TheState() {
    static State state;
    return state;
}

// SQLite reports a full disk met while it maps or grows a side file as an I/O error; the
// system's own error tells.
PrefsFault FaultOf(int code, int systemError) {
    if (systemError == ENOSPC || systemError == EDQUOT || systemError == EFBIG) {
        return PrefsFault::kFull;
    }
    if (systemError == EROFS) {
        return PrefsFault::kReadOnly;
    }
    switch (code & 0xff) {
        case SQLITE_FULL:
            return PrefsFault::kFull;
        case SQLITE_READONLY:
            return PrefsFault::kReadOnly;
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return PrefsFault::kUnreachable;
        default:
            return PrefsFault::kWriteError;
    }
}

// Content we cannot use is moved aside; anything else (permissions, locks, I/O) leaves the
// file alone, since it may be fine on the next run.
Outcome OutcomeOf(int code) {
    const int primary = code & 0xff;
    if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) {
        return Outcome::kNotOurs;
    }
    return Outcome::kUnreachable;
}

Connection Failed(Outcome outcome, std::string reason) {
    return Connection{outcome, nullptr, std::move(reason), SQLITE_ERROR};
}

Connection FailedWith(sqlite3* db, int code) {
    Connection failure =
        Failed(OutcomeOf(code), db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code));
    failure.code = code;
    failure.systemError = db != nullptr ? sqlite3_system_errno(db) : 0;
    return failure;
}

void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // An empty view may have no data pointer, which SQLite would take for NULL.
    const char* data = text.data() != nullptr ? text.data() : "";
    sqlite3_bind_text64(statement, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    const int bytes = sqlite3_column_bytes(statement, column);
    return text != nullptr ? std::string(text, static_cast<std::size_t>(bytes)) : std::string();
}

int StepOnce(sqlite3* db, const char* sql, std::int64_t* intResult, std::string* textResult) {
    sqlite3_stmt* raw = nullptr;
    int code = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    StatementPtr statement(raw);
    if (code != SQLITE_OK) {
        return code;
    }
    code = sqlite3_step(statement.get());
    if (code != SQLITE_ROW) {
        return code == SQLITE_DONE ? SQLITE_OK : code;
    }
    if (intResult != nullptr) {
        *intResult = sqlite3_column_int64(statement.get(), 0);
    }
    if (textResult != nullptr) {
        *textResult = ColumnText(statement.get(), 0);
    }
    return SQLITE_OK;
}

Connection CheckIntact(sqlite3* db) {
    std::string verdict;
    if (const int code = StepOnce(db, "PRAGMA quick_check", nullptr, &verdict); code != SQLITE_OK) {
        return FailedWith(db, code);
    }
    if (verdict != "ok") {
        std::replace(verdict.begin(), verdict.end(), '\n', ' ');  // the log line stays one line
        return Failed(Outcome::kNotOurs, "damaged: " + verdict);
    }
    return Connection{Outcome::kReady, nullptr, {}};
}

// A new or empty file gets our schema; a file with our mark must have our schema version.
Connection CheckOrCreateSchema(sqlite3* db) {
    std::int64_t applicationId = 0;
    std::int64_t version = 0;
    std::int64_t objects = 0;
    for (auto [sql, result] : {std::pair{"PRAGMA application_id", &applicationId},
                               std::pair{"PRAGMA user_version", &version},
                               std::pair{"SELECT count(*) FROM sqlite_schema", &objects}}) {
        if (const int code = StepOnce(db, sql, result, nullptr); code != SQLITE_OK) {
            return FailedWith(db, code);
        }
    }
    if (applicationId == 0 && objects == 0) {
        const std::string create = fmt::format(kCreateSchema, kApplicationId, kSchemaVersion);
        if (const int code = sqlite3_exec(db, create.c_str(), nullptr, nullptr, nullptr);
            code != SQLITE_OK) {
            Connection failure = FailedWith(db, code);
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            return failure;
        }
        return Connection{Outcome::kReady, nullptr, {}};
    }
    if (applicationId != kApplicationId) {
        return Failed(Outcome::kNotOurs, "another program's database");
    }
    if (version != kSchemaVersion) {
        return Failed(Outcome::kNotOurs, fmt::format("unknown settings version {}", version));
    }
    return Connection{Outcome::kReady, nullptr, {}};
}

Connection PrepareAll(Store& store) {
    sqlite3* db = store.db.get();
    for (auto [sql, target] : {std::pair{kUpsert, &store.upsert}, std::pair{kDelete, &store.remove},
                               std::pair{kListAll, &store.listAll}}) {
        sqlite3_stmt* raw = nullptr;
        const int code = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        target->reset(raw);
        if (code != SQLITE_OK) {
            Connection failure = FailedWith(db, code);
            if (code == SQLITE_ERROR) {
                // Our mark and version but not our table: the schema was changed by hand.
                failure.outcome = Outcome::kNotOurs;
            }
            return failure;
        }
    }
    return Connection{Outcome::kReady, nullptr, {}};
}

DatabasePtr OpenDatabase(const std::string& target, int flags, int& code) {
    sqlite3* raw = nullptr;
    code = sqlite3_open_v2(target.c_str(), &raw, flags, nullptr);
    DatabasePtr db(raw);
    if (raw != nullptr) {
        sqlite3_extended_result_codes(raw, 1);
        sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    }
    return db;
}

// Checks an open database and makes it ready for use.
Connection Ready(DatabasePtr db) {
    sqlite3* raw = db.get();
    for (Connection (*check)(sqlite3*) : {&CheckIntact, &CheckOrCreateSchema}) {
        if (Connection result = check(raw); result.outcome != Outcome::kReady) {
            return result;
        }
    }
    // WAL with full sync: each commit is on disk before the call returns, and a reader never
    // waits for a writer. Where WAL is not offered the rollback journal stays, also synced.
    if (const int code = sqlite3_exec(raw, "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL",
                                      nullptr, nullptr, nullptr);
        code != SQLITE_OK) {
        return FailedWith(raw, code);
    }
    auto store = std::make_unique<Store>();
    store->db = std::move(db);
    if (Connection result = PrepareAll(*store); result.outcome != Outcome::kReady) {
        return result;
    }
    return Connection{Outcome::kReady, std::move(store), {}};
}

Connection Connect(const std::string& target) {
    int code = SQLITE_OK;
    DatabasePtr db = OpenDatabase(target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, code);
    if (code != SQLITE_OK) {
        return FailedWith(db.get(), code);
    }
    return Ready(std::move(db));
}

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
    fs::path result = file;
    result += suffix;
    return result;
}

bool AnyExists(const fs::path& base) {
    std::error_code ignored;
    if (fs::exists(base, ignored)) {
        return true;
    }
    for (const char* suffix : kCompanionSuffixes) {
        if (fs::exists(WithSuffix(base, suffix), ignored)) {
            return true;
        }
    }
    return false;
}

fs::path FreeAsidePath(const fs::path& file) {
    const std::string stamp =
        fmt::format("{:%Y%m%dT%H%M%SZ}", fmt::gmtime(std::chrono::system_clock::now()));
    const fs::path base = WithSuffix(file, ".broken-" + stamp);
    fs::path candidate = base;
    for (int n = 1; AnyExists(candidate); ++n) {
        candidate = WithSuffix(base, fmt::format("-{}", n));
    }
    return candidate;
}

// Moves the file and any companion SQLite left (say, a WAL it could not fold back) to a name not
// used before; false with `error` set when any of them stays, since a stale WAL would be
// replayed into the fresh store.
bool MoveAside(const fs::path& file, const fs::path& aside, std::string& error) {
    std::error_code code;
    fs::rename(file, aside, code);
    for (const char* suffix : kCompanionSuffixes) {
        const fs::path companion = WithSuffix(file, suffix);
        std::error_code missing;
        if (!code && fs::exists(companion, missing)) {
            fs::rename(companion, WithSuffix(aside, suffix), code);
        }
    }
    error = code.message();
    return !code;
}

// Opens a file that can only be read. A WAL store needs its side files, which a read-only
// folder cannot hold; with no WAL left to fold in, the file alone is the whole store.
DatabasePtr OpenReadOnly(const fs::path& file, std::string& reason) {
    std::error_code ignored;
    const bool walPending = fs::file_size(WithSuffix(file, "-wal"), ignored) > 0 && !ignored;
    const std::string uri = "file:" + file.string();
    for (const char* query : {"?mode=ro", "?immutable=1"}) {
        if (query[1] == 'i' && walPending) {
            break;
        }
        int code = SQLITE_OK;
        DatabasePtr db = OpenDatabase(uri + query, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, code);
        std::string verdict;
        if (code == SQLITE_OK) {
            code = StepOnce(db.get(), "PRAGMA quick_check", nullptr, &verdict);
        }
        if (code == SQLITE_OK && verdict == "ok") {
            return db;
        }
        reason = code != SQLITE_OK ? sqlite3_errstr(code) : "damaged: " + verdict;
    }
    return nullptr;
}

// The settings of a file that can only be read, copied into memory so play goes on from them.
std::unique_ptr<Store> CopyOfReadOnly(const fs::path& file, std::string& reason) {
    DatabasePtr source = OpenReadOnly(file, reason);
    if (source == nullptr) {
        return nullptr;
    }
    int code = SQLITE_OK;
    DatabasePtr copy = OpenDatabase(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, code);
    if (code != SQLITE_OK) {
        reason = sqlite3_errstr(code);
        return nullptr;
    }
    sqlite3_backup* backup = sqlite3_backup_init(copy.get(), "main", source.get(), "main");
    if (backup != nullptr) {
        sqlite3_backup_step(backup, -1);
    }
    if (backup == nullptr || sqlite3_backup_finish(backup) != SQLITE_OK) {
        reason = sqlite3_errmsg(copy.get());
        return nullptr;
    }
    Connection connection = Ready(std::move(copy));
    reason = connection.reason;
    return std::move(connection.store);
}  // Reads every setting of `store` into `values`; false, with `reason` set, when reading failed.
bool LoadValues(Store& store, Values& values, std::string& reason) {
    sqlite3_stmt* listAll = store.listAll.get();
    ResetOnExit reset(listAll);
    int code = SQLITE_ROW;
    while ((code = sqlite3_step(listAll)) == SQLITE_ROW) {
        switch (sqlite3_column_type(listAll, 1)) {
            case SQLITE_INTEGER:
                values.Slot(ColumnText(listAll, 0)) =
                    StoredValue{PrefsKind::kInt, sqlite3_column_int64(listAll, 1), {}};
                break;
            case SQLITE_TEXT:
                values.Slot(ColumnText(listAll, 0)) =
                    StoredValue{PrefsKind::kText, 0, ColumnText(listAll, 1)};
                break;
            default:
                break;
        }
    }
    if (code != SQLITE_DONE) {
        reason = sqlite3_errmsg(store.db.get());
        return false;
    }
    return true;
}

Opened FallBack(std::string line, PrefsFault fault, std::string reason) {
    Opened opened;
    opened.problem = std::move(line) + "; settings are kept in memory for this run";
    opened.fault = fault;
    opened.reason = std::move(reason);
    return opened;
}

Opened Writable(const fs::path& file, std::unique_ptr<Store> store) {
    Opened opened;
    std::string reason;
    if (!LoadValues(*store, opened.values, reason)) {
        return FallBack(fmt::format("Prefs: cannot read {} ({})", file.string(), reason),
                        PrefsFault::kUnreachable, reason);
    }
    opened.store = std::move(store);
    opened.backing = Backing::kFile;
    return opened;
}

Opened ReplaceBroken(const fs::path& file, const std::string& reason) {
    const fs::path aside = FreeAsidePath(file);
    std::string error;
    if (!MoveAside(file, aside, error)) {
        return FallBack(fmt::format("Prefs: {} is not a usable settings file ({}) and "
                                    "could not be moved aside to {} ({})",
                                    file.string(), reason, aside.string(), error),
                        PrefsFault::kUnreachable, error);
    }
    Log::Write(
        fmt::format("Prefs: {} is not a usable settings file ({}); moved it to {} and "
                    "started a fresh store",
                    file.string(), reason, aside.string()));
    Connection fresh = Connect(file.string());
    if (fresh.outcome != Outcome::kReady) {
        return FallBack(
            fmt::format("Prefs: cannot make a fresh store at {} ({})", file.string(), fresh.reason),
            FaultOf(fresh.code, fresh.systemError), fresh.reason);
    }
    return Writable(file, std::move(fresh.store));
}

// Falls back to the stored settings read-only when the file is there but cannot be written.
Opened OpenUnwritable(const fs::path& file, PrefsFault fault, const std::string& why) {
    std::error_code ignored;
    if (!fs::is_regular_file(file, ignored)) {
        return FallBack(fmt::format("Prefs: cannot open {} ({})", file.string(), why), fault, why);
    }
    std::string reason;
    std::unique_ptr<Store> copy = CopyOfReadOnly(file, reason);
    Opened opened;
    if (copy == nullptr || !LoadValues(*copy, opened.values, reason)) {
        return FallBack(fmt::format("Prefs: cannot open {} ({}; reading it failed too: {})",
                                    file.string(), why, reason),
                        fault, why);
    }
    opened.backing = Backing::kReadOnly;
    // It could be read, so what kept it from opening for writes is what stops them.
    opened.fault = fault == PrefsFault::kUnreachable ? PrefsFault::kReadOnly : fault;
    opened.reason = why;
    opened.problem =
        opened.fault == PrefsFault::kReadOnly
            ? fmt::format(
                  "Prefs: {} can only be read ({}); its settings are used, but changes "
                  "last only for this run",
                  file.string(), why)
            : fmt::format(
                  "Prefs: {} cannot be written ({}); its settings are used, and changes "
                  "are kept in memory until it takes writes",
                  file.string(), why);
    return opened;
}

Opened OpenFile(const fs::path& file) {
    Connection connection = Connect(file.string());
    switch (connection.outcome) {
        case Outcome::kReady:
            if (sqlite3_db_readonly(connection.store->db.get(), "main") == 1) {
                return OpenUnwritable(file, PrefsFault::kReadOnly, "the file is read-only");
            }
            return Writable(file, std::move(connection.store));
        case Outcome::kNotOurs:
            return ReplaceBroken(file, connection.reason);
        case Outcome::kUnreachable:
            break;
    }
    return OpenUnwritable(file, FaultOf(connection.code, connection.systemError),
                          connection.reason);
}

// Uses of the stand-in usually mean the store was never opened; the first one says so.
void NoteStandInUse() {
    State& state = TheState();
    if (state.backing == Backing::kStandIn && !state.standInNoted) {
        state.standInNoted = true;
        Log::Write("Prefs: used with no store open; keeping settings in memory until one is");
    }
}

const StoredValue* Lookup(std::string_view key) {
    NoteStandInUse();
    return TheState().values.Find(key);
}

// Writes `key` as memory holds it now, its value or its absence, and runs the platform's
// flush; false, with `fault` and `reason` set, when it did not last.
bool WriteThrough(State& state, const std::string_view key, PrefsFault& fault,
                  std::string& reason) {
    Store& store = *state.store;
    const StoredValue* value = state.values.Find(key);
    sqlite3_stmt* statement = value != nullptr ? store.upsert.get() : store.remove.get();
    ResetOnExit reset(statement);
    BindText(statement, 1, key);
    if (value != nullptr && value->kind == PrefsKind::kInt) {
        sqlite3_bind_int64(statement, 2, value->number);
    } else if (value != nullptr) {
        BindText(statement, 2, value->text);
    }
    if (const int code = sqlite3_step(statement); code != SQLITE_DONE) {
        fault = FaultOf(code, sqlite3_system_errno(store.db.get()));
        reason = sqlite3_errmsg(store.db.get());
        return false;
    }
    if (state.flush && !state.flush(reason)) {
        fault = PrefsFault::kWriteError;
        return false;
    }
    return true;
}

// A store that refuses writes would otherwise log every one of them, once a frame at worst.
void MarkUnsaved(State& state, std::string_view key, PrefsFault fault, const std::string& reason) {
    if (state.unsaved.find(key) == state.unsaved.end()) {
        state.unsaved.emplace(key);
    }
    state.fault = fault;
    state.reason = fmt::format("could not store \"{}\" ({})", key, reason);
    state.anyWriteFailed = true;
    if (state.failureLogged || state.backing != Backing::kFile) {
        return;  // a store that takes no writes said so when it opened
    }
    state.failureLogged = true;
    Log::Write(
        fmt::format("Prefs: {}; kept for this run and written again once the store "
                    "takes writes",
                    state.reason));
}

// Writes what earlier writes could not; false at the first that still fails.
bool WriteUnsaved(State& state) {
    const std::size_t count = state.unsaved.size();
    while (!state.unsaved.empty()) {
        const std::string& key = *state.unsaved.begin();
        PrefsFault fault = PrefsFault::kNone;
        std::string reason;
        if (!WriteThrough(state, key, fault, reason)) {
            MarkUnsaved(state, key, fault, reason);
            return false;
        }
        state.unsaved.erase(state.unsaved.begin());
    }
    if (count > 0) {
        Log::Write(fmt::format("Prefs: saved {} setting{} that could not be saved before", count,
                               count == 1 ? "" : "s"));
    }
    state.fault = PrefsFault::kNone;
    state.reason.clear();
    state.failureLogged = false;
    return true;
}

// Takes the change of `key` (already made in memory) to the file.
bool Persist(std::string_view key) {
    State& state = TheState();
    switch (state.backing) {
        case Backing::kStandIn:
        case Backing::kMemory:
            return true;
        case Backing::kReadOnly:
        case Backing::kFallback:
            MarkUnsaved(state, key, state.openFault, state.openReason);
            return false;
        case Backing::kFile:
            break;
    }
    PrefsFault fault = PrefsFault::kNone;
    std::string reason;
    if (!WriteThrough(state, key, fault, reason)) {
        MarkUnsaved(state, key, fault, reason);
        return false;
    }
    if (const auto pending = state.unsaved.find(key); pending != state.unsaved.end()) {
        state.unsaved.erase(pending);
    }
    WriteUnsaved(state);
    return true;
}

StoredValue& Slot(std::string_view key) {
    NoteStandInUse();
    return TheState().values.Slot(key);
}

PrefsEntry EntryOf(const std::string& key, const StoredValue& value) {
    return value.kind == PrefsKind::kInt
               ? PrefsEntry{key, PrefsKind::kInt, std::to_string(value.number)}
               : PrefsEntry{key, PrefsKind::kText, value.text};
}

// Opens the file again for a store that could not take writes, keeping this run's changes
// over what the file holds.
void Reopen(State& state) {
    Opened opened = OpenFile(state.file);
    if (opened.backing != Backing::kFile) {
        return;
    }
    for (const std::string& key : state.unsaved) {
        if (const StoredValue* mine = state.values.Find(key)) {
            opened.values.Slot(key) = *mine;
        } else {
            opened.values.Erase(key);
        }
    }
    state.values = std::move(opened.values);
    state.store = std::move(opened.store);
    state.backing = Backing::kFile;
    state.readTheFile = true;
    state.openProblem.clear();
    state.openFault = PrefsFault::kNone;
    state.openReason.clear();
    Log::Write(fmt::format("Prefs: {} takes writes again", state.file.string()));
}

}  // namespace

void Prefs::Open(const std::filesystem::path& file) {
    Close();
    Opened opened = OpenFile(file);
    if (!opened.problem.empty()) {
        Log::Write(opened.problem);
    }
    State& state = TheState();
    state.file = file;
    state.store = std::move(opened.store);
    state.backing = opened.backing;
    state.readTheFile = opened.backing == Backing::kFile || opened.backing == Backing::kReadOnly;
    state.values = std::move(opened.values);
    // Said without the log's prefix, for callers to put in words of their own.
    constexpr std::string_view kPrefix = "Prefs: ";
    state.openProblem = opened.problem.starts_with(kPrefix) ? opened.problem.substr(kPrefix.size())
                                                            : std::move(opened.problem);
    state.openFault = opened.fault;
    state.openReason = std::move(opened.reason);
}

void Prefs::OpenInMemory() {
    Close();
    TheState().backing = Backing::kMemory;
}

void Prefs::Close() {
    State& state = TheState();
    FlushStep flush = std::move(state.flush);
    state = State{};
    state.flush = std::move(flush);
}

bool Prefs::IsOpen() {
    return TheState().backing != Backing::kStandIn;
}

bool Prefs::KeepsChanges() {
    const State& state = TheState();
    return state.backing == Backing::kFile || state.backing == Backing::kMemory;
}

bool Prefs::ReadTheFile() {
    return TheState().readTheFile;
}

const std::string& Prefs::OpenProblem() {
    return TheState().openProblem;
}

std::int32_t Prefs::GetInt(std::string_view key, std::int32_t defaultValue) {
    const StoredValue* value = Lookup(key);
    if (value == nullptr || value->kind != PrefsKind::kInt ||
        value->number < std::numeric_limits<std::int32_t>::min() ||
        value->number > std::numeric_limits<std::int32_t>::max()) {
        return defaultValue;
    }
    return static_cast<std::int32_t>(value->number);
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    std::string result;
    GetString(key, defaultValue, result);
    return result;
}

void Prefs::GetString(std::string_view key, std::string_view defaultValue, std::string& into) {
    const StoredValue* value = Lookup(key);
    if (value != nullptr && value->kind == PrefsKind::kText) {
        into.assign(value->text);
    } else {
        into.assign(defaultValue);
    }
}

bool Prefs::SetInt(std::string_view key, std::int32_t value) {
    StoredValue& slot = Slot(key);
    slot.kind = PrefsKind::kInt;
    slot.number = value;
    slot.text.clear();
    return Persist(key);
}

bool Prefs::SetString(std::string_view key, std::string_view value) {
    StoredValue& slot = Slot(key);
    slot.kind = PrefsKind::kText;
    slot.number = 0;
    slot.text.assign(value);
    return Persist(key);
}

bool Prefs::HasKey(std::string_view key) {
    return Lookup(key) != nullptr;
}

bool Prefs::DeleteKey(std::string_view key) {
    NoteStandInUse();
    TheState().values.Erase(key);
    return Persist(key);
}

std::optional<PrefsEntry> Prefs::Find(std::string_view key) {
    const StoredValue* value = Lookup(key);
    if (value == nullptr) {
        return std::nullopt;
    }
    return EntryOf(std::string(key), *value);
}

std::vector<PrefsEntry> Prefs::List() {
    NoteStandInUse();
    std::vector<PrefsEntry> entries;
    for (const Setting& setting : TheState().values.settings) {
        entries.push_back(EntryOf(setting.key, setting.value));
    }
    return entries;
}

bool Prefs::SaveUnsaved() {
    State& state = TheState();
    if (state.unsaved.empty()) {
        return true;
    }
    if (state.backing == Backing::kReadOnly || state.backing == Backing::kFallback) {
        Reopen(state);
    }
    return state.backing == Backing::kFile && WriteUnsaved(state);
}

std::size_t Prefs::UnsavedCount() {
    return TheState().unsaved.size();
}

PrefsFault Prefs::UnsavedFault() {
    const State& state = TheState();
    return state.unsaved.empty() ? PrefsFault::kNone : state.fault;
}

const std::string& Prefs::UnsavedReason() {
    return TheState().reason;
}

bool Prefs::AnyWriteFailed() {
    return TheState().anyWriteFailed;
}

void Prefs::SetFlushStep(FlushStep step) {
    TheState().flush = std::move(step);
}

const char* DescribePrefsFault(PrefsFault fault) {
    switch (fault) {
        case PrefsFault::kNone:
            return "the storage is fine";
        case PrefsFault::kFull:
            return "the storage is full";
        case PrefsFault::kReadOnly:
            return "the storage is read-only";
        case PrefsFault::kUnreachable:
            return "the storage cannot be opened";
        case PrefsFault::kWriteError:
            break;
    }
    return "the storage failed to write";
}

}  // namespace quiver::engine
