#pragma once
// The demo court, a scene of its own for the window tests and the frame
// benchmark (the game never shows it): a sky, a wooden floor, a hoop (pole,
// arm, backboard, rim and a net that swings), a ball that flies into the hoop
// again and again with a fire trail, a confetti burst at each basket, and a
// title with a button on the interface.
//
// Everything moves through animator clips and particle systems, so the scene
// runs the same headless. Object names the tests look for: "Main Camera",
// "Ball" (the ball's sphere), "Hoop", "Floor", "Rim", "Net", "Confetti",
// "Fire Trail".

namespace swish {

class Scene;

void BuildDemoScene(Scene& scene);

namespace DemoScene {
// One throw, from the ball leaving the hand to the next throw, in seconds.
constexpr float kRoundSeconds = 2.4f;
// The ball's sphere radius in metres.
constexpr float kBallRadius = 0.24f;
}  // namespace DemoScene

}  // namespace swish
