#include "platform/device/prefs.h"

#include <fcntl.h>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <utility>

#include <sys/statvfs.h>

#include "platform/base/log.h"
#include "platform/base/printable.h"

namespace leap {

namespace fs = std::filesystem;

namespace {

void report(Log* log, const std::string& text) {
  if (log) {
    log->error(text);
  } else {
    std::fprintf(stderr, "error: %s\n", text.c_str());
  }
}

std::string sqlError(sqlite3* db, int rc) {
  const char* msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  return msg ? msg : sqlite3_errstr(rc);
}

// SQLite says "disk I/O error" for a full disk when its journal cannot grow; the folder's free space tells the
// real cause.
std::string withCause(const std::string& folder, int rc, std::string msg) {
  const int primary = rc & 0xff;
  if (primary == SQLITE_FULL || primary == SQLITE_IOERR) {
    struct statvfs fs {};
    if (::statvfs(folder.c_str(), &fs) == 0 && fs.f_bavail == 0) return "no space left on the disk (" + msg + ")";
    if (primary == SQLITE_FULL) return "no space left on the disk";
  }
  return msg;
}

bool isDamage(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

enum class Outcome { Ok, Damaged, Failed };

// Runs a statement without results (or whose results we ignore).
int exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// Runs a pragma that answers with one text row.
int pragmaText(sqlite3* db, const char* sql, std::string* answer) {
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(st);
  if (rc == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(st, 0);
    *answer = text ? reinterpret_cast<const char*>(text) : "";
    rc = SQLITE_OK;
  } else if (rc == SQLITE_DONE) {
    answer->clear();
    rc = SQLITE_OK;
  }
  sqlite3_finalize(st);
  return rc;
}

std::string asideName(const std::string& path) {
  std::string base = path + ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
  std::string name = base;
  std::error_code ec;
  for (int n = 2; fs::exists(name, ec); ++n) name = base + "-" + std::to_string(n);
  return name;
}

// Integrity reports run over many lines; one log line carries the start of it.
std::string oneLine(std::string text) {
  for (char& c : text) {
    if (c == '\n') c = ' ';
  }
  if (text.size() > 300) text = text.substr(0, 300) + "...";
  return text;
}

std::string floatText(float v) {
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, res.ptr);
}

}  // namespace

Prefs::Prefs(sqlite3* db, std::string path, Log* log) : db_(db), path_(std::move(path)), log_(log) {}

Prefs::~Prefs() {
  if (batchDepth_ > 0) {
    batchDepth_ = 0;
    commitBatch();
  }
  if (unsaved_) {
    // The last chance: here waiting for another process's lock a little is better than losing progress.
    sqlite3_busy_timeout(db_, 2000);
    if (!rewriteAll(/*quiet=*/true)) {
      const std::string text = "preference store " + path_ + ": the last changes could not be saved and are lost (" +
                               lastError() + ")";
      report(log_, text);  // an error line always reaches the terminal too
    }
  }
  sqlite3_finalize(upsert_);
  sqlite3_finalize(remove_);
  // Closing the last connection checkpoints the journal into the database file.
  sqlite3_close_v2(db_);
  if (lockFd_ >= 0) ::close(lockFd_);
}

std::unique_ptr<Prefs> Prefs::open(const std::string& folder, Log* log, std::string* error) {
  auto fail = [&](const std::string& text) -> std::unique_ptr<Prefs> {
    // A caller that takes the error tells the player itself; the log keeps a quiet copy.
    if (error) {
      *error = text;
      if (log) log->line("error: " + text);
    } else {
      report(log, text);
    }
    return nullptr;
  };

  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) return fail("cannot create preference folder " + folder + ": " + ec.message());
  if (!fs::is_directory(folder, ec)) return fail("preference folder " + folder + " is not a folder");
  if (::access(folder.c_str(), W_OK) != 0) {
    return fail("preference folder " + folder + " is not writable: " + std::strerror(errno));
  }
  const std::string path = (fs::path(folder) / kFileName).string();

  // One game per save folder: two copies would each overwrite the other's progress with their own. The lock
  // goes with the process, so a crashed copy never blocks the next start.
  const std::string lockPath = (fs::path(folder) / kLockFileName).string();
  int lockFd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (lockFd < 0) return fail("cannot create " + lockPath + ": " + std::strerror(errno));
  if (::flock(lockFd, LOCK_EX | LOCK_NB) != 0) {
    const int why = errno;
    ::close(lockFd);
    if (why == EWOULDBLOCK)
      return fail("another copy of the game is using the save folder " + folder +
                  "; close it first (nothing was changed)");
    return fail("cannot lock " + lockPath + ": " + std::strerror(why));
  }
  struct LockGuard {
    int fd;
    ~LockGuard() {
      if (fd >= 0) ::close(fd);
    }
  } lock{lockFd};

  // One attempt at opening the file as a store; tells damage (move it aside) from other trouble.
  auto attempt = [&](std::unique_ptr<Prefs>* out, std::string* problem) -> Outcome {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
      *problem = sqlError(db, rc);
      sqlite3_close_v2(db);
      return Outcome::Failed;
    }
    std::unique_ptr<Prefs> store(new Prefs(db, path, log));
    sqlite3_extended_result_codes(db, 1);
    // Another copy of the game may hold a lock for a moment; a busy store is not a damaged one.
    sqlite3_busy_timeout(db, 2000);

    // Read-only checks first: a file that turns out not to be ours must be left byte for byte.
    std::string answer;
    rc = pragmaText(db, "PRAGMA quick_check", &answer);
    if (rc == SQLITE_OK && answer != "ok") {
      *problem = "integrity check failed: " + oneLine(answer);
      return Outcome::Damaged;
    }
    if (rc == SQLITE_OK) {
      rc = pragmaText(db,
                      "SELECT CASE WHEN EXISTS (SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'prefs') "
                      "THEN 'ours' WHEN EXISTS (SELECT 1 FROM sqlite_schema) THEN 'foreign' ELSE 'empty' END",
                      &answer);
    }
    if (rc != SQLITE_OK) {
      *problem = withCause(folder, rc, sqlError(db, rc));
      return isDamage(rc) ? Outcome::Damaged : Outcome::Failed;
    }
    if (answer == "foreign") {
      *problem = "not a preference store: it holds other tables";
      return Outcome::Damaged;
    }
    if (answer == "ours") {
      // Our table keys its rows by `key`; one laid out otherwise cannot take our writes.
      std::string keyed;
      rc = pragmaText(db, "SELECT count(*) FROM pragma_table_info('prefs') WHERE name = 'key' AND pk = 1", &keyed);
      if (rc == SQLITE_OK && keyed != "1") {
        *problem = "its table is not laid out as a preference store (no key column as primary key)";
        return Outcome::Damaged;
      }
      rc = store->load(problem);
      // A plain SQL error here means the table is not laid out as ours.
      if (rc != SQLITE_DONE) return isDamage(rc) || (rc & 0xff) == SQLITE_ERROR ? Outcome::Damaged : Outcome::Failed;
    }

    rc = pragmaText(db, "PRAGMA journal_mode=WAL", &answer);
    if (rc == SQLITE_OK && answer != "wal") {
      *problem = "cannot switch to write-ahead journal (mode is \"" + answer + "\")";
      return Outcome::Failed;
    }
    if (rc == SQLITE_OK) rc = exec(db, "PRAGMA synchronous=NORMAL");
    if (rc == SQLITE_OK) {
      rc = exec(db, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL)");
    }
    if (rc != SQLITE_OK || !store->prepare()) {
      *problem = withCause(folder, sqlite3_extended_errcode(db), sqlError(db, sqlite3_errcode(db)));
      return Outcome::Failed;
    }
    // At run time a locked store must not stall the game at all: a write that meets a lock stays in memory and
    // is retried (retryPending), so SQLite is not asked to wait.
    sqlite3_busy_timeout(db, 0);
    *out = std::move(store);
    return Outcome::Ok;
  };

  std::unique_ptr<Prefs> store;
  std::string problem;
  Outcome outcome = attempt(&store, &problem);
  if (outcome == Outcome::Ok) {
    store->lockFd_ = std::exchange(lock.fd, -1);
    return store;
  }
  if (outcome == Outcome::Failed) return fail("cannot open preference store " + path + ": " + problem);

  // Damaged: keep the file (and its journal) for whoever wants to look at it, start afresh.
  const std::string aside = asideName(path);
  fs::rename(path, aside, ec);
  if (ec) return fail("preference store " + path + " is damaged (" + problem + ") and cannot be moved aside: " +
                      ec.message());
  for (const char* suffix : {"-wal", "-shm"}) {
    if (!fs::exists(path + suffix, ec)) continue;
    fs::rename(path + suffix, aside + suffix, ec);
    if (ec) return fail("cannot move " + path + suffix + " aside: " + ec.message());
  }
  report(log, "preference store " + path + " is damaged (" + problem + "); kept it as " + aside +
                  " and started a fresh store");
  outcome = attempt(&store, &problem);
  if (outcome != Outcome::Ok) return fail("cannot create preference store " + path + ": " + problem);
  store->lockFd_ = std::exchange(lock.fd, -1);
  return store;
}

std::string Prefs::defaultFolder() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // Relative values are to be ignored, as the XDG base directory rules say.
  if (xdg && xdg[0] == '/') return (fs::path(xdg) / "leapling").string();
  const char* home = std::getenv("HOME");
  if (!home || !home[0]) {
    const passwd* pw = getpwuid(getuid());
    home = pw ? pw->pw_dir : nullptr;
  }
  if (!home || !home[0]) home = ".";
  return (fs::path(home) / ".local" / "share" / "leapling").string();
}

bool Prefs::prepare() {
  const char* upsert =
      "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";
  return sqlite3_prepare_v2(db_, upsert, -1, &upsert_, nullptr) == SQLITE_OK &&
         sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &remove_, nullptr) == SQLITE_OK;
}

int Prefs::load(std::string* problem) {
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(db_, "SELECT key, value FROM prefs", -1, &st, nullptr);
  while (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW) {
    const char* k = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    std::string key(k ? k : "", static_cast<std::size_t>(sqlite3_column_bytes(st, 0)));
    switch (sqlite3_column_type(st, 1)) {
      case SQLITE_INTEGER: {
        sqlite3_int64 v = sqlite3_column_int64(st, 1);
        cache_[key] = static_cast<int>(std::clamp<sqlite3_int64>(v, INT_MIN, INT_MAX));
        break;
      }
      case SQLITE_FLOAT:
        cache_[key] = static_cast<float>(sqlite3_column_double(st, 1));
        break;
      case SQLITE_TEXT: {
        const char* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
        cache_[key] = std::string(t ? t : "", static_cast<std::size_t>(sqlite3_column_bytes(st, 1)));
        break;
      }
      default:
        report(log_, "preference store " + path_ + ": key \"" + printable(key) + "\" holds no int, float or text; ignored");
        break;
    }
    rc = SQLITE_OK;
  }
  if (rc != SQLITE_DONE) {
    *problem = "cannot read its values: " + sqlError(db_, rc);
    cache_.clear();
  }
  sqlite3_finalize(st);
  return rc;
}

int Prefs::getInt(const std::string& key, int def) const {
  auto it = cache_.find(key);
  if (it == cache_.end()) return def;
  const int* v = std::get_if<int>(&it->second);
  return v ? *v : def;
}

float Prefs::getFloat(const std::string& key, float def) const {
  auto it = cache_.find(key);
  if (it == cache_.end()) return def;
  const float* v = std::get_if<float>(&it->second);
  return v ? *v : def;
}

std::string Prefs::getString(const std::string& key, const std::string& def) const {
  auto it = cache_.find(key);
  if (it == cache_.end()) return def;
  const std::string* v = std::get_if<std::string>(&it->second);
  return v ? *v : def;
}

bool Prefs::hasKey(const std::string& key) const { return cache_.count(key) != 0; }

void Prefs::setInt(const std::string& key, int value) { set(key, value); }
void Prefs::setFloat(const std::string& key, float value) {
  // SQLite stores NaN as NULL, which the table refuses; it would block every later save.
  if (std::isnan(value)) {
    report(log_, "preference store " + path_ + ": refused NaN for \"" + key + "\"");
    return;
  }
  set(key, value);
}
void Prefs::setString(const std::string& key, const std::string& value) { set(key, value); }

void Prefs::set(const std::string& key, Value value) {
  auto it = cache_.find(key);
  if (it != cache_.end() && it->second == value && !unsaved_) return;
  cache_[key] = std::move(value);
  if (batchDepth_ > 0) {
    batchKeys_.push_back(key);
  } else if (unsaved_) {
    rewriteAll(/*quiet=*/true);
  } else if (!writeRow(key, cache_[key])) {
    writeFailed("cannot save \"" + key + "\"");
  }
}

void Prefs::deleteKey(const std::string& key) {
  if (cache_.erase(key) == 0 && !unsaved_) return;
  if (batchDepth_ > 0) {
    batchKeys_.push_back(key);
  } else if (unsaved_) {
    rewriteAll(/*quiet=*/true);
  } else if (!removeRow(key)) {
    writeFailed("cannot delete \"" + key + "\"");
  }
}

void Prefs::deleteAll() {
  cache_.clear();
  if (batchDepth_ > 0) {
    batchKeys_.clear();
    batchDeletedAll_ = true;
  } else if (unsaved_) {
    rewriteAll(/*quiet=*/true);
  } else if (exec(db_, "DELETE FROM prefs") != SQLITE_OK) {
    writeFailed("cannot delete all keys");
  }
}

bool Prefs::writeRow(const std::string& key, const Value& value) {
  sqlite3_reset(upsert_);
  sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  if (const int* i = std::get_if<int>(&value)) {
    sqlite3_bind_int(upsert_, 2, *i);
  } else if (const float* f = std::get_if<float>(&value)) {
    sqlite3_bind_double(upsert_, 2, static_cast<double>(*f));
  } else {
    const auto& s = std::get<std::string>(value);
    sqlite3_bind_text(upsert_, 2, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
  }
  int rc = sqlite3_step(upsert_);
  sqlite3_reset(upsert_);
  sqlite3_clear_bindings(upsert_);
  return rc == SQLITE_DONE;
}

bool Prefs::removeRow(const std::string& key) {
  sqlite3_reset(remove_);
  sqlite3_bind_text(remove_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  int rc = sqlite3_step(remove_);
  sqlite3_reset(remove_);
  sqlite3_clear_bindings(remove_);
  return rc == SQLITE_DONE;
}

// After a failed write the table no longer matches memory; one transaction puts it right. Quiet: the failure
// that made the table fall behind was reported already.
bool Prefs::rewriteAll(bool quiet) {
  bool ok = exec(db_, "BEGIN IMMEDIATE") == SQLITE_OK;
  if (ok) ok = exec(db_, "DELETE FROM prefs") == SQLITE_OK;
  for (auto it = cache_.begin(); ok && it != cache_.end(); ++it) ok = writeRow(it->first, it->second);
  if (ok) ok = exec(db_, "COMMIT") == SQLITE_OK;
  if (!ok) {
    std::string why = lastError();
    if (!sqlite3_get_autocommit(db_)) exec(db_, "ROLLBACK");
    if (!quiet) report(log_, "preference store " + path_ + ": cannot save changes: " + why);
    unsaved_ = true;
    return false;
  }
  unsaved_ = false;
  return true;
}

void Prefs::writeFailed(const std::string& what) {
  report(log_, "preference store " + path_ + ": " + what + ": " + lastError() + " (kept in memory, will retry)");
  unsaved_ = true;
}

Prefs::Batch::Batch(Prefs* prefs) : prefs_(prefs) {
  if (prefs_) ++prefs_->batchDepth_;
}

Prefs::Batch::~Batch() {
  if (prefs_ && --prefs_->batchDepth_ == 0) prefs_->commitBatch();
}

void Prefs::commitBatch() {
  std::vector<std::string> keys = std::move(batchKeys_);
  batchKeys_.clear();
  const bool deletedAll = batchDeletedAll_;
  batchDeletedAll_ = false;
  if (keys.empty() && !deletedAll) return;
  // Behind on earlier writes: the whole table in one go carries this batch too.
  if (unsaved_) {
    rewriteAll(/*quiet=*/true);
    return;
  }
  std::sort(keys.begin(), keys.end());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  bool ok = exec(db_, "BEGIN IMMEDIATE") == SQLITE_OK;
  if (ok && deletedAll) ok = exec(db_, "DELETE FROM prefs") == SQLITE_OK;
  for (auto k = keys.begin(); ok && k != keys.end(); ++k) {
    auto it = cache_.find(*k);
    ok = it == cache_.end() ? removeRow(*k) : writeRow(it->first, it->second);
  }
  if (ok) ok = exec(db_, "COMMIT") == SQLITE_OK;
  if (!ok) {
    if (!sqlite3_get_autocommit(db_)) exec(db_, "ROLLBACK");
    writeFailed("cannot save " + std::to_string(keys.size()) + " changes together");
  }
}

bool Prefs::retryPending(double now) {
  if (!unsaved_) return true;
  if (now - lastRetry_ < kRetrySeconds) return false;
  lastRetry_ = now;
  // Quietly: the failure was reported when it happened, and a lock may be held for a while.
  if (!rewriteAll(/*quiet=*/true)) return false;
  if (log_) log_->line("preference store " + path_ + ": the changes kept in memory are saved now");
  return true;
}

std::string Prefs::lastError() const {
  return withCause(std::filesystem::path(path_).parent_path().string(), sqlite3_extended_errcode(db_),
                   sqlite3_errmsg(db_));
}

bool Prefs::flush() {
  if (unsaved_ && !rewriteAll()) return false;
  int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    report(log_, "preference store " + path_ + ": cannot write the journal into the database: " +
                     sqlite3_errmsg(db_));
    return false;
  }
  return true;
}

std::vector<std::pair<std::string, std::string>> Prefs::all() const {
  std::vector<std::pair<std::string, std::string>> out;
  out.reserve(cache_.size());
  for (const auto& [key, value] : cache_) {
    if (const int* i = std::get_if<int>(&value)) {
      out.emplace_back(key, std::to_string(*i));
    } else if (const float* f = std::get_if<float>(&value)) {
      out.emplace_back(key, floatText(*f));
    } else {
      out.emplace_back(key, std::get<std::string>(value));
    }
  }
  return out;
}

}  // namespace leap
