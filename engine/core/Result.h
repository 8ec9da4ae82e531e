#pragma once
// The one way engine and game code report whether something worked: ok, or an error that is
// one line naming what failed (the file, the address, the call) and why. Nothing throws for
// bad input or a failed operation; callers read `ok` and carry on with what they had.
//
//   Result<> r = Storage::WriteFileAtomic(path, bytes);
//   if (!r) Debug::LogError(r.error);
//
//   Result<Levels> levels = LevelContentJson::LevelsFromJson(text, "levels.json");
//   if (levels) Use(std::move(levels.value));
#include <string>
#include <utility>

namespace engine {

template <class T = void>
struct Result {
    bool ok = false;
    std::string error;  // empty on success
    T value{};          // meaningful only when ok

    explicit operator bool() const { return ok; }

    static Result Success(T v) { return {true, {}, std::move(v)}; }
    static Result Failure(std::string why) { return {false, std::move(why), T{}}; }
};

template <>
struct Result<void> {
    bool ok = false;
    std::string error;  // empty on success

    explicit operator bool() const { return ok; }

    static Result Success() { return {true, {}}; }
    static Result Failure(std::string why) { return {false, std::move(why)}; }
};

}  // namespace engine
