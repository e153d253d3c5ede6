#pragma once
// The one place the game talks to the advertising service: it initialises it
// once per run, keeps one preloaded ad of every kind, shows an ad while the game
// is frozen and silent, reloads it afterwards and pays the caller's reward once
// the user has earned it and the ad has closed.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "game/ads/AdService.h"

namespace vantor::game {

class VantorAdmobManager : public Component {
 public:
  enum class InterstitialAdType { Rematch = 0, Play = 1 };
  enum class RewardedAdType { Revive = 0, FreeSpin = 1, Cash = 2, Gem = 3 };
  enum class AdState { Empty, Loading, Held, Showing };

  static inline VantorAdmobManager* Instance = nullptr;
  bool isTest = false;
  const std::string rematch = "vantor-house/interstitial/rematch";
  const std::string rematchTest = "vantor-house-test/interstitial";

 private:
  std::shared_ptr<InterstitialAd> _rematchAd;

 public:
  const std::string play = "vantor-house/interstitial/play";
  const std::string playTest = "vantor-house-test/interstitial";

 private:
  std::shared_ptr<InterstitialAd> _playAd;

 public:
  const std::string revive = "vantor-house/rewarded/revive";
  const std::string reviveTest = "vantor-house-test/rewarded";

 private:
  std::shared_ptr<RewardedAd> _reviveAd;

 public:
  const std::string freespin = "vantor-house/rewarded/freespin";
  const std::string freespinTest = "vantor-house-test/rewarded";

 private:
  std::shared_ptr<RewardedAd> _freespinAd;

 public:
  const std::string cash = "vantor-house/rewarded/cash";
  const std::string cashTest = "vantor-house-test/rewarded";

 private:
  std::shared_ptr<RewardedAd> _cashAd;

 public:
  const std::string gem = "vantor-house/rewarded/gem";
  const std::string gemTest = "vantor-house-test/rewarded";

 private:
  std::shared_ptr<RewardedAd> _gemAd;

 public:
  // none: not started or failed; false: requested; true: the service reported completion.
  static inline std::optional<bool> _isInitialized;
  int playCount = 0;

  AdService* service = nullptr;  // scene: where the ads come from
  float showTimeout = 60.0f;     // real seconds an ad may stay up without closing or failing
  int paidRewards = 0;           // rewards paid out this run

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void LoadInterstitialAd(InterstitialAdType type);
  void LoadRewardedAd(RewardedAdType type);
  void ShowInterstitialAd(InterstitialAdType type);
  // Shows the kind's ad if it is ready and runs onPaid once if the user earns
  // the reward, after the ad has closed. When no ad is ready it shows the short
  // "No ad available" line and returns false.
  bool ShowRewardedAd(RewardedAdType type, std::function<void()> onPaid);
  bool IsRewardedAdReady(RewardedAdType type) const;
  bool IsInterstitialAdReady(InterstitialAdType type) const;
  bool IsShowingAd() const { return show_ != nullptr; }
  // GamePause is in force (time scale and sound held for an ad).
  bool gamePaused() const { return paused_.has_value(); }
  AdState StateOf(RewardedAdType type) const;
  AdState StateOf(InterstitialAdType type) const;
  // The short "No ad available" line, for any caller whose ad is not ready.
  void ShowNoAdAvailable();
  void GamePause();
  void GameResume();
  // The window gained or lost focus; an ad still up when the game comes back is given up.
  void OnApplicationFocus(bool hasFocus) override;

  std::string GetInterstitialAdId(InterstitialAdType ad) const;
  std::string GetRewardedAdId(RewardedAdType ad) const;
  static const char* ToString(RewardedAdType type);
  static const char* ToString(InterstitialAdType type);
  static const char* ToString(AdState state);

 private:
  struct Show;
  struct LoadState {
    int generation = 0;
    bool loading = false;
    int failures = 0;
    RoutineHandle retry;
  };
  struct Paused {
    float timeScale;
    bool audioPaused;
    float volume;
  };

  void LoadAds();
  void InitializeAds();
  void OnInitializationComplete(const InitializationStatus* status);
  static RequestConfiguration Configuration();
  std::shared_ptr<InterstitialAd>& Slot(InterstitialAdType type);
  std::shared_ptr<RewardedAd>& Slot(RewardedAdType type);
  const FullScreenAd* Held(InterstitialAdType type) const;
  const FullScreenAd* Held(RewardedAdType type) const;
  void SetInterstitialAdNull(InterstitialAdType type);
  void SetRewardedAdNull(RewardedAdType type);
  void SetInterstitialAd(InterstitialAdType type, std::shared_ptr<InterstitialAd> ad);
  void SetRewardedAd(RewardedAdType type, std::shared_ptr<RewardedAd> ad);
  void OnInterstitialLoaded(InterstitialAdType type, int generation, std::shared_ptr<InterstitialAd> ad,
                            const AdError* error);
  void OnRewardedLoaded(RewardedAdType type, int generation, std::shared_ptr<RewardedAd> ad, const AdError* error);
  void InterstitialRegisterEventHandlers(const std::shared_ptr<InterstitialAd>& ad, InterstitialAdType type);
  void RewardedRegisterEventHandlers(const std::shared_ptr<RewardedAd>& ad, RewardedAdType type);
  void RegisterEventHandlers(FullScreenAd& ad, const std::string& prefix, std::function<void()> reload);
  int BeginLoad(LoadState& state);
  void LoadFailed(LoadState& state, std::function<void()> reload);
  void BeginShow(std::shared_ptr<Show> show);
  void ShowEnded(const FullScreenAd* ad, std::function<void()> reload);
  void GiveUpShow(const std::shared_ptr<Show>& show, const std::string& error);
  void RewardEarned(const std::shared_ptr<Show>& show, const Reward& reward);
  void Pay(Show& show);
  Routine RetryAfter(float seconds, std::function<void()> retry);
  Routine ShowWatchdog(std::shared_ptr<Show> show, float seconds, std::string error);
  void RegisterAutomation();

  std::array<LoadState, 2> interstitialLoads_;
  std::array<LoadState, 4> rewardedLoads_;
  std::shared_ptr<Show> show_;  // the ad on screen
  RoutineHandle watchdog_;
  RoutineHandle initRetry_;
  int initFailures_ = 0;
  bool loadAdsWaiting_ = false;  // LoadAds came before a successful initialisation
  std::optional<Paused> paused_;
};

}  // namespace vantor::game
