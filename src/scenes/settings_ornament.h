#pragma once
// The game's ornament on the services' settings panel: the ball marker turning
// slowly in the sheet's top corners, as on the game's own menus.

namespace swish {

class GameObject;

// Adds the ornament to the settings panel's sheet (the panel holds the
// match's pause, so the ornament turns while the match stands still).
void AddSettingsOrnament(GameObject& sheet);

}  // namespace swish
