#pragma once
// Remote configuration in this build. The document it serves is the JSON file named by the setting
// remoteConfig.source (relative to the content folder unless absolute): an object of key -> value; a
// number, true/false or text value is kept as its text, any other value as its JSON text.
//
// A fetch reads and checks the document on a worker (BackgroundJobs) and reports from there; a document that is
// missing, unreadable, not JSON or not an object is a failed fetch (Failure / Error, continuation
// Faulted, an error line naming the file). Activation persists the active values in save.db:
//
//   remote_config(key TEXT PRIMARY KEY, value TEXT)
//
// so a launch starts with what the last activation left (read on the first GetValue or FetchAsync).

#include "platform/BackgroundJobs.h"
#include "platform/EngineSystem.h"
#include "platform/services/RemoteConfig.h"

#include <cstddef>
#include <map>
#include <mutex>
#include <optional>
#include <string>

class RemoteConfigLocal : public EngineSystem, public RemoteConfig {
public:
    RemoteConfigLocal() = default;
    // Waits for the fetches still running.
    ~RemoteConfigLocal() override;

    void SetDefaultsAsync(std::map<std::string, std::string> defaults, ServiceContinuation done) override;
    void FetchAsync(std::chrono::seconds cacheExpiration, ServiceContinuation done) override;
    void ActivateAsync(ServiceContinuation done) override;
    RemoteConfigInfo Info() const override;
    RemoteConfigValue GetValue(const std::string& key) override;

    // Blocks until every fetch started so far has reported (tests, shutdown).
    void WaitForFetches();

    // Reads a document's text into key -> value texts; nullopt when it is not a JSON object.
    static std::optional<std::map<std::string, std::string>> ParseDocument(const std::string& text);

private:
    void LoadActivated();
    void FetchOnWorker(std::string path, std::size_t limitBytes, ServiceContinuation done);
    void Persist(const std::map<std::string, std::string>& values);

    mutable std::mutex _mutex;
    std::map<std::string, std::string> _defaults;
    std::map<std::string, std::string> _active;
    std::optional<std::map<std::string, std::string>> _fetched;  // not yet activated
    RemoteConfigInfo _info;
    bool _loaded = false;
    std::string _databasePath;  // save.db, for the worker's own connection
    BackgroundJobs _workers;    // last: its jobs use the members above
};
