#pragma once
// Our own ad service: it answers the ad manager as an advertising network would,
// and its ads are house ads for the cars in our garage, shown as a full-screen
// card with a countdown. It runs on real time, so it works under a paused game,
// in a window and headless alike. Every answer is delivered from its Update, on
// the main loop. How it behaves is switchable for tests and bug reports: the run
// mode (--ads) and the outcome of the next show (script "ad next").
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"
#include "game/ads/AdService.h"

namespace vantor::game {

class HouseAdCard;
class VantorCar;

enum class AdServiceMode {
  House,     // initialises and fills every request
  NoFill,    // initialises, every load fails
  InitFail,  // every initialisation fails
  Off,       // never answers at all
};

// What the (simulated) user does with the next ad shown.
enum class ShowOutcome {
  Watch,            // watches to the end, then closes with the close button
  RewardClose,      // watches to the end and closes at once
  CloseEarly,       // closes before the countdown ends: no reward
  FailShow,         // the ad cannot be shown
  CloseThenReward,  // the service reports the close before the reward
  RewardTwice,      // the service reports the reward twice
  Hang,             // the ad never answers
};

const std::vector<std::string>& AdServiceModeNames();
std::optional<AdServiceMode> ParseAdServiceMode(std::string_view name);
const std::vector<std::string>& ShowOutcomeNames();
std::optional<ShowOutcome> ParseShowOutcome(std::string_view name);

// One car the house ads advertise.
struct HouseOffer {
  const VantorCar* car = nullptr;
  Color paint{1, 1, 1, 1};
};

class HouseAdService : public Component, public AdService {
 public:
  // The mode of this run, from the command line; a new service starts in it.
  static inline AdServiceMode runMode = AdServiceMode::House;

  AdServiceMode mode = runMode;
  std::vector<std::string> adUnits;   // the units this service fills; others fail to load
  std::vector<HouseOffer> offers;     // scene: the cars to advertise
  HouseAdCard* card = nullptr;        // scene
  float answerDelay = 0.25f;          // real seconds before an initialisation or load is answered
  float countdownSeconds = 5.0f;      // real seconds to watch before the reward and the close
  float earlyCloseSeconds = 1.0f;     // when a close-early user gives up

  HouseAdService();
  ~HouseAdService() override;
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  void Initialize(std::function<void(const InitializationStatus*)> onComplete) override;
  void SetRequestConfiguration(const RequestConfiguration& configuration) override;
  void LoadInterstitialAd(const std::string& adUnit, const AdRequest& request,
                          std::function<void(std::shared_ptr<InterstitialAd>, const AdError*)> onLoaded) override;
  void LoadRewardedAd(const std::string& adUnit, const AdRequest& request,
                      std::function<void(std::shared_ptr<RewardedAd>, const AdError*)> onLoaded) override;

  void SetNextOutcome(ShowOutcome outcome) { nextOutcome_ = outcome; }
  // The card is on screen (also while an ad hangs).
  bool isShowing() const { return showing_ != nullptr; }
  // The player closes the card (the close button, or the system's back gesture
  // before the countdown ends). False when no card is up.
  bool CloseByUser();
  // The player taps the poster.
  void Click();
  const RequestConfiguration& requestConfiguration() const { return configuration_; }

 private:
  template <class> friend class HouseAd;
  struct Showing;
  struct Pending {
    double due;
    std::function<void()> run;
  };

  void Post(float delay, std::function<void()> run);
  // Checks a load request: empty when it can be filled, otherwise the error.
  std::optional<AdError> LoadError(const std::string& adUnit) const;
  HouseOffer NextOffer();
  void Present(std::shared_ptr<FullScreenAd> ad, const HouseOffer& offer, std::function<void(Reward)> onReward);
  void Withdraw(const FullScreenAd* ad);
  void CountdownEnded();
  void Close();
  void GrantReward();

  RequestConfiguration configuration_;
  std::vector<Pending> pending_;
  std::unique_ptr<Showing> showing_;
  ShowOutcome nextOutcome_ = ShowOutcome::Watch;
  size_t nextOffer_ = 0;
  int responses_ = 0;
};

}  // namespace vantor::game
