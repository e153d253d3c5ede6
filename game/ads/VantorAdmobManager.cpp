/*
 * Runs ads from request to reward. Start initialises the service and schedules LoadAds; an answer
 * fills the slot of its kind or sets off a retry after a growing wait. A show goes through
 * GamePause, BeginShow and the ad's own Show, and ends in ShowEnded, reached from the closed or
 * failed event or from the watchdog. While show_ is set no kind counts as ready, paused_ holds the
 * values the game returns to, and generation numbers tell a current answer from a superseded one.
 */
#include "game/ads/VantorAdmobManager.h"

#include <algorithm>

#include "engine/app/Automation.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/ads/NoAdNotice.h"

namespace vantor::game {
namespace {
using InterstitialAdType = VantorAdmobManager::InterstitialAdType;
using RewardedAdType = VantorAdmobManager::RewardedAdType;

// These two lists drive the script names, the automation fields and the clean-up in OnDestroy, so
// a new kind has to be added here as well as to its enum. LoadAds names its kinds itself.
constexpr std::array kInterstitialKinds = {InterstitialAdType::Rematch, InterstitialAdType::Play};
constexpr std::array kRewardedKinds = {RewardedAdType::Revive, RewardedAdType::FreeSpin, RewardedAdType::Cash,
                                       RewardedAdType::Gem};

// 5 s after the first failure, doubling up to a minute.
float BackOff(int failures) { return std::min(60.0f, 5.0f * static_cast<float>(1 << std::min(failures - 1, 4))); }

// A kind as scripts name it; anything else is a bad argument.
template <class Kind>
Kind KindNamed(std::string_view name) {
  // The branch is chosen at compile time, because the two enums have separate lists and ToString
  // overloads. The match is exact, so "revive" is refused where "Revive" is found.
  if constexpr (std::is_same_v<Kind, RewardedAdType>) {
    for (auto k : kRewardedKinds)
      if (name == VantorAdmobManager::ToString(k)) return k;
  } else {
    for (auto k : kInterstitialKinds)
      if (name == VantorAdmobManager::ToString(k)) return k;
  }
  throw std::invalid_argument("not an ad kind: \"" + std::string(name) + "\"");
}
}  // namespace

// One ad on screen and what it owes its caller.
struct VantorAdmobManager::Show {
  // Compared by address in StateOf and ShowEnded and not dereferenced, since the reload that ends
  // a show destroys the ad.
  const FullScreenAd* ad;
  std::string prefix;  // "Interstitial" or "Rewarded", as the log lines name it
  std::function<void()> reload;
  std::function<void()> onPaid;  // rewarded ads only; may be empty
  bool earned = false;           // the reward came while the ad was still up: held until it closes
  bool paid = false;
  bool over = false;             // closed or failed
};

// The text is also the key scripts pass to KindNamed and the name of the kind's automation field,
// so changing it changes both.
const char* VantorAdmobManager::ToString(RewardedAdType type) {
  switch (type) {
    case RewardedAdType::Revive: return "Revive";
    case RewardedAdType::FreeSpin: return "FreeSpin";
    case RewardedAdType::Cash: return "Cash";
    case RewardedAdType::Gem: return "Gem";
  }
  return "";
}

const char* VantorAdmobManager::ToString(InterstitialAdType type) {
  return type == InterstitialAdType::Rematch ? "Rematch" : "Play";
}

const char* VantorAdmobManager::ToString(AdState state) {
  switch (state) {
    case AdState::Empty: return "empty";
    case AdState::Loading: return "loading";
    case AdState::Held: return "held";
    case AdState::Showing: return "showing";
  }
  return "";
}

void VantorAdmobManager::Awake() {
  RegisterOperation("LoadAds", [this] { LoadAds(); });
  RegisterOperation("GamePause", [this] { GamePause(); });
  RegisterOperation("GameResume", [this] { GameResume(); });
  RegisterOperation<std::string>("LoadInterstitialAd",
                                 [this](const std::string& k) { LoadInterstitialAd(KindNamed<InterstitialAdType>(k)); });
  RegisterOperation<std::string>("ShowInterstitialAd",
                                 [this](const std::string& k) { ShowInterstitialAd(KindNamed<InterstitialAdType>(k)); });
  RegisterOperation<std::string>("LoadRewardedAd",
                                 [this](const std::string& k) { LoadRewardedAd(KindNamed<RewardedAdType>(k)); });
  RegisterOperation<std::string>("ShowRewardedAd", [this](const std::string& k) {
    // A script's show has no callback, but an earned reward still raises paidRewards.
    ShowRewardedAd(KindNamed<RewardedAdType>(k), nullptr);
  });
  RegisterOperation<bool>("OnApplicationFocus", [this](bool focus) { OnApplicationFocus(focus); });
  RegisterAutomation();
}

void VantorAdmobManager::RegisterAutomation() {
  const std::string cls = "VantorAdmobManager";
  for (auto k : kInterstitialKinds)
    Automation::RegisterField(cls, ToString(k), this, [this, k] { return std::string(ToString(StateOf(k))); });
  for (auto k : kRewardedKinds)
    Automation::RegisterField(cls, ToString(k), this, [this, k] { return std::string(ToString(StateOf(k))); });
  Automation::RegisterField(cls, "_isInitialized", this, [] {
    // Three states in one text: "none" before a start or after a failure, "false" while the
    // request is out, "true" once it completed.
    return std::string(!_isInitialized ? "none" : *_isInitialized ? "true" : "false");
  });
  Automation::RegisterField(cls, "playCount", this, [this] { return std::to_string(playCount); });
  Automation::RegisterField(cls, "paidRewards", this, [this] { return std::to_string(paidRewards); });
  Automation::RegisterField(cls, "showing", this, [this] { return Automation::FormatBool(IsShowingAd()); });
  Automation::RegisterField(cls, "gamePaused", this, [this] { return Automation::FormatBool(paused_.has_value()); });
  Automation::RegisterField(cls, "timeScale", this, [] { return Automation::FormatFloat(Time::timeScale); });
  Automation::RegisterField(cls, "audioPaused", this, [] { return Automation::FormatBool(AudioListener::pause); });
}

void VantorAdmobManager::Start() {
  // A second manager removes itself before touching the service. Its OnDestroy then returns early
  // because Instance is not this, which leaves the first manager's shared state alone.
  if (Instance && Instance != this) {
    Destroy(&gameObject());
    return;
  }
  Instance = this;
  service->Initialize([](const InitializationStatus*) {});
  if (_isInitialized.has_value()) return;
  InitializeAds();
  // LoadAds copes with whatever initialisation has done by then: with the request still out it
  // loads anyway, and after a failure it leaves a note for the retry to pick up.
  Invoke("LoadAds", 3.0f);
}

void VantorAdmobManager::OnDestroy() {
  if (Instance != this) return;
  for (auto k : kInterstitialKinds) SetInterstitialAdNull(k);
  for (auto k : kRewardedKinds) SetRewardedAdNull(k);
  // Time scale and sound are global and would stay frozen after the manager is gone if an ad was
  // up at that moment.
  if (paused_) GameResume();
  Instance = nullptr;
  _isInitialized.reset();  // the run is over; a new world starts a new one
}

// Asks for ads treated as child-directed and meant for users under the age of consent.
// InitializeAds applies it before its request, and OnInitializationComplete applies it again
// afterwards.
RequestConfiguration VantorAdmobManager::Configuration() {
  RequestConfiguration configuration;
  configuration.tagForUnderAgeOfConsent = true;
  configuration.tagForChildDirectedTreatment = true;
  return configuration;
}

void VantorAdmobManager::InitializeAds() {
  // False means requested, which is enough for LoadAds to go ahead; a retry passes through here
  // and sets it again.
  _isInitialized = false;
  service->SetRequestConfiguration(Configuration());
  Log::Info("Google Mobile Ads Initializing.");
  // The answer may come after the manager has been destroyed, so the reference is tested before
  // use.
  service->Initialize([self = Ref<VantorAdmobManager>(this)](const InitializationStatus* status) {
    if (self) self->OnInitializationComplete(status);
  });
}

void VantorAdmobManager::OnInitializationComplete(const InitializationStatus* status) {
  if (!status) {
    Log::Error("Google Mobile Ads initialization failed.");
    // Back to none before the wait, so a LoadAds call that arrives during it is remembered in
    // loadAdsWaiting_ instead of being sent to a service that failed to start.
    _isInitialized.reset();
    StopRoutine(initRetry_);
    // The count is raised first: the first failure waits 5 seconds, the second 10. A success sets
    // it back to zero.
    initRetry_ = StartRoutine(RetryAfter(BackOff(++initFailures_), [this] { InitializeAds(); }));
    return;
  }
  for (const auto& [name, adapter] : status->adapterStatusMap)
    Log::Infof("Adapter {} is {}", name, game::ToString(adapter.InitializationState));
  Log::Info("Google Mobile Ads initialization complete.");
  _isInitialized = true;
  initFailures_ = 0;
  service->SetRequestConfiguration(Configuration());
  if (loadAdsWaiting_) {  // LoadAds found no service earlier: load now that there is one
    loadAdsWaiting_ = false;
    LoadAds();
  }
}

void VantorAdmobManager::LoadAds() {
  if (!_isInitialized.has_value()) {
    loadAdsWaiting_ = true;
    return;
  }
  // Each loader destroys the ad its kind already holds before asking for another, so calling
  // LoadAds again replaces the stock and does not add to it.
  LoadInterstitialAd(InterstitialAdType::Play);
  LoadInterstitialAd(InterstitialAdType::Rematch);
  LoadRewardedAd(RewardedAdType::FreeSpin);
  LoadRewardedAd(RewardedAdType::Gem);
  LoadRewardedAd(RewardedAdType::Cash);
  LoadRewardedAd(RewardedAdType::Revive);
}

// With isTest set, both interstitial kinds share one id, and the rewarded kinds share another. An
// id therefore can't tell which kind an answer is for; the load callbacks carry the type instead.
std::string VantorAdmobManager::GetInterstitialAdId(InterstitialAdType ad) const {
  if (ad == InterstitialAdType::Rematch) return isTest ? rematchTest : rematch;
  return isTest ? playTest : play;
}

std::string VantorAdmobManager::GetRewardedAdId(RewardedAdType ad) const {
  switch (ad) {
    case RewardedAdType::Revive: return isTest ? reviveTest : revive;
    case RewardedAdType::FreeSpin: return isTest ? freespinTest : freespin;
    case RewardedAdType::Cash: return isTest ? cashTest : cash;
    case RewardedAdType::Gem: return isTest ? gemTest : gem;
  }
  return {};
}

// Returns the slot itself by reference, so the setters can fill or empty it in place.
std::shared_ptr<InterstitialAd>& VantorAdmobManager::Slot(InterstitialAdType type) {
  return type == InterstitialAdType::Rematch ? _rematchAd : _playAd;
}

std::shared_ptr<RewardedAd>& VantorAdmobManager::Slot(RewardedAdType type) {
  switch (type) {
    case RewardedAdType::Revive: return _reviveAd;
    case RewardedAdType::FreeSpin: return _freespinAd;
    case RewardedAdType::Cash: return _cashAd;
    // Gem leaves the switch for the final return, which gives every path a reference to return.
    case RewardedAdType::Gem: break;
  }
  return _gemAd;
}

const FullScreenAd* VantorAdmobManager::Held(InterstitialAdType type) const {
  // The cast lets const queries reuse the one mapping from kind to slot; nothing is changed
  // through it.
  return const_cast<VantorAdmobManager*>(this)->Slot(type).get();
}

const FullScreenAd* VantorAdmobManager::Held(RewardedAdType type) const {
  return const_cast<VantorAdmobManager*>(this)->Slot(type).get();
}

void VantorAdmobManager::SetInterstitialAdNull(InterstitialAdType type) {
  if (auto& ad = Slot(type)) {
    // Dropping the pointer alone would not end the ad while another share is alive, such as the
    // local one in ShowRewardedAd. An empty slot is left as it is.
    ad->Destroy();
    ad.reset();
  }
}

void VantorAdmobManager::SetRewardedAdNull(RewardedAdType type) {
  if (auto& ad = Slot(type)) {
    ad->Destroy();
    ad.reset();
  }
}

// Assigning does not call Destroy on a previous ad; this relies on the loader having emptied the
// slot before the request.
void VantorAdmobManager::SetInterstitialAd(InterstitialAdType type, std::shared_ptr<InterstitialAd> ad) {
  Slot(type) = std::move(ad);
}

void VantorAdmobManager::SetRewardedAd(RewardedAdType type, std::shared_ptr<RewardedAd> ad) { Slot(type) = std::move(ad); }

VantorAdmobManager::AdState VantorAdmobManager::StateOf(InterstitialAdType type) const {
  const FullScreenAd* ad = Held(type);
  // Tested first because an ad on screen still sits in its slot and would otherwise read as held.
  if (ad && show_ && show_->ad == ad) return AdState::Showing;
  if (interstitialLoads_[static_cast<size_t>(type)].loading) return AdState::Loading;
  return ad ? AdState::Held : AdState::Empty;
}

VantorAdmobManager::AdState VantorAdmobManager::StateOf(RewardedAdType type) const {
  const FullScreenAd* ad = Held(type);
  if (ad && show_ && show_->ad == ad) return AdState::Showing;
  if (rewardedLoads_[static_cast<size_t>(type)].loading) return AdState::Loading;
  return ad ? AdState::Held : AdState::Empty;
}

bool VantorAdmobManager::IsInterstitialAdReady(InterstitialAdType type) const {
  const FullScreenAd* ad = Held(type);
  // Any ad on screen makes every kind unready, which keeps a second show from starting over the
  // first.
  return !show_ && ad && ad->CanShowAd();
}

bool VantorAdmobManager::IsRewardedAdReady(RewardedAdType type) const {
  const FullScreenAd* ad = Held(type);
  return !show_ && ad && ad->CanShowAd();
}

// A newer load of the same kind makes the answer of an older one stale.
int VantorAdmobManager::BeginLoad(LoadState& state) {
  // A retry still waiting would fire later and throw away the ad this load brings.
  StopRoutine(state.retry);
  state.loading = true;
  return ++state.generation;
}

void VantorAdmobManager::LoadFailed(LoadState& state, std::function<void()> reload) {
  StopRoutine(state.retry);
  // Failures in a row wait 5, 10, 20, 40 and then 60 seconds: the fifth works out as 5 * 16 = 80
  // and is capped. Stopping the old routine first leaves one retry per kind.
  state.retry = StartRoutine(RetryAfter(BackOff(++state.failures), std::move(reload)));
}

Routine VantorAdmobManager::RetryAfter(float seconds, std::function<void()> retry) {
  co_await RealSeconds(seconds);  // real time: a paused game still gets its ads back
  retry();
}

void VantorAdmobManager::LoadInterstitialAd(InterstitialAdType type) {
  SetInterstitialAdNull(type);
  Log::Info("Loading the interstitial ad.");
  const int generation = BeginLoad(interstitialLoads_[static_cast<size_t>(type)]);
  service->LoadInterstitialAd(GetInterstitialAdId(type), AdRequest{},
                              [self = Ref<VantorAdmobManager>(this), type, generation](
                                  std::shared_ptr<InterstitialAd> ad, const AdError* error) {
                                // With the manager gone nobody would take the ad over, so it is
                                // destroyed on arrival.
                                if (self)
                                  self->OnInterstitialLoaded(type, generation, std::move(ad), error);
                                else if (ad)
                                  ad->Destroy();
                              });
}

void VantorAdmobManager::OnInterstitialLoaded(InterstitialAdType type, int generation,
                                              std::shared_ptr<InterstitialAd> ad, const AdError* error) {
  LoadState& state = interstitialLoads_[static_cast<size_t>(type)];
  // Checked before loading is cleared. If load 2 starts while load 1 is out, answer 1 carries
  // generation 1 against 2: its ad is destroyed and the kind goes on reading as loading until
  // answer 2 comes.
  if (generation != state.generation) {
    if (ad) ad->Destroy();
    return;
  }
  state.loading = false;
  // No error but no ad either counts as a failure too, which is why the log line tests error
  // before using it.
  if (error || !ad) {
    Log::Error("interstitial ad failed to load an ad with error : " + (error ? error->ToString() : std::string()));
    LoadFailed(state, [this, type] { LoadInterstitialAd(type); });
    return;
  }
  // The next failure starts again from the 5 second wait.
  state.failures = 0;
  Log::Info("Interstitial ad loaded with response : " + ad->GetResponseInfo().ToString());
  SetInterstitialAd(type, ad);
  InterstitialRegisterEventHandlers(ad, type);
}

void VantorAdmobManager::LoadRewardedAd(RewardedAdType type) {
  SetRewardedAdNull(type);
  Log::Info("Loading the rewarded ad.");
  const int generation = BeginLoad(rewardedLoads_[static_cast<size_t>(type)]);
  service->LoadRewardedAd(GetRewardedAdId(type), AdRequest{},
                          [self = Ref<VantorAdmobManager>(this), type, generation](std::shared_ptr<RewardedAd> ad,
                                                                                   const AdError* error) {
                            if (self)
                              self->OnRewardedLoaded(type, generation, std::move(ad), error);
                            else if (ad)
                              ad->Destroy();
                          });
}

void VantorAdmobManager::OnRewardedLoaded(RewardedAdType type, int generation, std::shared_ptr<RewardedAd> ad,
                                          const AdError* error) {
  LoadState& state = rewardedLoads_[static_cast<size_t>(type)];
  // The same stale test as for interstitials, against this kind's own counter, so loads of
  // different rewarded kinds do not cancel one another.
  if (generation != state.generation) {
    if (ad) ad->Destroy();
    return;
  }
  state.loading = false;
  if (error || !ad) {
    Log::Error("Rewarded ad failed to load an ad " + (ad ? ad->GetResponseInfo().ToString() : std::string()) +
               "with error : " + (error ? error->ToString() : std::string()));
    if (ad) ad->Destroy();
    LoadFailed(state, [this, type] { LoadRewardedAd(type); });
    return;
  }
  state.failures = 0;
  Log::Info("Rewarded ad loaded with response : " + ad->GetResponseInfo().ToString());
  SetRewardedAd(type, ad);
  RewardedRegisterEventHandlers(ad, type);
}

void VantorAdmobManager::InterstitialRegisterEventHandlers(const std::shared_ptr<InterstitialAd>& ad,
                                                           InterstitialAdType type) {
  RegisterEventHandlers(*ad, "Interstitial", [this, type] { LoadInterstitialAd(type); });
}

void VantorAdmobManager::RewardedRegisterEventHandlers(const std::shared_ptr<RewardedAd>& ad, RewardedAdType type) {
  RegisterEventHandlers(*ad, "Rewarded", [this, type] { LoadRewardedAd(type); });
}

void VantorAdmobManager::RegisterEventHandlers(FullScreenAd& ad, const std::string& prefix,
                                               std::function<void()> reload) {
  Ref<VantorAdmobManager> self(this);
  // The handlers live on the ad, so they keep its plain address: a shared pointer in them would
  // make the ad own itself.
  const FullScreenAd* key = &ad;
  ad.OnAdPaid += [prefix](AdValue value) {
    Log::Infof("{} ad paid {} {}.", prefix, value.Value, value.CurrencyCode);
  };
  ad.OnAdImpressionRecorded += [prefix] { Log::Info(prefix + " ad recorded an impression."); };
  ad.OnAdClicked += [prefix] { Log::Info(prefix + " ad was clicked."); };
  ad.OnAdFullScreenContentOpened += [prefix] { Log::Info(prefix + " ad full screen content opened."); };
  // Closing and failing both lead to ShowEnded, so a show that never opened still gets a reload
  // and gives the game back.
  ad.OnAdFullScreenContentClosed += [prefix, self, key, reload] {
    Log::Info(prefix + " ad full screen content closed.");
    if (self) self->ShowEnded(key, reload);
  };
  ad.OnAdFullScreenContentFailed += [prefix, self, key, reload](AdError error) {
    Log::Error(prefix + " ad failed to open full screen content with error : " + error.ToString());
    if (self) self->ShowEnded(key, reload);
  };
}

void VantorAdmobManager::ShowInterstitialAd(InterstitialAdType type) {
  // This comes before the readiness test, so the first Play request is used up whether or not an
  // ad is held. Rematch requests are not affected.
  if (type == InterstitialAdType::Play && playCount == 0) {
    playCount = 1;  // the first Play request of a run never shows
    return;
  }
  if (!IsInterstitialAdReady(type)) {
    Log::Error("Interstitial Rematch ad is not ready yet.");
    return;
  }
  auto& ad = Slot(type);
  Log::Info("Showing Rematch interstitial ad.");
  GamePause();
  // Recorded before the ad's Show, so that a failure reported during that call finds show_ set.
  // The last empty braces are onPaid: an interstitial owes nothing.
  BeginShow(std::make_shared<Show>(Show{ad.get(), "Interstitial", [this, type] { LoadInterstitialAd(type); }, {}}));
  ad->Show();
}

bool VantorAdmobManager::ShowRewardedAd(RewardedAdType type, std::function<void()> onPaid) {
  // This also fails while another ad is up, even if this kind has one in stock. On a false return
  // onPaid is dropped without being run.
  if (!IsRewardedAdReady(type)) {
    Log::Info(std::string("Rewarded Ad ") + ToString(type) + " is Null.");
    if (!show_) ShowNoAdAvailable();  // under an ad on screen the line could not be seen
    return false;
  }
  // An own share keeps the ad alive through its Show call even if a callback reloads the kind and
  // empties the slot meanwhile.
  std::shared_ptr<RewardedAd> ad = Slot(type);
  GamePause();
  ad->OnAdPaid += [](AdValue value) { Log::Infof("Rewarded ad paid {} {}.", value.Value, value.CurrencyCode); };
  auto show = std::make_shared<Show>(Show{ad.get(), "Rewarded", [this, type] { LoadRewardedAd(type); }, std::move(onPaid)});
  BeginShow(show);
  // The callback holds the show record itself, so a reward that arrives after show_ was cleared
  // still reaches the right caller.
  ad->Show([self = Ref<VantorAdmobManager>(this), show](Reward reward) {
    if (self) self->RewardEarned(show, reward);
  });
  return true;
}

void VantorAdmobManager::BeginShow(std::shared_ptr<Show> show) {
  show_ = show;
  StopRoutine(watchdog_);
  // The watchdog keeps its own share of the record, which lets GiveUpShow tell this show from a
  // later one.
  watchdog_ = StartRoutine(ShowWatchdog(std::move(show), showTimeout,
                                        fmt::format("The ad did not answer for {} seconds.", showTimeout)));
}

// The reward is held while the ad is up, so the game never runs behind it, and paid once.
void VantorAdmobManager::RewardEarned(const std::shared_ptr<Show>& show, const Reward& reward) {
  Log::Infof("Rewarded ad rewarded the user. Type: {}, amount: {}.", reward.Type, reward.Amount);
  show->earned = true;
  // A reward that comes after the close is paid at once; one that comes earlier waits for
  // ShowEnded.
  if (show->over) Pay(*show);
}

void VantorAdmobManager::Pay(Show& show) {
  // Both RewardEarned and ShowEnded call this, in either order. The flag is set before the
  // callback runs, so neither a repeated reward nor a call from inside onPaid can pay twice.
  if (!show.earned || show.paid) return;
  show.paid = true;
  ++paidRewards;
  if (show.onPaid) show.onPaid();
}

// Closed or failed: reload the kind, give the game back as it was, then pay a held reward.
void VantorAdmobManager::ShowEnded(const FullScreenAd* ad, std::function<void()> reload) {
  std::shared_ptr<Show> show;
  if (show_ && show_->ad == ad) {
    // Moving the record out clears show_ before anything else runs, so onPaid may itself start
    // another ad.
    show = std::move(show_);
    StopRoutine(watchdog_);
  }
  reload();
  // Comes before Pay so that onPaid runs with the game's own time scale and sound, and an ad
  // started from it saves those values and not the frozen ones.
  GameResume();
  if (!show) return;
  show->over = true;
  Pay(*show);
}

void VantorAdmobManager::GiveUpShow(const std::shared_ptr<Show>& show, const std::string& error) {
  // The show may have ended, or another begun, during the wait.
  if (show_ != show) return;
  Log::Error(show->prefix + " ad failed to open full screen content with error : " + error);
  ShowEnded(show->ad, show->reload);  // the reload destroys the silent ad and takes it off the screen
}

Routine VantorAdmobManager::ShowWatchdog(std::shared_ptr<Show> show, float seconds, std::string error) {
  // Real time is needed here, as GamePause has set the time scale to zero.
  co_await RealSeconds(seconds);
  GiveUpShow(show, error);
}

void VantorAdmobManager::OnApplicationFocus(bool hasFocus) {
  if (!hasFocus || !show_) return;
  // A service closes its ad as the game comes back; give it a moment, then give up on it.
  StopRoutine(watchdog_);
  // Takes the place of the showTimeout watchdog. An ad that closes within the second reaches
  // ShowEnded, which stops this one.
  watchdog_ = StartRoutine(ShowWatchdog(show_, 1.0f, "The ad did not close when the game came back."));
}

void VantorAdmobManager::GamePause() {
  // Saved by the first call alone. With time scale 1 and volume 0.8, a second call would otherwise
  // save 0 and 0, and GameResume would leave the game frozen and mute.
  if (!paused_) paused_ = Paused{Time::timeScale, AudioListener::pause, AudioListener::volume};
  Time::timeScale = 0.0f;
  AudioListener::pause = true;
  AudioListener::volume = 0.0f;
}

// Restores what was in force before the ad: a pop-up that had paused the game stays paused.
void VantorAdmobManager::GameResume() {
  // Without a saved state there is nothing to restore, so an extra call does not disturb a pause
  // set elsewhere.
  if (!paused_) return;
  Time::timeScale = paused_->timeScale;
  AudioListener::pause = paused_->audioPaused;
  AudioListener::volume = paused_->volume;
  paused_.reset();
}

void VantorAdmobManager::ShowNoAdAvailable() {
  // In a scene without a notice the request passes silently.
  if (NoAdNotice::Instance) NoAdNotice::Instance->Show();
}

}  // namespace vantor::game
