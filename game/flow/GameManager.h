#pragma once
#include "engine/Engine.h"

namespace Game {

// Entry object of the game scene: starts a game when the scene starts, and restarts.
class GameManager : public engine::Component {
  public:
    static inline engine::Ref<GameManager> inst;
    float _curTime = 0;

    void Inits();
    void Restart();

  protected:
    void Awake() override;
    void Start() override { Inits(); }
    void Update() override { _curTime += engine::Time::deltaTime(); }
};

}  // namespace Game
