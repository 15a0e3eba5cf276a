#include "platform/services/RemoteConfigLocal.h"

#include "platform/ContentError.h"
#include "platform/JsonFile.h"

#include "platform/ContentLimits.h"
#include "platform/Database.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/SaveDatabase.h"
#include "platform/Settings.h"

#include <nlohmann/json.hpp>

#include <set>

namespace {

constexpr const char* kCreateTable = "CREATE TABLE IF NOT EXISTS remote_config (key TEXT PRIMARY KEY, value TEXT)";

std::string ValueText(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    return value.dump();
}

// The setting may name a document anywhere by an absolute path (a test's, a tool's); a relative one must
// stay inside the content folder like every path of content.
std::string DocumentPath(const Settings& settings) {
    std::string source = settings.String("/remoteConfig/source", "remote/remote_config.json");
    if (!source.empty() && source.front() == '/') return source;
    std::string refused;
    if (auto contained = Files::ContainedPath(settings.ContentDir(), source, refused)) return *contained;
    Log::Error("Remote configuration source \"" + source + "\" " + refused);
    return {};
}

std::set<std::string> KnownKeys(const Settings& settings) {
    std::set<std::string> keys;
    const nlohmann::json& root = settings.Root();
    auto setting = nlohmann::json::json_pointer("/remoteConfig/keys");
    if (!root.contains(setting) || !root.at(setting).is_array()) return keys;
    for (const auto& key : root.at(setting))
        if (key.is_string()) keys.insert(key.get<std::string>());
    return keys;
}

}  // namespace

RemoteConfigLocal::~RemoteConfigLocal() {
    WaitForFetches();
}

void RemoteConfigLocal::WaitForFetches() {
    _workers.WaitAll();
}

std::optional<std::map<std::string, std::string>> RemoteConfigLocal::ParseDocument(const std::string& text) {
    // The document comes from outside the game: a nesting too deep for the recursive walk below, or text
    // that is not JSON, is a failed fetch like any other bad document.
    nlohmann::json document;
    try {
        document = JsonFile::Parse(text, "remote configuration document");
    } catch (const ContentError&) {
        return std::nullopt;
    }
    if (!document.is_object()) return std::nullopt;
    std::map<std::string, std::string> values;
    for (auto it = document.begin(); it != document.end(); ++it) values[it.key()] = ValueText(it.value());
    return values;
}

void RemoteConfigLocal::SetDefaultsAsync(std::map<std::string, std::string> defaults, ServiceContinuation done) {
    {
        std::lock_guard lock(_mutex);
        _defaults = std::move(defaults);
    }
    if (done) done(ServiceTaskOutcome::Completed);
}

void RemoteConfigLocal::FetchAsync(std::chrono::seconds cacheExpiration, ServiceContinuation done) {
    LoadActivated();
    std::lock_guard lock(_mutex);
    bool fresh = _info.lastFetchStatus == LastFetchStatus::Success &&
                 std::chrono::system_clock::now() - _info.fetchTime < cacheExpiration;
    if (fresh) {
        _workers.Start(GetEngine(), [done = std::move(done)] {
            if (done) done(ServiceTaskOutcome::Completed);
        });
        return;
    }
    _info.lastFetchStatus = LastFetchStatus::Pending;
    // The settings are read here, on the main thread; the worker only reads the file.
    _workers.Start(GetEngine(),
                   [this, path = DocumentPath(Settings::Of(GetEngine())), limit = ContentLimits::RemoteConfigBytes(),
                    done = std::move(done)]() mutable { FetchOnWorker(std::move(path), limit, std::move(done)); });
}

void RemoteConfigLocal::FetchOnWorker(std::string path, std::size_t limitBytes, ServiceContinuation done) {
    Files::BoundedRead read = Files::ReadBounded(path, limitBytes);
    std::optional<std::string>& text = read.text;
    std::optional<std::map<std::string, std::string>> values;
    if (!text) {
        Log::Error("Remote configuration document " + path + " " + read.error);
    } else if (!(values = ParseDocument(*text))) {
        Log::Error("Remote configuration document " + path + " is not a JSON object");
    }
    bool succeeded = values.has_value();
    {
        std::lock_guard lock(_mutex);
        if (succeeded) {
            _fetched = std::move(values);
            _info.lastFetchStatus = LastFetchStatus::Success;
            _info.fetchTime = std::chrono::system_clock::now();
        } else {
            _info.lastFetchStatus = LastFetchStatus::Failure;
            _info.lastFetchFailureReason = FetchFailureReason::Error;
        }
    }
    if (done) done(succeeded ? ServiceTaskOutcome::Completed : ServiceTaskOutcome::Faulted);
}

void RemoteConfigLocal::ActivateAsync(ServiceContinuation done) {
    std::optional<std::map<std::string, std::string>> activated;
    {
        std::lock_guard lock(_mutex);
        if (_fetched) {
            // Only the keys the game reads (the setting "remoteConfig.keys", when there is one) mean
            // anything; the rest would be stored and read back at every start for nothing.
            std::set<std::string> known = KnownKeys(Settings::Of(GetEngine()));
            for (auto it = _fetched->begin(); it != _fetched->end();) {
                if (known.empty() || known.count(it->first)) {
                    ++it;
                    continue;
                }
                Log::Info("Remote configuration key \"" + it->first + "\" is not known; not kept");
                it = _fetched->erase(it);
            }
            _active = std::move(*_fetched);
            _fetched.reset();
            _loaded = true;
            activated = _active;
        }
    }
    if (activated) Persist(*activated);
    if (done) done(ServiceTaskOutcome::Completed);
}

RemoteConfigInfo RemoteConfigLocal::Info() const {
    std::lock_guard lock(_mutex);
    return _info;
}

RemoteConfigValue RemoteConfigLocal::GetValue(const std::string& key) {
    LoadActivated();
    std::lock_guard lock(_mutex);
    if (auto found = _active.find(key); found != _active.end()) return {found->second, RemoteValueSource::Remote};
    if (auto found = _defaults.find(key); found != _defaults.end()) return {found->second, RemoteValueSource::Default};
    return {};
}

// On the main thread, the first time the values are needed: what the last activation left.
void RemoteConfigLocal::LoadActivated() {
    std::lock_guard lock(_mutex);
    SaveDatabase* save = SaveDatabase::Find(GetEngine());
    if (!save || !save->IsOpen()) return;
    _databasePath = save->Get().Path();
    if (_loaded) return;
    _loaded = true;
    try {
        Database& db = save->Get();
        db.Execute(kCreateTable);
        for (const auto& row : db.Query("SELECT key, value FROM remote_config")) {
            const auto* key = std::get_if<std::string>(&row[0]);
            const auto* value = std::get_if<std::string>(&row[1]);
            if (key && value) _active[*key] = *value;
        }
    } catch (const std::exception& e) {
        Log::Error(std::string("Remote configuration values of the last run cannot be read: ") + e.what());
    }
}

// May run on a worker thread, so it uses a connection of its own (save.db is in WAL mode).
void RemoteConfigLocal::Persist(const std::map<std::string, std::string>& values) {
    std::string path;
    {
        std::lock_guard lock(_mutex);
        path = _databasePath;
    }
    if (path.empty()) {
        Log::Error("Remote configuration activated without save.db: the values last for this run only");
        return;
    }
    try {
        Database db(path);
        db.Execute(kCreateTable);
        Transaction transaction(db);
        // Every start activates the values it fetched, mostly the ones stored already: rewriting them
        // would be a commit, and a commit waits for the disk.
        std::map<std::string, std::string> stored;
        Statement select(db.Handle(), "SELECT key, value FROM remote_config");
        while (select.Step()) stored[select.ColumnText(0)] = select.ColumnText(1);
        if (stored == values) return;
        db.Execute("DELETE FROM remote_config");
        Statement insert(db.Handle(), "INSERT INTO remote_config (key, value) VALUES (?1, ?2)");
        for (const auto& [key, value] : values) {
            insert.Bind(1, key).Bind(2, value);
            insert.Step();
            insert.Reset();
        }
        transaction.Commit();
    } catch (const std::exception& e) {
        Log::Error(std::string("Remote configuration values cannot be stored: ") + e.what());
    }
}
