#pragma once
// Reads the game's tuning values from remote configuration. Once analytics
// reports ready it fetches and activates the remote values once per run and
// tells the waiting callers whether that worked. The getters answer, in this
// order: the live value after a successful fetch; else the local cache (when
// the designer switched it on and it holds the key); else the caller's
// default. A value that does not convert gives the default with an error line.
//
// Main thread only, except where noted.
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "services/remoteconfig/IRemoteConfigReader.h"

namespace Halvorin::FirebaseManagerNS {

class FirebaseRemoteConfigHelper final : public engine::Component {
public:
    enum class CacheSetting { No = 0, Yes = 1 };
    using FetchHandler = std::function<void(engine::Object* sender, bool success)>;

    /// Resource path of the object template (with the designer values).
    static constexpr const char* resourcePath = "FirebaseRemoteConfigHelper";

    /// Installation token obtained at start (none when unavailable). Never logged.
    std::optional<std::string> firebaseInstanceId;
    // Designer values.
    CacheSetting _cacheConfig = CacheSetting::No;
    /// Development builds copy the installation token to the clipboard.
    bool showFirebaseInstanceId = false;

    void Awake() override;

    /// The helper: built from its template when there is none (a bare helper,
    /// with a warning, when the template is missing too).
    static FirebaseRemoteConfigHelper* instance();
    /// Answers at once when this run's fetch outcome is known, else once when it is.
    static void CheckAndHandleFetchConfig(FetchHandler callback);
    static bool HasInitialized(bool logError);

    static int GetInt(const std::string& key, int defaultValue);
    static float GetFloat(const std::string& key, float defaultValue);
    static bool GetBool(const std::string& key, bool defaultValue);
    static std::string GetString(const std::string& key, const std::string& defaultValue);
    std::optional<std::string> GetFirebaseInstallationId();

    /// Starts this run's fetch when analytics is ready (once per run).
    void FetchData();

    /// The game data's remote-config reader, answered by GetInt.
    static OrvanGames::IRemoteConfigReader& Reader();

    /// Forgets the instance, the outcome and the waiters (between tests).
    static void ResetForTests();

    /// The service's answers as they reach the main thread (defined in the source).
    struct TokenAnswer;
    struct FetchAnswer;
    struct ActivateAnswer;

private:
    void OnFirebaseReady(engine::Object* sender, bool isReady);
    engine::Routine Init();
    bool BeginTokenRequest();
    bool TokenAnswered() const;
    void TakeToken();
    void FinishInit();
    engine::Routine FetchRoutine();
    bool BeginFetch();
    bool FetchAnswered() const;
    bool EndFetch();
    bool BeginActivate();
    bool ActivateAnswered() const;
    void EndActivate();
    static void OnFetchComplete(bool success);
    static bool CacheEnabled();

    bool fetchStarted_ = false;
    // Answers of the service, carried to the main thread (shared with its
    // callbacks); each is set while its request is out and empty otherwise.
    std::shared_ptr<TokenAnswer> token_;
    std::shared_ptr<FetchAnswer> fetch_;
    std::shared_ptr<ActivateAnswer> activate_;
    double tokenDeadline_ = 0;
};

}  // namespace Halvorin::FirebaseManagerNS
