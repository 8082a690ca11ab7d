// tests/judging/match_world.h: a small match world for the judge, bot and race-bar tests.
//
// A real engine with one open scene, a real save file in a temporary folder
// (its store behind Prefs), the game's random stream seeded, the recording
// haptics, a headless sound device (sources play for their clips' length of
// game time), and the local publisher services on the same save (so notices land
// in its events table). On top of it, helpers that build the two throwers'
// controllers as the level would carry them.
//
// The throwers' own behaviours are present but not running (their fields and
// operations are what the judges and the bar use; their frame steps belong to
// their own tests), unless a test switches them on.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bot/throw_bot.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/headless_audio_device.h"
#include "platform/math/random.h"
#include "platform/physics/box_collider.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/time.h"
#include "platform/services/local_services.h"
#include "support/engine/recording_haptics.h"
#include "platform/store/event_log.h"
#include "platform/store/prefs.h"
#include "platform/store/save_database.h"
#include "platform/store/save_folder.h"
#include "platform/store/store.h"
#include "throwing/throw.h"

namespace swish::testing {

inline constexpr float kFrame = 1.0f / 60.0f;

class MatchWorld {
public:
    explicit MatchWorld(std::uint64_t seed = 20261223) {
        save = SaveDatabase::Open(folder.File("save.db"), messages);
        store = std::make_unique<Store>(*save);
        Prefs::Use(store.get());
        Random::InitState(seed);
        Haptics::Use(&haptics);
        services = std::make_unique<LocalServices>(*save, seed);
        PublisherServices::Use(services.get());
        engine = std::make_unique<Engine>();
        engine->advanceClocks = [this](float dt) { audio.Advance(dt); };
        engine->scenes().OpenNow("match", nullptr);
        PublisherServices::StartInstalled();
    }
    ~MatchWorld() {
        engine.reset();
        PublisherServices::StopInstalled();
        PublisherServices::Use(nullptr);
        Haptics::Use(nullptr);
        Prefs::Use(nullptr);
    }
    MatchWorld(const MatchWorld&) = delete;
    MatchWorld& operator=(const MatchWorld&) = delete;

    // ----- Time -----
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Frame(kFrame);
    }
    void Seconds(float s) { Frames(int(s * 60.0f + 0.5f)); }
    // Runs frames until `done` holds, at most `limit` seconds; true when it held.
    template <class Pred>
    bool RunUntil(Pred done, float limit = 10.0f) {
        for (int i = 0; i < int(limit * 60.0f); ++i) {
            if (done()) return true;
            engine->Frame(kFrame);
        }
        return done();
    }

    // ----- Looking around -----
    // Every live object with this name, oldest first.
    std::vector<GameObject*> Named(const std::string& name) const {
        std::vector<GameObject*> out;
        for (GameObject* o : engine->activeScene().Objects())
            if (o->name == name) out.push_back(o);
        return out;
    }
    // The publisher's level-finished notices so far.
    std::vector<EventRow> LevelFinishedNotices() const {
        std::vector<EventRow> out;
        for (const EventRow& row : EventLog(*save).All())
            if (row.kind.find("finished") != std::string::npos) out.push_back(row);
        return out;
    }
    int MediumImpacts() const {
        int n = 0;
        for (const auto& c : haptics.calls) n += !c.plain && c.kind == HapticTypes::MediumImpact;
        return n;
    }

    // ----- Building blocks -----
    // The main camera.
    Camera* MakeCamera(Vector3 position, Vector3 euler) {
        GameObject* o = GameObject::Create("Main Camera");
        o->tag = Camera::kMainCameraTag;
        o->transform()->SetPosition(position);
        o->transform()->SetEulerAngles(euler);
        return o->AddComponent<Camera>();
    }
    // A sound source with a clip of `seconds` of silence.
    static AudioSource* MakeSound(GameObject* on, float seconds = 1.0f) {
        auto* source = on->AddComponent<AudioSource>();
        source->clip = std::make_shared<AudioClip>("sound", std::vector<float>(size_t(seconds * AudioClip::kSampleRate), 0.0f));
        return source;
    }
    // A particle effect that waits to be played.
    static ParticleSystem* MakeEffect(const std::string& name) {
        auto* ps = GameObject::Create(name)->AddComponent<ParticleSystem>();
        ps->playOnAwake = false;
        ps->loop = false;
        return ps;
    }
    // A static trigger box: `size` world units, centred at `position`.
    static GameObject* MakeTrigger(const std::string& name, Vector3 position, Vector3 size, Transform* parent = nullptr) {
        GameObject* o = GameObject::Create(name, parent);
        o->transform()->SetPosition(position);
        auto* box = o->AddComponent<BoxCollider>();
        box->size = size;
        box->isTrigger = true;
        return o;
    }
    // The ground: a static box whose top face is y = 0.
    static GameObject* MakeFloor() {
        GameObject* o = GameObject::Create("Floor");
        o->tag = "Floor";
        o->transform()->SetPosition(Vector3(0.0f, -0.5f, 0.0f));
        o->AddComponent<BoxCollider>()->size = Vector3(60.0f, 1.0f, 60.0f);
        return o;
    }

    // The player's controller, "BallControllerForPlayer", with a Throw that does
    // not run its own frame step, and `places` course places.
    Throw* MakePlayer(const std::vector<Vector3>& places, bool applyFinalHoop) {
        GameObject* o = GameObject::Create("BallControllerForPlayer");
        auto* th = o->AddComponent<Throw>();
        th->enabled = false;
        th->ApplyFinalHoop = applyFinalHoop;
        GameObject* course = GameObject::Create("Course");
        for (size_t i = 0; i < places.size(); ++i) {
            GameObject* place = GameObject::Create("Place" + std::to_string(i), course->transform());
            place->transform()->SetPosition(places[i]);
            th->HoopTransforms.emplace_back(place->transform());
        }
        // What AddPoint touches: the arrow that moves to the final hoop, the combo voice.
        th->FinalHoop = GameObject::Create("Hoop Final");
        th->ArrowPointer = GameObject::Create("ArrowPointer");
        GameObject* line = GameObject::Create("Line002", th->ArrowPointer->transform());
        line->AddComponent<MeshRenderer>(nullptr, Material::Create());
        th->ArrowFinalMaterial = Material::Create(Color::red());
        th->Voice = o->AddComponent<AudioSource>();
        th->Voices.push_back(std::make_shared<AudioClip>("voice", std::vector<float>(441, 0.0f)));
        th->Confetti = MakeEffect("Confetti");
        th->BasketEffect = MakeEffect("BasketEffect");
        th->BasketEffectFinal = MakeEffect("BasketEffectFinal");
        th->Next_UI = GameObject::Create("Next_UI");
        th->Next_UI->SetActive(false);
        th->Restart_UI = GameObject::Create("Restart_UI");
        th->Restart_UI->SetActive(false);
        return th;
    }
    // The bot's controller with a ThrowBot that does not run its own frame step.
    ThrowBot* MakeBot(Throw* player, Vector3 position = Vector3(4.0f, 1.0f, 0.0f)) {
        GameObject* o = GameObject::Create("BallControllerForBot");
        o->transform()->SetPosition(position);
        auto* tb = o->AddComponent<ThrowBot>();
        tb->enabled = false;
        tb->OpponentController = player->gameObject();
        tb->BasketEffect = MakeEffect("BotBasketEffect");
        tb->BasketEffectFinal = MakeEffect("BotBasketEffectFinal");
        tb->Fuse = MakeEffect("BotFuse");
        player->OpponentController = o;
        return tb;
    }

    SaveFolder folder;
    std::ostringstream messages;
    std::unique_ptr<SaveDatabase> save;
    std::unique_ptr<Store> store;
    RecordingHaptics haptics;
    HeadlessAudioDevice audio;
    std::unique_ptr<LocalServices> services;
    std::unique_ptr<Engine> engine;
};

}  // namespace swish::testing
