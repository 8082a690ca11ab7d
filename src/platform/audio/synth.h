#pragma once

// Every sound of the game, synthesised in code: no audio files ship with Swishline.
//
// Each call builds its clip from scratch (a few milliseconds of work) and always
// returns the same samples: noise comes from fixed seeds. Build the clips once
// and share the pointers between sources; OnFirstPlay builds one only when it is
// first played.
//
// All clips are mono at AudioClip::kSampleRate, start and end in silence (short
// fades, so nothing clicks), and peak below 1 so several can sound together
// before the mixer's limiter has anything to do.

#include <vector>

#include "platform/audio/audio_clip.h"

namespace swish::Synth {

// Ball and court.
AudioClipRef Swish();          // the net brushing past a clean basket (0.55 s)
AudioClipRef RimClang();       // ball hitting the steel rim: a ringing, inharmonic clang (1.1 s)
AudioClipRef BoardThud();      // ball on the backboard: a panel thump with a slap on top (0.4 s)
AudioClipRef FloorBounce();    // ball bouncing on a wooden floor: a hollow, falling boom (0.3 s)

// Rewards and shop.
AudioClipRef Bell();           // a bright cup bell, one strike (1.6 s)
AudioClipRef CashRegister();   // cha-ching: key clatter, drawer, bell and a few coins (1.2 s)
AudioClipRef CoinTick();       // a two-note coin blip; loops seamlessly as a counter tick (0.09 s)
AudioClipRef WinJingle();      // rising major arpeggio into a sparkling chord (1.9 s)
AudioClipRef LoseJingle();     // four falling muted-horn "wah"s, the last one wobbling down (2.1 s)

// Effects and interface.
AudioClipRef Fireball();       // a rushing, crackling whoosh for the fire trail (0.9 s)
AudioClipRef FuseHiss();       // a short spitting fuse spark (0.6 s)
AudioClipRef ButtonClick();    // a soft, short tock for buttons (0.06 s)

// Announcer calls: formant-synthesised voice, an excited rise-and-fall of pitch.
AudioClipRef CheerWow();       // "wow!"
AudioClipRef CheerYeah();      // "yeah!"
AudioClipRef CheerGreat();     // "great!"
AudioClipRef CheerNice();      // "nice!"

// The announcer calls above, for picking one at random.
std::vector<AudioClipRef> Cheers();

// Every clip above, in the order listed.
std::vector<AudioClipRef> All();

// One of the clips above as the game holds it: its length known now, its samples
// synthesised when it is first played (AudioClip::Later). OnFirstPlay(Synth::Swish).
AudioClipRef OnFirstPlay(AudioClipRef (*clip)());

}  // namespace swish::Synth
