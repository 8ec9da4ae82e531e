#pragma once
// Tests that keep a call's reason in a local string read a Result through Unwrap: the value
// (or whether it worked, for Result<>), with the reason copied into `error`.
//
//   std::string error;
//   ASSERT_TRUE(Unwrap(SceneManager::LoadSceneNow("one"), error)) << error;
#include <string>
#include <utility>

#include "engine/core/Result.h"

template <class T>
T Unwrap(engine::Result<T> r, std::string& error) {
    error = std::move(r.error);
    return std::move(r.value);
}

inline bool Unwrap(engine::Result<> r, std::string& error) {
    error = std::move(r.error);
    return r.ok;
}
