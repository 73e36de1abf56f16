#include "engine/scene/ParticleSystem.h"

#include "engine/Engine.h"

namespace engine {

void ParticleSystem::Play() {
    playing_ = true;
    elapsed_ = 0;
    seed_ = Engine::Current().random().NextU32();
}

void ParticleSystem::Stop() {
    if (playing_) Finish();
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleSystem::Update() {
    if (!playing_) return;
    elapsed_ += useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    if (elapsed_ < duration) return;
    if (loop) {
        elapsed_ = 0;
        return;
    }
    Finish();
}

void ParticleSystem::Finish() {
    playing_ = false;
    switch (stopAction) {
        case StopAction::None:
            break;
        case StopAction::Disable:
            gameObject()->SetActive(false);
            break;
        case StopAction::Destroy:
            GameObject::Destroy(gameObject());
            break;
        case StopAction::Callback:
            stopped.Invoke();
            break;
    }
}

}  // namespace engine
