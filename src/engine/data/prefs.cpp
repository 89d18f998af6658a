#include "engine/data/prefs.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <memory>
#include <system_error>

#include <fmt/chrono.h>
#include <fmt/format.h>
#include <sqlite3.h>

#include "engine/core/log.h"

namespace quiver::engine {
namespace {

namespace fs = std::filesystem;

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
constexpr const char* kSelect = "SELECT key, value FROM settings WHERE key = ?1";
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
    StatementPtr select;
    StatementPtr upsert;
    StatementPtr remove;
    StatementPtr listAll;
};

struct Connection {
    Outcome outcome = Outcome::kUnreachable;
    std::unique_ptr<Store> store;
    std::string reason;
};

// Where the open store's writes go.
enum class Backing {
    kStandIn,   // no store was opened: an empty one in memory
    kMemory,    // a store in memory was asked for
    kFile,      // the settings file
    kFallback,  // the file could not be had (or only read): memory, so writes report failure
};

struct State {
    std::unique_ptr<Store> store;
    Backing backing = Backing::kStandIn;
    bool writeFailureLogged = false;
};

// Told after every write that reached the settings file; lives across opens.
Prefs::WriteObserver writeObserver = nullptr;

State& TheState() {
    static State state;
    return state;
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
    return Connection{outcome, nullptr, std::move(reason)};
}

Connection FailedWith(sqlite3* db, int code) {
    return Failed(OutcomeOf(code), db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code));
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
    for (auto [sql, target] :
         {std::pair{kSelect, &store.select}, std::pair{kUpsert, &store.upsert},
          std::pair{kDelete, &store.remove}, std::pair{kListAll, &store.listAll}}) {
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

std::unique_ptr<Store> ConnectInMemory() {
    Connection connection = Connect(":memory:");
    if (connection.outcome != Outcome::kReady) {
        Log::Write(fmt::format("Prefs: cannot make an in-memory store ({}); settings are not kept",
                               connection.reason));
    }
    return std::move(connection.store);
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

std::unique_ptr<Store> FallBackToMemory(std::string line) {
    Log::Write(line + "; settings are kept in memory for this run");
    return ConnectInMemory();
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
}

std::unique_ptr<Store> ReplaceBroken(const fs::path& file, const std::string& reason,
                                     Backing& backing) {
    const fs::path aside = FreeAsidePath(file);
    std::string error;
    if (!MoveAside(file, aside, error)) {
        return FallBackToMemory(
            fmt::format("Prefs: {} is not a usable settings file ({}) and "
                        "could not be moved aside to {} ({})",
                        file.string(), reason, aside.string(), error));
    }
    Log::Write(
        fmt::format("Prefs: {} is not a usable settings file ({}); moved it to {} and "
                    "started a fresh store",
                    file.string(), reason, aside.string()));
    Connection fresh = Connect(file.string());
    if (fresh.outcome != Outcome::kReady) {
        return FallBackToMemory(fmt::format("Prefs: cannot make a fresh store at {} ({})",
                                            file.string(), fresh.reason));
    }
    backing = Backing::kFile;
    return std::move(fresh.store);
}

// Falls back to the stored settings read-only when the file is there but cannot be written.
std::unique_ptr<Store> OpenUnwritable(const fs::path& file, const std::string& why) {
    std::error_code ignored;
    if (!fs::is_regular_file(file, ignored)) {
        return FallBackToMemory(fmt::format("Prefs: cannot open {} ({})", file.string(), why));
    }
    std::string reason;
    if (std::unique_ptr<Store> copy = CopyOfReadOnly(file, reason)) {
        Log::Write(fmt::format(
            "Prefs: {} can only be read ({}); its settings are used, but changes last only "
            "for this run",
            file.string(), why));
        return copy;
    }
    return FallBackToMemory(fmt::format("Prefs: cannot open {} ({}; reading it failed too: {})",
                                        file.string(), why, reason));
}

std::unique_ptr<Store> OpenFile(const fs::path& file, Backing& backing) {
    Connection connection = Connect(file.string());
    backing = Backing::kFallback;
    switch (connection.outcome) {
        case Outcome::kReady:
            if (sqlite3_db_readonly(connection.store->db.get(), "main") == 1) {
                return OpenUnwritable(file, "the file is read-only");
            }
            backing = Backing::kFile;
            return std::move(connection.store);
        case Outcome::kNotOurs:
            return ReplaceBroken(file, connection.reason, backing);
        case Outcome::kUnreachable:
            break;
    }
    return OpenUnwritable(file, connection.reason);
}

Store* Current() {
    State& state = TheState();
    if (state.store == nullptr && state.backing == Backing::kStandIn) {
        Log::Write("Prefs: used with no store open; keeping settings in memory until one is");
        state.store = ConnectInMemory();
    }
    return state.store.get();
}

void LogFailure(std::string_view action, std::string_view key, Store& store) {
    Log::Write(fmt::format("Prefs: could not {} \"{}\" ({})", action, key,
                           sqlite3_errmsg(store.db.get())));
}

// A store that refuses writes would otherwise log every one of them, once a frame at worst.
void LogWriteFailure(std::string_view action, std::string_view key, Store& store) {
    State& state = TheState();
    if (state.writeFailureLogged) {
        return;
    }
    state.writeFailureLogged = true;
    Log::Write(fmt::format("Prefs: could not {} \"{}\" ({}); changes are not kept from now on",
                           action, key, sqlite3_errmsg(store.db.get())));
}

// Runs the lookup of `key`; `onRow` sees the row when there is one.
template <typename OnRow>
void Lookup(std::string_view key, OnRow onRow) {
    Store* store = Current();
    if (store == nullptr) {
        return;
    }
    sqlite3_stmt* select = store->select.get();
    ResetOnExit reset(select);
    BindText(select, 1, key);
    const int code = sqlite3_step(select);
    if (code == SQLITE_ROW) {
        onRow(select);
    } else if (code != SQLITE_DONE) {
        LogFailure("read", key, *store);
    }
}

template <typename Bind>
bool Write(std::string_view action, std::string_view key, StatementPtr Store::*which, Bind bind) {
    Store* store = Current();
    if (store == nullptr) {
        return false;
    }
    sqlite3_stmt* statement = (store->*which).get();
    ResetOnExit reset(statement);
    BindText(statement, 1, key);
    bind(statement);
    if (sqlite3_step(statement) != SQLITE_DONE) {
        LogWriteFailure(action, key, *store);
        return false;
    }
    const Backing backing = TheState().backing;
    if (backing == Backing::kFile && writeObserver != nullptr) {
        writeObserver();
    }
    // Kept for this run only: the opening already said so in the log.
    return backing != Backing::kFallback;
}

std::optional<PrefsEntry> EntryOfRow(sqlite3_stmt* row) {
    switch (sqlite3_column_type(row, 1)) {
        case SQLITE_INTEGER:
            return PrefsEntry{ColumnText(row, 0), PrefsKind::kInt,
                              std::to_string(sqlite3_column_int64(row, 1))};
        case SQLITE_TEXT:
            return PrefsEntry{ColumnText(row, 0), PrefsKind::kText, ColumnText(row, 1)};
        default:
            return std::nullopt;
    }
}

}  // namespace

void Prefs::SetWriteObserver(WriteObserver observer) {
    writeObserver = observer;
}

void Prefs::Open(const std::filesystem::path& file) {
    Close();
    State& state = TheState();
    state.store = OpenFile(file, state.backing);
}

void Prefs::OpenInMemory() {
    Close();
    State& state = TheState();
    state.store = ConnectInMemory();
    state.backing = Backing::kMemory;
}

void Prefs::Close() {
    State& state = TheState();
    state.store.reset();
    state.backing = Backing::kStandIn;
    state.writeFailureLogged = false;
}

bool Prefs::IsOpen() {
    return TheState().backing != Backing::kStandIn;
}

bool Prefs::KeepsChanges() {
    const State& state = TheState();
    return state.backing == Backing::kFile || state.backing == Backing::kMemory;
}

std::int32_t Prefs::GetInt(std::string_view key, std::int32_t defaultValue) {
    std::int32_t result = defaultValue;
    Lookup(key, [&result](sqlite3_stmt* row) {
        if (sqlite3_column_type(row, 1) != SQLITE_INTEGER) {
            return;
        }
        const std::int64_t stored = sqlite3_column_int64(row, 1);
        if (stored >= std::numeric_limits<std::int32_t>::min() &&
            stored <= std::numeric_limits<std::int32_t>::max()) {
            result = static_cast<std::int32_t>(stored);
        }
    });
    return result;
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    std::string result;
    GetString(key, defaultValue, result);
    return result;
}

void Prefs::GetString(std::string_view key, std::string_view defaultValue, std::string& into) {
    into.assign(defaultValue);
    Lookup(key, [&into](sqlite3_stmt* row) {
        if (sqlite3_column_type(row, 1) == SQLITE_TEXT) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 1));
            into.assign(text != nullptr ? text : "",
                        static_cast<std::size_t>(sqlite3_column_bytes(row, 1)));
        }
    });
}

bool Prefs::SetInt(std::string_view key, std::int32_t value) {
    return Write("store", key, &Store::upsert,
                 [value](sqlite3_stmt* statement) { sqlite3_bind_int(statement, 2, value); });
}

bool Prefs::SetString(std::string_view key, std::string_view value) {
    return Write("store", key, &Store::upsert,
                 [value](sqlite3_stmt* statement) { BindText(statement, 2, value); });
}

bool Prefs::HasKey(std::string_view key) {
    bool found = false;
    Lookup(key, [&found](sqlite3_stmt*) { found = true; });
    return found;
}

bool Prefs::DeleteKey(std::string_view key) {
    return Write("delete", key, &Store::remove, [](sqlite3_stmt*) {});
}

std::optional<PrefsEntry> Prefs::Find(std::string_view key) {
    std::optional<PrefsEntry> entry;
    Lookup(key, [&entry](sqlite3_stmt* row) { entry = EntryOfRow(row); });
    return entry;
}

std::vector<PrefsEntry> Prefs::List() {
    std::vector<PrefsEntry> entries;
    Store* store = Current();
    if (store == nullptr) {
        return entries;
    }
    sqlite3_stmt* listAll = store->listAll.get();
    ResetOnExit reset(listAll);
    int code = SQLITE_ROW;
    while ((code = sqlite3_step(listAll)) == SQLITE_ROW) {
        if (std::optional<PrefsEntry> entry = EntryOfRow(listAll)) {
            entries.push_back(std::move(*entry));
        }
    }
    if (code != SQLITE_DONE) {
        LogFailure("list", "*", *store);
    }
    return entries;
}

}  // namespace quiver::engine
