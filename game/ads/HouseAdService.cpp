/*
 * Plays the part of an ad network with ads for the garage's cars. A load builds an ad object and
 * answers later through the Post queue; showing that ad leads through Begin to Present, which puts
 * it into showing_. Update delivers the queued answers and then advances the countdown, and
 * CountdownEnded and Close finish the show according to the chosen outcome. At most one ad is on
 * screen, and showing_ is the sole record of it. All waiting uses unscaled time.
 */
#include "game/ads/HouseAdService.h"

#include <algorithm>

#include "engine/app/Automation.h"
#include "engine/core/Time.h"
#include "game/ads/HouseAdCard.h"
#include "game/economy/VantorCar.h"

namespace vantor::game {
namespace {

// Both lists must keep the order of their enums, since the position is the value: "init-fail" is
// found at index 2, which is AdServiceMode::InitFail. The "mode" field reads the list the other
// way round.
const std::vector<std::string> kModeNames = {"house", "no-fill", "init-fail", "off"};
const std::vector<std::string> kOutcomeNames = {"watch",     "reward-close",      "close-early", "fail-show",
                                                "close-then-reward", "reward-twice", "hang"};

template <class E>
std::optional<E> FromName(const std::vector<std::string>& names, std::string_view name) {
  auto it = std::find(names.begin(), names.end(), name);
  if (it == names.end()) return std::nullopt;
  return static_cast<E>(it - names.begin());
}

const Reward kHouseReward{"reward", 1.0};

}  // namespace

const std::vector<std::string>& AdServiceModeNames() { return kModeNames; }
std::optional<AdServiceMode> ParseAdServiceMode(std::string_view name) {
  return FromName<AdServiceMode>(kModeNames, name);
}
const std::vector<std::string>& ShowOutcomeNames() { return kOutcomeNames; }
std::optional<ShowOutcome> ParseShowOutcome(std::string_view name) { return FromName<ShowOutcome>(kOutcomeNames, name); }

// A house ad of either kind; it can be shown once.
template <class Base>
class HouseAd : public Base, public std::enable_shared_from_this<HouseAd<Base>> {
 public:
  HouseAd(HouseAdService& service, HouseOffer offer, ResponseInfo info)
      : service_(&service), offer_(offer), info_(std::move(info)) {}

  bool CanShowAd() const override { return service_ && !shown_ && !destroyed_; }
  ResponseInfo GetResponseInfo() const override { return info_; }
  void Destroy() override {
    if (destroyed_) return;
    destroyed_ = true;
    // Takes the card down without a closed event. Withdraw ignores the call if another ad is the
    // one showing.
    if (service_) service_->Withdraw(this);
    // The events without arguments share one type and fit one loop; the two with arguments are
    // cleared separately.
    for (auto* event : {&this->OnAdImpressionRecorded, &this->OnAdClicked, &this->OnAdFullScreenContentOpened,
                        &this->OnAdFullScreenContentClosed})
      event->Clear();
    this->OnAdPaid.Clear();
    this->OnAdFullScreenContentFailed.Clear();
  }

 protected:
  // Common path of both kinds of Show. An ad that was used or destroyed reports its failure from a
  // later Update, not inside this call.
  void Begin(std::function<void(Reward)> onReward) {
    if (!service_) return;
    if (!CanShowAd()) {
      // Held weakly, so a queued failure does not keep a released ad alive.
      std::weak_ptr<HouseAd> self = this->shared_from_this();
      service_->Post(0.0f, [self] {
        if (auto ad = self.lock()) ad->OnAdFullScreenContentFailed.Raise(AdError{"The ad cannot be shown again."});
      });
      return;
    }
    // Set before Present, so a show that the service refuses uses up the ad too.
    shown_ = true;
    service_->Present(this->shared_from_this(), offer_, std::move(onReward));
  }

 private:
  Ref<HouseAdService> service_;
  HouseOffer offer_;
  ResponseInfo info_;
  bool shown_ = false;
  bool destroyed_ = false;
};

class HouseInterstitialAd : public HouseAd<InterstitialAd> {
 public:
  using HouseAd::HouseAd;
  void Show() override { Begin(nullptr); }
};

class HouseRewardedAd : public HouseAd<RewardedAd> {
 public:
  using HouseAd::HouseAd;
  void Show(std::function<void(Reward)> onReward) override { Begin(std::move(onReward)); }
};

// State of the ad on screen. Time advances only while counting is set and ended is not; a hung ad
// never starts counting.
struct HouseAdService::Showing {
  std::shared_ptr<FullScreenAd> ad;
  std::function<void(Reward)> onReward;  // none for interstitials
  ShowOutcome outcome;
  float elapsed = 0.0f;
  bool counting = false;  // opened: the countdown runs
  bool ended = false;     // the countdown is over
};

// Defaulted here because destroying the unique_ptr needs the full Showing type, which the header
// only declares.
HouseAdService::HouseAdService() = default;
HouseAdService::~HouseAdService() = default;

void HouseAdService::Awake() {
  Automation::RegisterField("HouseAdService", "showing", this, [this] { return Automation::FormatBool(isShowing()); });
  Automation::RegisterField("HouseAdService", "mode", this,
                            [this] { return kModeNames[static_cast<size_t>(mode)]; });
}

void HouseAdService::OnDestroy() {
  showing_.reset();
  // Queued calls may hold this service's pointer, so they go with it; requests still waiting get
  // no answer.
  pending_.clear();
}

void HouseAdService::Post(float delay, std::function<void()> run) {
  pending_.push_back({Time::unscaledTime + delay, std::move(run)});
}

void HouseAdService::Update() {
  // A microsecond of slack, so rounding does not hold a due call back for another frame.
  const double now = Time::unscaledTime + 1e-6;
  std::vector<Pending> due;
  // Moves the due calls to the back, keeping the order in which they were posted, even if a later
  // one was due earlier. They leave pending_ before running because they may post again; such new
  // calls wait for the next Update.
  auto split = std::stable_partition(pending_.begin(), pending_.end(), [now](const Pending& p) { return p.due > now; });
  std::move(split, pending_.end(), std::back_inserter(due));
  pending_.erase(split, pending_.end());
  for (Pending& p : due) p.run();

  // Tested after the calls above, since they can open an ad or take it down.
  if (!showing_ || !showing_->counting || showing_->ended) return;
  showing_->elapsed += Time::unscaledDeltaTime;
  // Checked before the countdown's end, so if one long frame passes both limits, the ad closes
  // without a reward.
  if (showing_->outcome == ShowOutcome::CloseEarly && showing_->elapsed >= earlyCloseSeconds) {
    Close();
    return;
  }
  if (showing_->elapsed >= countdownSeconds - 1e-6f)
    CountdownEnded();
  else
    card->SetRemaining(countdownSeconds - showing_->elapsed, countdownSeconds);
}

void HouseAdService::Initialize(std::function<void(const InitializationStatus*)> onComplete) {
  // No answer is ever queued in this mode, so the caller's callback does not run.
  if (mode == AdServiceMode::Off) return;
  if (mode == AdServiceMode::InitFail) {
    Post(answerDelay, [onComplete] { onComplete(nullptr); });
    return;
  }
  Post(answerDelay, [onComplete] {
    // Lives only during the callback; a receiver must copy what it wants to keep.
    InitializationStatus status;
    status.adapterStatusMap["HouseAdService"] = {AdapterState::Ready, "House ads for the garage's cars"};
    onComplete(&status);
  });
}

void HouseAdService::SetRequestConfiguration(const RequestConfiguration& configuration) {
  configuration_ = configuration;
}

// Runs before an ad is built, so a refused load uses up neither an offer nor a response number.
std::optional<AdError> HouseAdService::LoadError(const std::string& adUnit) const {
  if (mode == AdServiceMode::InitFail) return AdError{"The ad service is not initialised."};
  if (mode == AdServiceMode::NoFill) return AdError{"No fill."};
  if (std::find(adUnits.begin(), adUnits.end(), adUnit) == adUnits.end())
    return AdError{"Unknown ad unit " + adUnit + "."};
  return std::nullopt;
}

HouseOffer HouseAdService::NextOffer() {
  if (offers.empty()) return {};
  // Cars still for sale first; when the player owns them all, any car.
  for (size_t i = 0; i < offers.size(); ++i) {
    // Searches once around from nextOffer_. With three offers and nextOffer_ at 2 it tries 2, 0,
    // 1; if 0 is taken, the next search starts at 1.
    const HouseOffer& offer = offers[(nextOffer_ + i) % offers.size()];
    if (offer.car && !offer.car->isUnlocked) {
      nextOffer_ = (nextOffer_ + i + 1) % offers.size();
      return offer;
    }
  }
  // Reached when no offer has a car left to sell. The index may grow past the end, as it is
  // wrapped on use.
  return offers[nextOffer_++ % offers.size()];
}

void HouseAdService::LoadInterstitialAd(const std::string& adUnit, const AdRequest&,
                                        std::function<void(std::shared_ptr<InterstitialAd>, const AdError*)> onLoaded) {
  if (mode == AdServiceMode::Off) return;
  if (auto error = LoadError(adUnit)) {
    // The error is copied into the call because the local one is gone by then; the pointer passed
    // on is good only during the callback.
    Post(answerDelay, [onLoaded, e = *error] { onLoaded(nullptr, &e); });
    return;
  }
  // The offer is fixed at load time, but the card reads the car when shown, so one bought in
  // between appears as owned.
  auto ad = std::make_shared<HouseInterstitialAd>(
      *this, NextOffer(), ResponseInfo{"house-" + std::to_string(++responses_), "HouseAdService"});
  Post(answerDelay, [onLoaded, ad] { onLoaded(ad, nullptr); });
}

void HouseAdService::LoadRewardedAd(const std::string& adUnit, const AdRequest&,
                                    std::function<void(std::shared_ptr<RewardedAd>, const AdError*)> onLoaded) {
  if (mode == AdServiceMode::Off) return;
  if (auto error = LoadError(adUnit)) {
    Post(answerDelay, [onLoaded, e = *error] { onLoaded(nullptr, &e); });
    return;
  }
  auto ad = std::make_shared<HouseRewardedAd>(*this, NextOffer(),
                                              ResponseInfo{"house-" + std::to_string(++responses_), "HouseAdService"});
  Post(answerDelay, [onLoaded, ad] { onLoaded(ad, nullptr); });
}

void HouseAdService::Present(std::shared_ptr<FullScreenAd> ad, const HouseOffer& offer,
                             std::function<void(Reward)> onReward) {
  const ShowOutcome outcome = nextOutcome_;
  // An outcome counts for one show and is used up even when that show is refused.
  nextOutcome_ = ShowOutcome::Watch;
  std::weak_ptr<FullScreenAd> weak = ad;
  if (showing_ || outcome == ShowOutcome::FailShow) {
    const char* why = showing_ ? "Another ad is on screen." : "The house ad could not be shown.";
    Post(0.0f, [weak, why] {
      if (auto a = weak.lock()) a->OnAdFullScreenContentFailed.Raise(AdError{why});
    });
    return;
  }
  showing_ = std::make_unique<Showing>(Showing{ad, std::move(onReward), outcome});
  // showing_ stays set without any event or countdown, which blocks other ads until this one is
  // destroyed.
  if (outcome == ShowOutcome::Hang) {
    card->ShowWaiting();
    return;
  }
  card->Present(offer, bool(showing_->onReward));
  // Shows the full time at once, before the first Update counts it down.
  card->SetRemaining(countdownSeconds, countdownSeconds);
  // Posted so that Show returns before any event arrives. The countdown starts together with the
  // opened event.
  Post(0.0f, [this, weak] {
    auto a = weak.lock();
    // By now the ad may have been closed or destroyed, and another may be on screen.
    if (!a || !showing_ || showing_->ad != a) return;
    showing_->counting = true;
    a->OnAdFullScreenContentOpened.Raise();
    a->OnAdImpressionRecorded.Raise();
    a->OnAdPaid.Raise(AdValue{0, "USD"});  // a house ad earns nothing
  });
}

void HouseAdService::Withdraw(const FullScreenAd* ad) {
  if (!showing_ || showing_->ad.get() != ad) return;
  showing_.reset();
  if (card) card->Hide();
}

void HouseAdService::GrantReward() {
  // Interstitials carry no reward callback.
  if (showing_->onReward) showing_->onReward(kHouseReward);
}

void HouseAdService::CountdownEnded() {
  showing_->ended = true;
  card->CountdownEnded(bool(showing_->onReward));
  std::weak_ptr<FullScreenAd> weak = showing_->ad;
  // Queues the close for a later Update, so it arrives after the reward and not within the same
  // call. The comparison keeps it from closing a different ad.
  auto closeLater = [this, weak] {
    Post(0.0f, [this, weak] {
      if (showing_ && showing_->ad == weak.lock()) Close();
    });
  };
  switch (showing_->outcome) {
    case ShowOutcome::Watch:
      GrantReward();  // the close waits for the player
      break;
    case ShowOutcome::RewardClose:
      GrantReward();
      closeLater();
      break;
    case ShowOutcome::RewardTwice:
      GrantReward();
      GrantReward();
      closeLater();
      break;
    case ShowOutcome::CloseThenReward: {
      // Copied first, because Close destroys the Showing that owns the callback.
      auto reward = showing_->onReward;
      Close();
      if (reward) Post(0.0f, [reward] { reward(kHouseReward); });
      break;
    }
    // A close-early ad comes here if the countdown runs out before earlyCloseSeconds; nothing is
    // granted and the card waits to be closed.
    default:
      break;
  }
}

// Needs an ad in showing_. The local pointer keeps the ad alive for its event, and showing_ is
// cleared before the event so that a handler can show the next ad at once.
void HouseAdService::Close() {
  std::shared_ptr<FullScreenAd> ad = showing_->ad;
  showing_.reset();
  card->Hide();
  ad->OnAdFullScreenContentClosed.Raise();
}

bool HouseAdService::CloseByUser() {
  if (!showing_) return false;
  if (showing_->outcome != ShowOutcome::Hang) Close();  // a hung ad does not answer its close either
  return true;
}

void HouseAdService::Click() {
  // Taps before the opened event or on a hung ad are ignored; after the countdown they still count
  // until the card closes.
  if (showing_ && showing_->counting) showing_->ad->OnAdClicked.Raise();
}

}  // namespace vantor::game
