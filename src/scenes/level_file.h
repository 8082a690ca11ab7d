#pragma once
// A level file: what differs from one level to the next.
//
// The object structure of hoops, balls and panels lives in the prefabs; a level
// file only places them and sets the tuning. Loading validates everything: a
// missing field, a wrong type, a value outside its range, a list longer than
// its bound or a hoop that no tap can score (scenes/level_reach.h) stops the
// load with "<file>: <field>: <what is wrong>" and nothing of the level is
// played. The file itself is read by the rules of scenes/json_file.h.
//
//   {
//     "name": "Warm-up",
//     "player": {
//       "ControlMethod": "Tap",              // "Tap", "Slide" or "Both"
//       "ApplyFinalHoop": false,
//       "timeToRebuild": 1.0,                // 0 to 5 s
//       "HorizontalHelperLength": 1.2,       // 0 to 3 units
//       "TargetHorizontalFocus": 1.0,        // 0 to 1
//       "feedbackSize": 2.0,                 // 0.3 to 3
//       "BallScale": 1.0,                    // 0.5 to 2
//       "isClickBotHoopWhenFinal": true,
//       "throwPoint": [0, 2.2, 0]
//     },
//     "course": [ {"position": [0, 0, 11], "euler": [0, 180, 0], "scale": 1.0}, … ],
//     "finalHoop": {"position": [0, 0, 16], "euler": [0, 180, 0], "scale": 1.2},
//     "bot": null,                           // or {"timeToRebuild": 2, "throwPoint": [...],
//                                            //     "hoopAimPoints": [{"offset": [...], "forward": [...]}, …],
//                                            //     "finalAimPoints": [...]}
//     "camera": {"position": [0, 4.2, -6.5], "euler": [12, 0, 0], "fieldOfView": 60}
//   }

#include <optional>
#include <string>
#include <vector>

#include "platform/math/vector3.h"
#include "scenes/json_file.h"
#include "throwing/controls.h"

namespace swish {

struct Placement {
    Vector3 position;
    Vector3 euler;      // degrees, applied z, x, y
    float scale = 1.0f;  // uniform local scale
};

// An aim point of the bot: an offset from its hoop's root (in the hoop's local
// space) and the direction the point faces; the bot throws 0.2 beyond it.
struct AimPoint {
    Vector3 offset;
    Vector3 forward = Vector3::forward();
};

struct BotData {
    float timeToRebuild = 2.0f;
    Vector3 throwPoint;
    std::vector<AimPoint> hoopAimPoints;
    std::vector<AimPoint> finalAimPoints;
};

struct CameraData {
    Vector3 position;
    Vector3 euler;
    float fieldOfView = 60.0f;
};

struct LevelData {
    std::string file;  // where it was read from, for messages
    std::string name;
    Controls ControlMethod = Controls::Slide;
    bool ApplyFinalHoop = true;
    float timeToRebuild = 1.0f;
    float HorizontalHelperLength = 1.2f;
    float TargetHorizontalFocus = 1.0f;
    float feedbackSize = 2.0f;
    float BallScale = 1.0f;
    bool isClickBotHoopWhenFinal = true;
    Vector3 throwPoint;
    std::vector<Placement> course;
    Placement finalHoop;
    std::optional<BotData> bot;
    CameraData camera;
};

// Reads and validates one level file, its hoops' reachability included. Throws LevelFileError.
LevelData LoadLevelFile(const std::string& path);
// The same from text already in memory (`file` names it in messages).
LevelData ParseLevel(const std::string& text, const std::string& file);

// The build list file: the boot scene and the level files in build order.
struct BuildFile {
    std::vector<std::string> levelFiles;  // paths, in build order from index 1
};
BuildFile LoadBuildFile(const std::string& path);

}  // namespace swish
