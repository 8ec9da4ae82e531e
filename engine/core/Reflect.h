#pragma once
// What a class header needs to have its private fields registered: HT_REFLECT(Type); in the
// class body makes the registration function a friend. The registration itself (HT_COMPONENT
// and the field list) lives in the .cpp, with engine/core/Registry.h.

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

#define HT_REFLECT(Type) friend void HtRegister(::engine::TypeBuilder<Type>& t)
