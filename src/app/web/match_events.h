#pragma once
// The browser build tells the page what happens in a match, one line on the
// console per event, so that the page (and whoever watches it) can follow play:
//
//     swishline: level 1
//     swishline: throw
//     swishline: basket player 1
//     swishline: coins 10
//     swishline: basket bot 1
//     swishline: match over, winner player
//
// Watch() looks at the scene after each frame and prints what changed.

#include <ostream>

namespace swish {

class Scene;

class MatchEvents {
public:
    explicit MatchEvents(std::ostream& out) : out_(out) {}
    void Watch(Scene& scene);

private:
    std::ostream& out_;
    int level_ = -1;
    bool throwing_ = false;
    int playerScore_ = 0;
    int botScore_ = 0;
    int coins_ = -1;
    bool over_ = false;
};

}  // namespace swish
