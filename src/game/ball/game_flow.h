#pragma once
// What the ball needs of the game screen: the run's score, the win and the
// death. The game screen (ZorbelActivity) implements it and installs itself
// when it is created; tests install a fake. Without one the ball plays on and
// its calls go nowhere.
namespace Zorbel {

class GameFlow {
public:
    virtual ~GameFlow() = default;
    virtual int GetScore() = 0;
    virtual void SetScore(int score) = 0;
    // The last platform of the tower has been destroyed.
    virtual void OnGameWin() = 0;
    // The ball died on an obstacle: revive offer or game over.
    virtual void CheckGameOverRevive() = 0;

    // The installed game screen, or null. It must remove itself (SetCurrent(nullptr)) before it goes.
    static GameFlow* Current() { return current_; }
    static void SetCurrent(GameFlow* flow) { current_ = flow; }

private:
    static inline GameFlow* current_ = nullptr;
};

}  // namespace Zorbel
