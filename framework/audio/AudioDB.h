/*
 * A plain record whose member initialisers serve as the default settings and whose field table
 * names its members for JSON storage.
 */
#pragma once
#include <tuple>

#include "engine/record/Record.h"
#include "framework/data/DataBase.h"

namespace TarnFramework {

// The player's music and sound switches and volumes.
struct AudioDB : DataRecord<AudioDB> {
    bool isMusicOn = true;
    bool isSoundOn = true;
    float musicVolume = 1;
    float soundVolume = 1;
    // DataBaseGUIReceiver compares these names with its dataFieldName, so they must match what
    // components ask for.
    static constexpr auto Fields() {
        return std::make_tuple(engine::Field("isMusicOn", &AudioDB::isMusicOn),
                               engine::Field("isSoundOn", &AudioDB::isSoundOn),
                               engine::Field("musicVolume", &AudioDB::musicVolume),
                               engine::Field("soundVolume", &AudioDB::soundVolume));
    }
};

}  // namespace TarnFramework
