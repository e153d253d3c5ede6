/*
 * Collects typed text and editing keys from SDL in one shared queue until Take hands them over.
 * BeginCapture registers an event watch that feeds the queue, and EndCapture only switches it off.
 * QueueText and QueueKey can also be called directly, whether or not capture is on.
 */
#include "engine/ui/TextInput.h"

#include <SDL.h>

namespace vantor {
namespace {

struct State {
  std::vector<TextEdit> queue;
  bool capturing = false;
};

State& S() {
  static State state;
  return state;
}

int Watch(void*, SDL_Event* event) {
  // The watch stays registered after EndCapture, so this check is what stops it from queuing.
  if (!S().capturing) return 0;
  if (event->type == SDL_TEXTINPUT) {
    TextInput::QueueText(event->text.text);
  } else if (event->type == SDL_KEYDOWN) {
    switch (event->key.keysym.sym) {
      case SDLK_BACKSPACE: TextInput::QueueKey(EditKey::Backspace); break;
      case SDLK_DELETE: TextInput::QueueKey(EditKey::Delete); break;
      case SDLK_LEFT: TextInput::QueueKey(EditKey::Left); break;
      case SDLK_RIGHT: TextInput::QueueKey(EditKey::Right); break;
      case SDLK_HOME: TextInput::QueueKey(EditKey::Home); break;
      case SDLK_END: TextInput::QueueKey(EditKey::End); break;
      case SDLK_RETURN:
      case SDLK_KP_ENTER: TextInput::QueueKey(EditKey::Submit); break;
      case SDLK_ESCAPE: TextInput::QueueKey(EditKey::Cancel); break;
      default: break;
    }
  }
  // SDL ignores the result of an event watch; the event still reaches the normal queue.
  return 0;
}

}  // namespace

// The flag marks the entry as text, so the key given here is only a filler.
void TextInput::QueueText(std::string utf8) { S().queue.push_back({std::move(utf8), false, EditKey::Submit}); }
void TextInput::QueueKey(EditKey key) { S().queue.push_back({{}, true, key}); }

std::vector<TextEdit> TextInput::Take() {
  std::vector<TextEdit> out;
  // Swapping empties the queue as it is read, so an edit is handed out once.
  out.swap(S().queue);
  return out;
}

void TextInput::Clear() { S().queue.clear(); }

void TextInput::BeginCapture() {
  State& s = S();
  s.capturing = true;
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;  // headless: edits come from automation only
  // Re-added each time: SDL drops its watches when it shuts down and may be started again.
  SDL_DelEventWatch(Watch, nullptr);
  // Removing the watch first keeps a repeated BeginCapture from queuing each edit twice.
  SDL_AddEventWatch(Watch, nullptr);
  SDL_StartTextInput();
}

void TextInput::EndCapture() {
  State& s = S();
  s.capturing = false;
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_StopTextInput();
}

bool TextInput::capturing() { return S().capturing; }

}  // namespace vantor
