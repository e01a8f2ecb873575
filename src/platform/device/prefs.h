// The game's key-value preference store: progress, settings and dialog flags, kept in SQLite.
// Every set is committed at once, so progress survives a crash; reads come from a memory copy.
// The writes of one event (a level's result, a purchase) go in one Batch: all of them reach the file or none.
// A write never waits for a lock another process holds: it stays in memory and is retried (retryPending) until
// it lands or the store closes. Game thread only.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace leap {

class Log;

class Prefs {
 public:
  static constexpr const char* kFileName = "prefs.sqlite3";
  // Held locked while a store is open: a second game on the same folder is refused.
  static constexpr const char* kLockFileName = "prefs.lock";

  // Opens or creates <folder>/prefs.sqlite3, creating the folder and its parents. Refused (null, with the
  // reason) while another store, in this process or another, has the folder open.
  // A file that is not a readable preference store is renamed aside to
  // prefs.sqlite3.corrupt-<unix time> (never deleted), the problem is logged and a fresh store is
  // returned. Returns null and fills *error (naming the path) when the folder cannot be created
  // or written. `log` may be null and must outlive the store.
  static std::unique_ptr<Prefs> open(const std::string& folder, Log* log, std::string* error);

  // The user's data folder for the game: $XDG_DATA_HOME/leapling or ~/.local/share/leapling.
  static std::string defaultFolder();

  ~Prefs();
  Prefs(const Prefs&) = delete;
  Prefs& operator=(const Prefs&) = delete;

  // A key holds one value of one type. A missing key, or one that holds another type, reads
  // as the default.
  int getInt(const std::string& key, int def = 0) const;
  float getFloat(const std::string& key, float def = 0.0f) const;
  std::string getString(const std::string& key, const std::string& def = "") const;

  // Replace the key's value (and type) and commit it at once. A failed write is logged; the
  // value is kept in memory and written again with the next change or flush(). A NaN float is
  // refused (logged, nothing changes).
  void setInt(const std::string& key, int value);
  void setFloat(const std::string& key, float value);
  void setString(const std::string& key, const std::string& value);

  // Groups every change made while it lives into one transaction, written when the last open batch ends.
  // Reads inside a batch see its changes at once. Batches nest; a null store makes it do nothing.
  class Batch {
   public:
    explicit Batch(Prefs* prefs);
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    Prefs* prefs_;
  };

  bool hasKey(const std::string& key) const;
  void deleteKey(const std::string& key);
  void deleteAll();

  // Makes sure everything is on disk: writes again what failed before, then checkpoints the
  // journal into the database file. Returns false (after logging) if that did not succeed.
  bool flush();

  // Whether changes wait in memory for a write that failed (a lock held elsewhere, a full disk).
  bool pending() const { return unsaved_; }
  // Tries once more to write what waits, without waiting for a lock. The main loop calls it every frame; it
  // tries at most every `kRetrySeconds` of `now` (seconds of a steady clock). True when nothing waits.
  static constexpr double kRetrySeconds = 0.5;
  bool retryPending(double now);

  // Every key with its value rendered as text, sorted by key; for state dumps.
  std::vector<std::pair<std::string, std::string>> all() const;

  const std::string& path() const { return path_; }

 private:
  using Value = std::variant<int, float, std::string>;

  Prefs(sqlite3* db, std::string path, Log* log);
  bool prepare();
  int load(std::string* problem);  // SQLITE_DONE when every row was read
  void set(const std::string& key, Value value);
  bool writeRow(const std::string& key, const Value& value);
  bool removeRow(const std::string& key);
  bool rewriteAll(bool quiet = false);
  void writeFailed(const std::string& what);
  // The batch's changes, in one transaction.
  void commitBatch();
  // SQLite's message for the last failure, with the real cause where SQLite only says "disk I/O error".
  std::string lastError() const;

  sqlite3* db_;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* remove_ = nullptr;
  std::string path_;
  Log* log_;
  std::map<std::string, Value, std::less<>> cache_;
  // Set when a write did not reach the database; the next write, retryPending() or flush() then rewrites the
  // whole table in one transaction.
  bool unsaved_ = false;
  double lastRetry_ = -1e300;
  int lockFd_ = -1;
  // Open batches, and the keys their changes touched (a key missing from cache_ was deleted).
  int batchDepth_ = 0;
  std::vector<std::string> batchKeys_;
  bool batchDeletedAll_ = false;
};

}  // namespace leap
