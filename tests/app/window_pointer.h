#pragma once
// Input for a real window from inside the test: the system pointer and keys,
// pushed as the events a person's mouse and keyboard would send.

#include <SDL.h>

#include <cmath>

#include "platform/input/input.h"

namespace swish::testing {

// Moves the system pointer as the sample says: a motion, and a press or a
// release when the held state changes. Window points are drawable pixels here
// (no high-DPI scaling under Xvfb), y down from the top.
inline void PushPointer(const PointerSample& s, bool& wasHeld) {
    const int x = int(std::lround(s.position.x));
    const int y = Screen::height() - int(std::lround(s.position.y));
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = x;
    motion.motion.y = y;
    SDL_PushEvent(&motion);
    if (s.held != wasHeld) {
        SDL_Event button{};
        button.type = s.held ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        button.button.button = SDL_BUTTON_LEFT;
        button.button.x = x;
        button.button.y = y;
        SDL_PushEvent(&button);
        wasHeld = s.held;
    }
}

// A key goes down and up.
inline void PushKey(SDL_Keycode key) {
    SDL_Event down{};
    down.type = SDL_KEYDOWN;
    down.key.keysym.sym = key;
    down.key.state = SDL_PRESSED;
    SDL_PushEvent(&down);
    SDL_Event up = down;
    up.type = SDL_KEYUP;
    up.key.state = SDL_RELEASED;
    SDL_PushEvent(&up);
}

}  // namespace swish::testing
