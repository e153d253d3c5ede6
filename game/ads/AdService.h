#pragma once
// What the ad manager needs of an advertising service: initialise with an
// adapter status, a request configuration, loading per ad unit, and full-screen
// ads with their events. Every callback and event arrives on the game's main
// loop, never inside the call that caused it.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vantor::game {

enum class AdapterState { NotReady, Ready };

struct AdapterStatus {
  AdapterState InitializationState = AdapterState::NotReady;
  std::string Description;
};

struct InitializationStatus {
  std::map<std::string, AdapterStatus> adapterStatusMap;
};

const char* ToString(AdapterState state);

struct RequestConfiguration {
  bool tagForChildDirectedTreatment = false;
  bool tagForUnderAgeOfConsent = false;
};

struct AdRequest {};

struct AdError {
  std::string message;
  const std::string& ToString() const { return message; }
};

struct AdValue {
  int64_t Value = 0;  // in millionths of the currency
  std::string CurrencyCode;
};

struct Reward {
  std::string Type;
  double Amount = 0.0;
};

struct ResponseInfo {
  std::string responseId;
  std::string adapterName;
  std::string ToString() const;
};

// Several handlers may listen to one event; they run in the order they were added.
template <class... Args>
class AdEvent {
 public:
  void operator+=(std::function<void(Args...)> handler) { handlers_.push_back(std::move(handler)); }
  void Raise(Args... args) const {
    auto copy = handlers_;
    for (auto& h : copy) h(args...);
  }
  void Clear() { handlers_.clear(); }

 private:
  std::vector<std::function<void(Args...)>> handlers_;
};

class FullScreenAd {
 public:
  virtual ~FullScreenAd() = default;

  AdEvent<AdValue> OnAdPaid;
  AdEvent<> OnAdImpressionRecorded;
  AdEvent<> OnAdClicked;
  AdEvent<> OnAdFullScreenContentOpened;
  AdEvent<> OnAdFullScreenContentClosed;
  AdEvent<AdError> OnAdFullScreenContentFailed;

  virtual bool CanShowAd() const = 0;
  // Takes the ad off the screen if it shows and drops every handler; the ad cannot be shown again.
  virtual void Destroy() = 0;
  virtual ResponseInfo GetResponseInfo() const = 0;
};

class InterstitialAd : public FullScreenAd {
 public:
  virtual void Show() = 0;
};

class RewardedAd : public FullScreenAd {
 public:
  // onReward runs when the user has earned the reward.
  virtual void Show(std::function<void(Reward)> onReward) = 0;
};

class AdService {
 public:
  virtual ~AdService() = default;
  // A missing status (nullptr) means the initialisation failed.
  virtual void Initialize(std::function<void(const InitializationStatus*)> onComplete) = 0;
  virtual void SetRequestConfiguration(const RequestConfiguration& configuration) = 0;
  // Exactly one of ad and error is set when the callback runs.
  virtual void LoadInterstitialAd(const std::string& adUnit, const AdRequest& request,
                                  std::function<void(std::shared_ptr<InterstitialAd>, const AdError*)> onLoaded) = 0;
  virtual void LoadRewardedAd(const std::string& adUnit, const AdRequest& request,
                              std::function<void(std::shared_ptr<RewardedAd>, const AdError*)> onLoaded) = 0;
};

}  // namespace vantor::game
