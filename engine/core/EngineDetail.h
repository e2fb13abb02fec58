#pragma once
// Pieces the engine's own sources share (frame loop, lifecycle, scenes, routines).
#include <exception>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine::detail {

/// Clock comparisons allow this much so a wait of exactly n frames ends on the nth.
constexpr double kTimeEpsilon = 1e-6;
/// Teardowns repeat while hooks keep making objects, this many times at most.
constexpr int kTeardownRounds = 16;

/// Runs a component hook; what it throws is logged and the frame goes on.
template <typename Fn>
void Guarded(const char* what, Component& c, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& ex) {
        Log::Exception(std::string(what) + " of '" + c.GetGameObject().Name() + "' threw: " + ex.what());
    } catch (...) {
        Log::Exception(std::string(what) + " of '" + c.GetGameObject().Name() + "' threw");
    }
}

}  // namespace engine::detail
