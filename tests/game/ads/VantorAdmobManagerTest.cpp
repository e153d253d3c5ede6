/*
 * Drives the rewarded and interstitial ad manager against the in-process house ad service, in a
 * world that holds only the ad objects. A test picks how the service behaves, steps frames, then
 * checks the manager's states, its exact log lines and the global time scale and audio. Scaled
 * stepping serves start-up and the preload; once an ad is up the time scale is 0, so those tests
 * step unscaled time. Most expected times add the service's 0.25 s answer to a manager delay, with
 * a little slack.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/ads/HouseAdService.h"
#include "game/ads/NoAdNotice.h"
#include "game/ads/VantorAdmobManager.h"
#include "game/scene/AdInterfaceBuilder.h"
#include "tests/support/TestWorld.h"

namespace vantor::game {
namespace {

using Kind = VantorAdmobManager::RewardedAdType;
using Interstitial = VantorAdmobManager::InterstitialAdType;
using State = VantorAdmobManager::AdState;

// The ad part of the scene on its own, with every log line recorded ("E " marks errors).
struct AdsFixture {
  testing::TestWorld tw;
  std::vector<std::string> lines;
  // Runs in step with lines, index for index. Clearing lines alone breaks the pairing that TimesOf
  // relies on.
  std::vector<float> lineTimes;  // real time of each line

  explicit AdsFixture(AdServiceMode mode = AdServiceMode::House, float frameTime = 1.0f / 60.0f) : tw(frameTime) {
    // Installed before the ads are built, so the start-up lines are recorded too.
    Log::SetListener([this](LogLevel level, std::string_view line) {
      lines.push_back((level == LogLevel::Error ? "E " : "") + std::string(line));
      lineTimes.push_back(Time::unscaledTime);
    });
    // A setting of the whole class, so it is set before the scene is built and put back in the
    // destructor. Tests that change the service midway set the mode of the instance instead.
    HouseAdService::runMode = mode;
    BuildScope scope(tw.world());
    BuildAds(tw.world(), {}, {});
  }
  // These values are global and a show changes the audio ones, so a test that ends with an ad
  // still up would otherwise hand a muted, paused listener to the next.
  ~AdsFixture() {
    HouseAdService::runMode = AdServiceMode::House;
    AudioListener::pause = false;
    AudioListener::volume = 1.0f;
  }
  VantorAdmobManager& ads() { return *tw.world().FindObjectOfType<VantorAdmobManager>(); }
  HouseAdService& service() { return *tw.world().FindObjectOfType<HouseAdService>(); }
  // Start-up, initialisation and the preload 3 s later, all answered.
  void Ready() {
    // The preload starts at 3 s and is answered 0.25 s later, which leaves about 0.15 s of slack.
    tw.StepSeconds(3.4f);
    ASSERT_EQ(ads().StateOf(Kind::Gem), State::Held);
  }
  // Matches whole lines, so an error is found only with its "E " prefix.
  size_t Count(const std::string& line) const { return std::count(lines.begin(), lines.end(), line); }
  std::vector<float> TimesOf(const std::string& line) const {
    std::vector<float> times;
    for (size_t i = 0; i < lines.size(); ++i)
      if (lines[i] == line) times.push_back(lineTimes[i]);
    return times;
  }
};

TEST(AdManager, InitialisesOnceWithTheChildTagsAndPreloadsEveryKindThreeSecondsLater) {
  AdsFixture f;
  f.tw.StepFrames(1);
  // The optional has three states: false while an initialisation is pending, true once it
  // succeeded, and empty after a failure.
  EXPECT_EQ(VantorAdmobManager::_isInitialized, std::optional<bool>(false));
  EXPECT_TRUE(f.service().requestConfiguration().tagForChildDirectedTreatment);
  EXPECT_TRUE(f.service().requestConfiguration().tagForUnderAgeOfConsent);
  f.tw.StepSeconds(2.8f);
  EXPECT_EQ(VantorAdmobManager::_isInitialized, std::optional<bool>(true));
  EXPECT_EQ(f.ads().StateOf(Kind::Revive), State::Empty);
  f.tw.StepSeconds(0.3f);
  EXPECT_EQ(f.ads().StateOf(Kind::Revive), State::Loading);
  EXPECT_EQ(f.ads().StateOf(Interstitial::Play), State::Loading);
  f.tw.StepSeconds(0.3f);
  for (Kind k : {Kind::Revive, Kind::FreeSpin, Kind::Cash, Kind::Gem}) EXPECT_EQ(f.ads().StateOf(k), State::Held);
  // Three initialisation lines, two interstitial loads and four rewarded loads make the nine; the
  // answers come after them.
  const std::vector<std::string> start(f.lines.begin(), f.lines.begin() + 9);
  EXPECT_EQ(start, (std::vector<std::string>{"Google Mobile Ads Initializing.", "Adapter HouseAdService is Ready",
                                             "Google Mobile Ads initialization complete.",
                                             "Loading the interstitial ad.", "Loading the interstitial ad.",
                                             "Loading the rewarded ad.", "Loading the rewarded ad.",
                                             "Loading the rewarded ad.", "Loading the rewarded ad."}));
  // Response ids count up with each load, so the last of the six preloads carries house-6.
  EXPECT_EQ(f.lines.back(), "Rewarded ad loaded with response : {ResponseId: house-6, Adapter: HouseAdService}");
}

TEST(AdManager, TheTestSwitchSelectsTheSharedTestUnits) {
  for (bool isTest : {true, false}) {
    AdsFixture f;
    // Play and Cash are checked below although these units belong to rematch and revive: in test
    // mode the kinds of one format share one unit.
    f.service().adUnits = {f.ads().rematchTest, f.ads().reviveTest};  // the service fills only the test units
    f.ads().isTest = isTest;
    // Long enough for the preload and its answer, but short of the first retry 5 s after a
    // failure, so the cash error appears exactly once.
    f.tw.StepSeconds(3.5f);
    const State expected = isTest ? State::Held : State::Empty;
    EXPECT_EQ(f.ads().StateOf(Interstitial::Play), expected) << isTest;
    EXPECT_EQ(f.ads().StateOf(Kind::Cash), expected) << isTest;
    EXPECT_EQ(f.Count("E Rewarded ad failed to load an ad with error : Unknown ad unit " + f.ads().cash + "."),
              isTest ? 0u : 1u);
  }
}

TEST(AdManager, AShowLogsEveryEventAndThePaidEventTwice) {
  AdsFixture f;
  f.Ready();
  f.lines.clear();
  f.service().SetNextOutcome(ShowOutcome::RewardClose);
  ASSERT_TRUE(f.ads().ShowRewardedAd(Kind::Gem, nullptr));
  // Covers the whole show, its close and the answer to the reload that the close starts.
  f.tw.StepUnscaledSeconds(5.5f);
  EXPECT_EQ(f.lines, (std::vector<std::string>{
                         "Rewarded ad full screen content opened.", "Rewarded ad recorded an impression.",
                         "Rewarded ad paid 0 USD.", "Rewarded ad paid 0 USD.",
                         "Rewarded ad rewarded the user. Type: reward, amount: 1.",
                         "Rewarded ad full screen content closed.", "Loading the rewarded ad.",
                         "Rewarded ad loaded with response : {ResponseId: house-7, Adapter: HouseAdService}"}));
}

// What the user or the service does with one rewarded ad, and what the caller gets.
struct ShowCase {
  const char* name;
  ShowOutcome outcome;
  // Must be back both when the reward is paid and after the ad has gone; 0 stands for a game
  // already paused.
  float timeScaleBefore;
  float realSeconds;  // before the user's close, if any
  bool userCloses;
  // How many times the reward callback must have run by the end.
  int paid;
};

// Each row gets a fresh fixture and goes through the same steps: show, check that the game is
// frozen and silent, let the outcome play out, then check payout and restoration. For "closed
// before the countdown" the user closes after 2 s and nothing is paid; after 5.3 s the same close
// pays once.
TEST(AdManager, EveryShowOutcomePaysAtMostOnceAfterTheCloseAndGivesTheGameBackAsItWas) {
  const ShowCase cases[] = {
      {"reward then close", ShowOutcome::RewardClose, 1.0f, 5.3f, false, 1},
      {"over a paused pop-up", ShowOutcome::RewardClose, 0.0f, 5.3f, false, 1},
      {"closed early", ShowOutcome::CloseEarly, 1.0f, 1.3f, false, 0},
      {"failed to show", ShowOutcome::FailShow, 1.0f, 0.1f, false, 0},
      {"close before reward", ShowOutcome::CloseThenReward, 1.0f, 5.3f, false, 1},
      {"reward twice", ShowOutcome::RewardTwice, 1.0f, 5.3f, false, 1},
      {"watched, then closed", ShowOutcome::Watch, 1.0f, 5.3f, true, 1},
      {"closed before the countdown", ShowOutcome::Watch, 1.0f, 2.0f, true, 0},
      {"never answers", ShowOutcome::Hang, 1.0f, 60.2f, false, 0},
  };
  for (const ShowCase& c : cases) {
    SCOPED_TRACE(c.name);
    AdsFixture f;
    f.Ready();
    Time::timeScale = c.timeScaleBefore;
    // Deliberately not the default 1, so resetting to full volume instead of the earlier value
    // would fail.
    AudioListener::volume = 0.7f;
    f.service().SetNextOutcome(c.outcome);
    int paid = 0;
    float scaleAtPay = -1.0f;
    bool adUpAtPay = true;
    ASSERT_TRUE(f.ads().ShowRewardedAd(Kind::Gem, [&] {
      ++paid;
      scaleAtPay = Time::timeScale;
      // Sampled inside the callback, because the reward must come only after both the service and
      // the manager have let go of the ad.
      adUpAtPay = f.service().isShowing() || f.ads().IsShowingAd();
    }));
    EXPECT_EQ(Time::timeScale, 0.0f);
    EXPECT_TRUE(AudioListener::pause);
    EXPECT_EQ(AudioListener::volume, 0.0f);
    EXPECT_EQ(f.ads().StateOf(Kind::Gem), State::Showing);
    f.tw.StepUnscaledSeconds(c.realSeconds);
    if (c.userCloses) {
      EXPECT_EQ(paid, 0);  // an earned reward waits for the close
      EXPECT_TRUE(f.service().CloseByUser());
    }
    // Gives the manager frames in which to handle a user's close made just above.
    f.tw.StepFrames(2);
    EXPECT_EQ(paid, c.paid);
    if (paid) {
      EXPECT_EQ(scaleAtPay, c.timeScaleBefore);
      EXPECT_FALSE(adUpAtPay);
    }
    EXPECT_FALSE(f.service().isShowing());
    EXPECT_EQ(Time::timeScale, c.timeScaleBefore);
    EXPECT_FALSE(AudioListener::pause);
    EXPECT_FLOAT_EQ(AudioListener::volume, 0.7f);
    EXPECT_EQ(f.ads().paidRewards, c.paid);
    f.tw.StepUnscaledSeconds(0.3f);
    EXPECT_EQ(f.ads().StateOf(Kind::Gem), State::Held);  // reloaded after the close or failure
    f.tw.StepUnscaledSeconds(6.0f);
    EXPECT_EQ(paid, c.paid);  // nothing arrives late
  }
}

TEST(AdManager, AnAdStillUpWhenTheWindowRegainsFocusIsGivenUp) {
  AdsFixture f;
  f.Ready();
  f.service().SetNextOutcome(ShowOutcome::Hang);
  ASSERT_TRUE(f.ads().ShowRewardedAd(Kind::Revive, nullptr));
  f.tw.StepUnscaledSeconds(3.0f);
  f.ads().OnApplicationFocus(false);
  EXPECT_TRUE(f.ads().IsShowingAd());
  f.ads().OnApplicationFocus(true);
  f.tw.StepUnscaledSeconds(0.5f);
  EXPECT_TRUE(f.ads().IsShowingAd());  // a close may still come with the focus
  f.tw.StepUnscaledSeconds(0.6f);
  EXPECT_FALSE(f.ads().IsShowingAd());
  EXPECT_FALSE(f.service().isShowing());
  EXPECT_EQ(Time::timeScale, 1.0f);
  EXPECT_EQ(f.Count("E Rewarded ad failed to open full screen content with error : "
                    "The ad did not close when the game came back."),
            1u);
}

TEST(AdManager, ACallerWhoseAdIsNotReadySeesTheNoticeAndTheGameRuns) {
  AdsFixture f;
  // Well before the preload at 3 s, so no kind has an ad yet.
  f.tw.StepFrames(2);
  EXPECT_FALSE(f.ads().IsRewardedAdReady(Kind::Gem));
  EXPECT_FALSE(f.ads().ShowRewardedAd(Kind::Gem, [] { FAIL() << "paid without an ad"; }));
  EXPECT_EQ(f.lines.back(), "Rewarded Ad Gem is Null.");
  EXPECT_EQ(Time::timeScale, 1.0f);
  EXPECT_TRUE(NoAdNotice::Instance->shown());
  f.tw.StepUnscaledSeconds(2.2f);
  EXPECT_FALSE(NoAdNotice::Instance->shown());
}

TEST(AdManager, FailedLoadsAreRetriedWithBackOffUpToAMinute) {
  // Coarse frames keep the 150 s to about 3000 steps.
  AdsFixture f(AdServiceMode::NoFill, 0.05f);
  f.tw.StepUnscaledSeconds(150.0f);
  EXPECT_GE(f.Count("E Rewarded ad failed to load an ad with error : No fill."), 4u);
  EXPECT_GE(f.Count("E interstitial ad failed to load an ad with error : No fill."), 2u);
  // Six rewarded loads per attempt of the four kinds: take the first kind's attempts.
  std::vector<float> attempts = f.TimesOf("Loading the rewarded ad.");
  std::vector<float> gem;
  // The four rewarded kinds log the same text and retry in step, so every fourth line belongs to
  // one kind.
  for (size_t i = 0; i < attempts.size(); i += 4) gem.push_back(attempts[i]);
  ASSERT_GE(gem.size(), 6u);
  const float waits[] = {5, 10, 20, 40, 60};
  // A wait runs from the failure, not from the load, so the answer delay is taken off the gap. The
  // fifth wait is 60 s where doubling would give 80, and the tolerance allows about two frames of
  // 0.05 s.
  for (size_t i = 0; i < 5; ++i)
    EXPECT_NEAR(gem[i + 1] - gem[i] - f.service().answerDelay, waits[i], 0.11f) << i;
  EXPECT_EQ(f.ads().StateOf(Kind::Gem), State::Empty);

  f.service().mode = AdServiceMode::House;  // the network fills again
  // The sixth attempt fails near 139.5 s, so the next one falls near 199.5 s, inside the 211 s
  // reached here.
  f.tw.StepUnscaledSeconds(61.0f);
  EXPECT_EQ(f.ads().StateOf(Kind::Gem), State::Held);
  EXPECT_EQ(f.ads().StateOf(Interstitial::Rematch), State::Held);
}

TEST(AdManager, AFailedInitialisationIsRetriedAndTheAdsLoadOnceItSucceeds) {
  AdsFixture f(AdServiceMode::InitFail);
  f.tw.StepSeconds(3.5f);
  EXPECT_EQ(f.Count("E Google Mobile Ads initialization failed."), 1u);
  EXPECT_FALSE(VantorAdmobManager::_isInitialized.has_value());
  EXPECT_EQ(f.Count("Loading the rewarded ad."), 0u);  // LoadAds found no service
  f.service().mode = AdServiceMode::House;
  // Failure near 0.25 s, retry near 5.25 s, answer near 5.5 s; the clock now stands at 5.65 s.
  f.tw.StepUnscaledSeconds(2.15f);  // the retry comes 5 s after the failure and is answered 0.25 s later
  EXPECT_EQ(VantorAdmobManager::_isInitialized, std::optional<bool>(true));
  EXPECT_EQ(f.Count("Google Mobile Ads Initializing."), 2u);
  // The preload at 3 s has already passed without loading, so the late success itself has to start
  // the loads.
  f.tw.StepUnscaledSeconds(0.3f);
  EXPECT_EQ(f.ads().StateOf(Kind::Revive), State::Held);
}

TEST(AdManager, AServiceThatNeverAnswersLeavesTheKindsLoadingAndCallersToldSo) {
  AdsFixture f(AdServiceMode::Off);
  f.tw.StepSeconds(10.0f);
  // Still pending rather than failed, and in that state the preload does send its requests, which
  // then stay in Loading.
  EXPECT_EQ(VantorAdmobManager::_isInitialized, std::optional<bool>(false));
  EXPECT_EQ(f.ads().StateOf(Kind::Revive), State::Loading);
  EXPECT_FALSE(f.ads().ShowRewardedAd(Kind::Revive, nullptr));
  EXPECT_TRUE(NoAdNotice::Instance->shown());
  EXPECT_EQ(Time::timeScale, 1.0f);
}

TEST(AdManager, TheFirstPlayInterstitialIsSkippedAndTheSecondShows) {
  AdsFixture f;
  f.Ready();
  f.lines.clear();
  // The first Play request is only counted: no log line and no ad, even though one is held.
  f.ads().ShowInterstitialAd(Interstitial::Play);
  EXPECT_TRUE(f.lines.empty());
  EXPECT_EQ(f.ads().playCount, 1);
  EXPECT_FALSE(f.ads().IsShowingAd());
  f.service().SetNextOutcome(ShowOutcome::RewardClose);
  f.ads().ShowInterstitialAd(Interstitial::Play);
  // The line names Rematch although Play was requested; the state check below ties the show to
  // Play.
  EXPECT_EQ(f.lines.back(), "Showing Rematch interstitial ad.");
  EXPECT_EQ(f.ads().StateOf(Interstitial::Play), State::Showing);
  f.ads().ShowInterstitialAd(Interstitial::Rematch);  // one ad at a time
  EXPECT_EQ(f.lines.back(), "E Interstitial Rematch ad is not ready yet.");
  f.tw.StepUnscaledSeconds(5.3f);
  EXPECT_FALSE(f.ads().IsShowingAd());
  EXPECT_EQ(Time::timeScale, 1.0f);
  EXPECT_EQ(f.Count("Interstitial ad full screen content closed."), 1u);
  EXPECT_EQ(f.ads().playCount, 1);
}

TEST(AdManager, ASecondManagerRemovesItsObject) {
  AdsFixture f;
  f.tw.StepFrames(1);
  GameObject* second = f.tw.Create("SecondAdManager");
  second->AddComponent<VantorAdmobManager>()->service = &f.service();
  // Taken while the object is alive; it turns false once the object is destroyed, where the raw
  // pointer could not be tested.
  Ref<GameObject> ref(second);
  f.tw.StepFrames(2);
  EXPECT_FALSE(ref);
  EXPECT_EQ(&VantorAdmobManager::Instance->gameObject(), f.tw.world().Find("AdManager"));
  // A single line shows that the second manager did not start an initialisation of its own before
  // it went.
  EXPECT_EQ(f.Count("Google Mobile Ads Initializing."), 1u);
}

}  // namespace
}  // namespace vantor::game
