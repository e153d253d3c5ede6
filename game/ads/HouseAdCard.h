#pragma once
// The full-screen card of a house ad: the advertised car's own model in its paint,
// its name and price (an offer while the player does not own it), the countdown
// and the close button that wakes when it ends.
#include "engine/core/Component.h"

namespace vantor {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace vantor

namespace vantor::game {

struct HouseOffer;
class HouseAdShowcase;

class HouseAdCard : public Component {
 public:
  // Scene.
  Text* carNameText = nullptr;
  Text* priceText = nullptr;
  Image* coinIcon = nullptr;
  Image* gemIcon = nullptr;
  HouseAdShowcase* showcase = nullptr;  // the car's model over the card's picture frame
  Text* taglineText = nullptr;
  Text* forSaleText = nullptr;
  GameObject* priceChip = nullptr;
  GameObject* countdown = nullptr;  // the ring and its seconds, over the close button
  Text* countdownText = nullptr;
  Image* countdownRing = nullptr;
  Text* statusText = nullptr;
  Button* closeButton = nullptr;

  void Present(const HouseOffer& offer, bool rewarded);
  // An ad that does not answer: the card stays up without a countdown.
  void ShowWaiting();
  void SetRemaining(float remaining, float total);
  void CountdownEnded(bool rewarded);
  void Hide();
  bool shown() const;
};

}  // namespace vantor::game
