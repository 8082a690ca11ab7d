#pragma once
// src/scenes/boot_scene.h: the boot scene (build index 0).
//
//   Starter              the boot (Starter); isDeveloper as given
//   Kesto_Manager        the publisher services' host, inactive until the boot
//   Canvas               developer boot only:
//     Menu               hidden until the boot shows it
//       TestAB 0, TestAB 1, ResetConfig       buttons
//       Open_Kesto                            toggle
//       Haptics                               button: shows / hides the panel below
//       HapticsTester                         the haptics test panel (placeholder)

namespace swish {

class Scene;

void BuildBootScene(Scene& scene, bool developer);

}  // namespace swish
